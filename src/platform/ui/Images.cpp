#include "platform/ui/Images.h"

#include "platform/ProcessWide.h"

#include <QCache>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <future>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Drawn pictures by file, size and ratio; the least recently used go first once over the limit.
QCache<QString, QPixmap>& cache()
{
    static ProcessWide<QCache<QString, QPixmap>> pictures(
        [] { return new QCache<QString, QPixmap>(Images::kCacheLimitKb); });
    return *pictures;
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

QImage renderSvg(const QString& file, const QSize& size, qreal ratio)
{
    QSvgRenderer renderer(file);
    const QSize target = size.isValid() ? size : renderer.defaultSize();
    QImage image(target * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    image.setDevicePixelRatio(ratio);
    return image;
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
QImage loadBitmap(const QString& file, const QSize& size, qreal ratio)
{
    const auto [bitmap, scale] = bitmapFor(file, ratio);
    QImage image(bitmap);
    const qreal density = size.isValid() ? ratio : scale;
    if (size.isValid() && image.size() != size * density)
        image = image.scaled(size * density, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(density);
    return image;
}

// Touches no widget or pixmap, so a worker thread may draw too.
QImage draw(const QString& file, const QSize& size, qreal ratio)
{
    return isSvg(file) ? renderSvg(file, size, ratio) : loadBitmap(file, size, ratio);
}

// Pictures being drawn on a worker for the screen about to show them; the oldest are forgotten
// when nobody takes them.
constexpr int kPreparedLimit = 16;

using PreparedPictures = std::vector<std::pair<QString, std::shared_future<QImage>>>;

PreparedPictures& prepared()
{
    static ProcessWide<PreparedPictures> pictures;
    return *pictures;
}

PreparedPictures::iterator findPrepared(const QString& key)
{
    PreparedPictures& pictures = prepared();
    return std::find_if(pictures.begin(), pictures.end(), [&](const auto& entry) { return entry.first == key; });
}

std::optional<QImage> takePrepared(const QString& key)
{
    const auto found = findPrepared(key);
    if (found == prepared().end())
        return std::nullopt;
    const std::shared_future<QImage> picture = found->second;
    prepared().erase(found);
    return picture.get();
}

QPixmap pixmapOf(QImage image)
{
    const qreal ratio = image.devicePixelRatio();
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

void startDrawing(const QString& file, const QSize& size, qreal ratio)
{
    const QString key = cacheKey(file, size, ratio);
    if (cache().contains(key) || findPrepared(key) != prepared().end())
        return;
    auto promise = std::make_shared<std::promise<QImage>>();
    PreparedPictures& pictures = prepared();
    pictures.emplace_back(key, promise->get_future().share());
    if (int(pictures.size()) > kPreparedLimit)
        pictures.erase(pictures.begin());
    QThreadPool::globalInstance()->start([promise, file, size, ratio] { promise->set_value(draw(file, size, ratio)); });
}

// The prepared picture when there is one, else drawn now.
QPixmap drawNow(const QString& key, const QString& file, const QSize& size, qreal ratio)
{
    std::optional<QImage> image = takePrepared(key);
    return pixmapOf(image ? std::move(*image) : draw(file, size, ratio));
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

// Drawn at the screen's pixel density: crisp, and no bigger than shown. A bitmap at its natural
// size keeps the density of the drawing it comes from (its 2x or 3x one on a denser screen).
qreal drawingRatio(const QString& file, const QSize& size)
{
    const qreal ratio = screenRatio();
    return isSvg(file) || size.isValid() ? ratio : std::ceil(ratio);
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
    const qreal ratio = drawingRatio(file, size);
    const QString key = cacheKey(file, size, ratio);
    return cached(key, [&] { return drawNow(key, file, size, ratio); });
}

QPixmap Images::named(const QString& name, const QSize& size, qreal ratio)
{
    const QString file = path(name);
    if (file.isEmpty() || size.isEmpty() || ratio <= 0)
        return QPixmap();
    const QString key = cacheKey(file, size, ratio);
    return cached(key, [&] { return drawNow(key, file, size, ratio); });
}

QPixmap Images::namedOnce(const QString& name, const QSize& size)
{
    const QString file = path(name);
    if (file.isEmpty())
        return QPixmap();
    const QString key = cacheKey(file, size, drawingRatio(file, size));
    if (const QPixmap* pixmap = cache().object(key))
        return *pixmap;
    return drawNow(key, file, size, drawingRatio(file, size));
}

void Images::prepare(const QString& name, const QSize& size)
{
    const QString file = path(name);
    if (!file.isEmpty())
        startDrawing(file, size, drawingRatio(file, size));
}

void Images::prepare(const QString& name, const QSize& size, qreal ratio)
{
    const QString file = path(name);
    if (!file.isEmpty() && !size.isEmpty() && ratio > 0)
        startDrawing(file, size, ratio);
}

int Images::cacheCostKb()
{
    return cache().totalCost();
}

void Images::clearCache()
{
    cache().clear();
    prepared().clear();
}
