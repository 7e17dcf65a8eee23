/*
 * Shows remote pictures on labels and buttons, looking first in a memory cache, then on disk, then
 * on the network. The address is normalised to a key that names the picture in both caches and in
 * m_waiting, where targets asking for the same picture share one request. Each call stamps its
 * target with a new ticket, and a finished request shows its picture to a target only if the
 * ticket still matches. A failed request stores nothing.
 */
#include "platform/ui/ImageLoader.h"

#include "platform/AppPaths.h"
#include "platform/ProcessWide.h"
#include "platform/ui/ImageButton.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

namespace {

constexpr int memoryLimitKb = 32 * 1024;
constexpr int transferTimeoutMs = 15000;
const char* const ticketProperty = "imageLoaderTicket";

int costKb(const QPixmap& image)
{
    // Four bytes a pixel: 1024 by 1024 costs 4096 KB, so eight such pictures fill the memory
    // limit. The 64-bit product avoids overflow, and the minimum of 1 keeps tiny pictures from
    // counting as free.
    return qMax(1, int(qint64(image.width()) * image.height() * 4 / 1024));
}

} // namespace

ImageLoader* ImageLoader::sharedInstance()
{
    static ProcessWide<ImageLoader> instance([] { return new ImageLoader; });
    return instance.get();
}

ImageLoader::ImageLoader(QObject* parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
    , m_memory(memoryLimitKb)
{
}

ImageLoader::~ImageLoader() = default;

QString ImageLoader::cacheDir()
{
    return AppPaths::dataDir() + QStringLiteral("/ImageCache");
}

void ImageLoader::setImage(QLabel* target, const QString& address, const QPixmap& placeholder)
{
    loadImage(target, address, placeholder, [target](const QPixmap& image) { target->setPixmap(image); });
}

void ImageLoader::setImage(ImageButton* target, const QString& address, const QPixmap& placeholder)
{
    loadImage(target, address, placeholder, [target](const QPixmap& image) { target->setImage(image); });
}

// show runs only while the target lives (see isCurrent), so it may use the target directly.
void ImageLoader::loadImage(QObject* target, const QString& address, const QPixmap& placeholder, Show show)
{
    const quint64 ticket = ++m_lastTicket;
    // Stamped before anything else, even for an unusable address, so an older request cannot
    // overwrite the newer one. If a target asks for A with ticket 1 and then B with ticket 2, A's
    // late arrival finds 2 and is not shown.
    target->setProperty(ticketProperty, ticket);
    const QString key = cacheKey(address);
    if (!key.isEmpty()) {
        const QPixmap cached = cachedImage(address);
        if (!cached.isNull()) {
            show(cached);
            return;
        }
    }
    show(placeholder);
    if (key.isEmpty())
        return;
    // Must be read before the append, because operator[] creates the entry and the key would then
    // always seem underway.
    const bool underway = m_waiting.contains(key);
    m_waiting[key].append(Waiter { target, ticket, std::move(show) });
    if (!underway)
        fetch(key);
}

QPixmap ImageLoader::cachedImage(const QString& address)
{
    const QString key = cacheKey(address);
    if (key.isEmpty())
        return QPixmap();
    if (const QPixmap* image = m_memory.object(key))
        return *image;
    QFile file(diskPath(key));
    QPixmap image;
    if (!file.open(QIODevice::ReadOnly) || !image.loadFromData(file.readAll()))
        return QPixmap();
    // The cache owns this copy and may delete it at once if it costs more than the limit, so the
    // local image is returned instead.
    m_memory.insert(key, new QPixmap(image), costKb(image));
    return image;
}

void ImageLoader::fetch(const QString& key)
{
    QNetworkRequest request { QUrl(key) };
    // A stalled transfer ends as an error, which also frees the key for a new request.
    request.setTransferTimeout(transferTimeoutMs);
    QNetworkReply* reply = m_manager->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, key] { finished(reply, key); });
}

void ImageLoader::finished(QNetworkReply* reply, const QString& key)
{
    reply->deleteLater();
    // Taken out before the result is known; if a failure left the entry, later calls would wait
    // for a request that is already over.
    const QList<Waiter> waiters = m_waiting.take(key);
    QPixmap image;
    const QByteArray body = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    // A failure or a body that is no picture leaves the placeholder; the next call asks again.
    if (body.isEmpty() || !image.loadFromData(body))
        return;
    m_memory.insert(key, new QPixmap(image), costKb(image));
    QDir().mkpath(cacheDir());
    // QSaveFile writes to a temporary file and puts it in place at commit, so a partial write
    // never appears under the final name.
    QSaveFile file(diskPath(key));
    if (file.open(QIODevice::WriteOnly) && file.write(body) == body.size())
        file.commit();
    for (const Waiter& waiter : waiters) {
        // Checked right before each show, since showing to an earlier waiter may have changed a
        // later target.
        if (isCurrent(waiter))
            waiter.show(image);
    }
}

// The address in its encoded form, or empty for anything that is not an http or https address.
QString ImageLoader::cacheKey(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QString();
    return url.toString(QUrl::FullyEncoded);
}

QString ImageLoader::diskPath(const QString& key)
{
    // The hash gives a 40-character name of hex digits, whatever length or slashes the address
    // has.
    const QByteArray name = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex();
    return cacheDir() + QLatin1Char('/') + QString::fromLatin1(name);
}

bool ImageLoader::isCurrent(const Waiter& waiter)
{
    // A target that is gone fails the first test, which keeps show from touching it.
    return waiter.target && waiter.target->property(ticketProperty).toULongLong() == waiter.ticket;
}
