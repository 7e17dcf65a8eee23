#include "platform/ui/Images.h"

#include <QCache>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <utility>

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

// A bitmap comes at 1x, 2x and 3x ("name@2x.png"): the one drawn for at least ratio pixels per
// point, or the largest shipped, and its own ratio.
std::pair<QString, int> bitmapFor(const QString& file, qreal ratio)
{
    if (!file.endsWith(QLatin1String(".png")))
        return { file, 1 };
    for (int scale : { 3, 2 }) {
        const QString candidate = file.chopped(4) + QStringLiteral("@%1x.png").arg(scale);
        if (ratio > scale - 1 && QFile::exists(candidate))
            return { candidate, scale };
    }
    return { file, 1 };
}

// The bitmap for ratio, scaled to size points (when valid) at its own density.
QPixmap loadBitmap(const QString& file, const QSize& size, qreal ratio)
{
    const auto [bitmap, scale] = bitmapFor(file, ratio);
    QPixmap pixmap(bitmap);
    const qreal density = size.isValid() ? ratio : scale;
    if (size.isValid() && pixmap.size() != size * density)
        pixmap = pixmap.scaled(size * density, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    pixmap.setDevicePixelRatio(density);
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
    const qreal ratio = screenRatio();
    if (isSvg(file))
        return cached(cacheKey(file, size, ratio), [&] { return renderSvg(file, size, ratio); });
    // A bitmap from its 2x or 3x drawing where the screen has one; at its natural size it keeps
    // the drawing's own density.
    const qreal density = size.isValid() ? ratio : std::ceil(ratio);
    return cached(cacheKey(file, size, density), [&] { return loadBitmap(file, size, density); });
}

QPixmap Images::named(const QString& name, const QSize& size, qreal ratio)
{
    const QString file = path(name);
    if (file.isEmpty() || size.isEmpty() || ratio <= 0)
        return QPixmap();
    return cached(cacheKey(file, size, ratio), [&] {
        if (isSvg(file))
            return renderSvg(file, size, ratio);
        return loadBitmap(file, size, ratio);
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
