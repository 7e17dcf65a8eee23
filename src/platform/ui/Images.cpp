#include "platform/ui/Images.h"

#include <QCache>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// Drawn pictures by file, size and ratio; the least recently used go first once over the limit.
QCache<QString, QPixmap>& cache()
{
    static QCache<QString, QPixmap> pictures(Images::kCacheLimitKb);
    return pictures;
}

QString cacheKey(const QString& file, const QSize& size, qreal ratio)
{
    return QStringLiteral("%1@%2x%3*%4").arg(file).arg(size.width()).arg(size.height()).arg(ratio);
}

int costKb(const QPixmap& pixmap)
{
    return qMax(1, int(qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8 / 1024));
}

bool isSvg(const QString& file)
{
    return file.endsWith(QLatin1String(".svg"));
}

QPixmap renderSvg(const QString& file, const QSize& size, qreal ratio)
{
    QSvgRenderer renderer(file);
    const QSize target = size.isValid() ? size : renderer.defaultSize();
    QImage image(target * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QPixmap cached(const QString& key, const std::function<QPixmap()>& draw)
{
    if (const QPixmap* pixmap = cache().object(key))
        return *pixmap;
    QPixmap pixmap = draw();
    if (!pixmap.isNull())
        cache().insert(key, new QPixmap(pixmap), costKb(pixmap));
    return pixmap;
}

qreal screenRatio()
{
    return qMax(qreal(1), qGuiApp ? qGuiApp->devicePixelRatio() : qreal(1));
}

} // namespace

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
    // Drawn at the screen's pixel density: crisp, and no bigger than shown.
    if (isSvg(file)) {
        const qreal ratio = screenRatio();
        return cached(cacheKey(file, size, ratio), [&] { return renderSvg(file, size, ratio); });
    }
    return cached(cacheKey(file, size, 0), [&] {
        QPixmap pixmap(file);
        if (size.isValid() && pixmap.size() != size)
            pixmap = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return pixmap;
    });
}

QPixmap Images::named(const QString& name, const QSize& size, qreal ratio)
{
    const QString file = path(name);
    if (file.isEmpty() || size.isEmpty() || ratio <= 0)
        return QPixmap();
    return cached(cacheKey(file, size, ratio), [&] {
        if (isSvg(file))
            return renderSvg(file, size, ratio);
        QPixmap pixmap = QPixmap(file).scaled(size * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        pixmap.setDevicePixelRatio(ratio);
        return pixmap;
    });
}

int Images::cacheCostKb()
{
    return cache().totalCost();
}

void Images::clearCache()
{
    cache().clear();
}
