/*
 * Takes tile URLs from wish to decoded image. request() replaces a requester's wishes and fills
 * the queue, startNext() moves URLs from the queue to the network while connections are free, and
 * finished() records the outcome, signals it and starts the next. m_queue and m_wanted cover the
 * same URLs: a queued tile has at least one requester, and both entries go together when it is
 * dropped or starts loading.
 */
#include "platform/map/TileLoader.h"

#include "platform/AppPaths.h"
#include "platform/Scheduler.h"
#include "platform/map/MapLog.h"
#include "platform/map/MapManager.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// Cache costs are counted in kilobytes. A 256 by 256 tile at 4 bytes a pixel costs 256, so 98304 /
// 256 = 384 such tiles fit before old ones are evicted.
constexpr int memoryLimitKb = 96 * 1024;
constexpr qint64 diskLimitBytes = 128LL * 1024 * 1024;
constexpr int transferTimeoutMs = 20000;

qint64 nowMs()
{
    return Scheduler::sharedInstance()->now().toMSecsSinceEpoch();
}

} // namespace

TileLoader::TileLoader(QObject* parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_memory(memoryLimitKb)
{
    auto* cache = new QNetworkDiskCache(m_network);
    cache->setCacheDirectory(AppPaths::dataDir() + QStringLiteral("/MapTiles"));
    cache->setMaximumCacheSize(diskLimitBytes);
    m_network->setCache(cache);
}

TileLoader::~TileLoader() = default;

TileLoader::State TileLoader::state(const QString& url) const
{
    if (m_memory.contains(url))
        return State::Loaded;
    if (m_loading.contains(url))
        return State::Loading;
    if (m_wanted.contains(url))
        return State::Queued;
    // A failure entry is not removed when it expires; the tile merely counts as Missing again, and
    // the next attempt clears or renews the entry.
    return recentlyFailed(url) ? State::Failed : State::Missing;
}

QImage TileLoader::image(const QString& url) const
{
    const QImage* image = m_memory.object(url);
    return image ? *image : QImage();
}

void TileLoader::request(const QObject* requester, const QStringList& urls)
{
    // Dropping the old wishes first lets the new order take effect. A tile that another requester
    // also wants keeps its place in the queue.
    cancel(requester);
    for (const QString& url : urls) {
        const State now = state(url);
        // A recently failed tile is skipped without being remembered, so the requester has to ask
        // again once the wait is over.
        if (now == State::Loaded || now == State::Loading || now == State::Failed)
            continue;
        if (now == State::Missing)
            m_queue.append(url);
        m_wanted[url].insert(requester);
    }
    startNext();
}

void TileLoader::cancel(const QObject* requester)
{
    for (auto it = m_queue.begin(); it != m_queue.end();) {
        QSet<const QObject*>& wanters = m_wanted[*it];
        wanters.remove(requester);
        if (wanters.isEmpty()) {
            m_wanted.remove(*it);
            it = m_queue.erase(it);
        } else {
            ++it;
        }
    }
}

void TileLoader::startNext()
{
    while (m_loading.size() < maxConnections && !m_queue.isEmpty()) {
        const QString url = m_queue.takeFirst();
        // From here on the tile has no requesters, so cancel() cannot stop a download under way;
        // its result is kept for whoever asks next.
        m_wanted.remove(url);
        m_loading.insert(url);
        QNetworkRequest request { QUrl(url) };
        request.setHeader(QNetworkRequest::UserAgentHeader, MapManager::userAgent());
        request.setTransferTimeout(transferTimeoutMs);
        QNetworkReply* reply = m_network->get(request);
        connect(reply, &QNetworkReply::finished, this, [this, reply, url] { finished(reply, url); });
    }
}

void TileLoader::finished(QNetworkReply* reply, const QString& url)
{
    reply->deleteLater();
    m_loading.remove(url);
    QImage image;
    if (reply->error() == QNetworkReply::NoError && image.loadFromData(reply->readAll())) {
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The cache owns the new image and may evict it at any later insert, which is why image()
        // hands out a copy. The cost is at least 1, so images under a kilobyte count too.
        m_memory.insert(url, new QImage(image), qMax(1, int(image.sizeInBytes() / 1024)));
        m_failedAtMs.remove(url);
    } else {
        qCDebug(lcMap) << "tile failed" << reply->error();
        m_failedAtMs.insert(url, nowMs());
    }
    // The tile's state is settled before the signal, so a slot sees the outcome and may call
    // request() itself.
    emit tileFinished(url);
    startNext();
}

bool TileLoader::recentlyFailed(const QString& url) const
{
    const auto failed = m_failedAtMs.constFind(url);
    return failed != m_failedAtMs.constEnd() && nowMs() - *failed < qint64(retrySeconds * 1000);
}
