#include "platform/ui/Images.h"

#include <QFile>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

QString Images::path(const QString& name)
{
    const QString base = QStringLiteral(":/images/") + name;
    if ((name.endsWith(QLatin1String(".png")) || name.endsWith(QLatin1String(".svg"))
            || name.endsWith(QLatin1String(".jpg")))
        && QFile::exists(base))
        return base;
    for (const char* extension : { ".svg", ".png", ".jpg" }) {
        const QString candidate = base + QLatin1String(extension);
        if (QFile::exists(candidate))
            return candidate;
    }
    // "x.png" asked for but shipped as "x.svg".
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0 && name.indexOf(QLatin1Char('/'), dot) < 0) {
        const QString svg = QStringLiteral(":/images/") + name.left(dot) + QStringLiteral(".svg");
        if (QFile::exists(svg))
            return svg;
    }
    return QString();
}

bool Images::exists(const QString& name)
{
    return !path(name).isEmpty();
}

QPixmap Images::named(const QString& name, const QSize& size)
{
    const QString file = path(name);
    if (file.isEmpty())
        return QPixmap();
    const QString cacheKey
        = file + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
    QPixmap pixmap;
    if (QPixmapCache::find(cacheKey, &pixmap))
        return pixmap;
    if (file.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer renderer(file);
        const QSize target = size.isValid() ? size : renderer.defaultSize();
        QImage image(target * 2, QImage::Format_ARGB32_Premultiplied); // drawn at 2x for crisp edges
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        pixmap = QPixmap::fromImage(image);
        pixmap.setDevicePixelRatio(2.0);
    } else {
        pixmap.load(file);
        if (size.isValid() && pixmap.size() != size)
            pixmap = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QPixmapCache::insert(cacheKey, pixmap);
    return pixmap;
}
