#pragma once
// Fetches map tiles the way public tile servers ask: the application's own User-Agent, a disk
// cache that honours the servers' cache headers, at most two requests at a time, and only the
// tiles a map shows right now (no fetching ahead). Decoded tiles are kept in memory.

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

class TileLoader : public QObject
{
    Q_OBJECT
public:
    enum class State { Missing, Queued, Loading, Loaded, Failed };
    static constexpr int maxConnections = 2;
    // A failed tile is asked for again only after this long.
    static constexpr double retrySeconds = 60;

    explicit TileLoader(QObject* parent = nullptr);
    ~TileLoader() override;

    State state(const QString& url) const;
    // The decoded tile while memory holds it; null otherwise.
    QImage image(const QString& url) const;

    // What requester needs now, most needed first. Replaces its earlier wishes: tiles it asked
    // for before and no longer needs are not fetched unless another requester needs them.
    void request(const QObject* requester, const QStringList& urls);
    void cancel(const QObject* requester);

    int loadingCount() const { return int(m_loading.size()); }
    // Forgets the decoded tiles (the disk cache stays).
    void clearMemory() { m_memory.clear(); }

signals:
    // A tile has been loaded or has failed.
    void tileFinished(const QString& url);

private:
    void startNext();
    void finished(QNetworkReply* reply, const QString& url);
    bool recentlyFailed(const QString& url) const;

    QNetworkAccessManager* m_network;
    QCache<QString, QImage> m_memory;
    QList<QString> m_queue;
    QHash<QString, QSet<const QObject*>> m_wanted;
    QSet<QString> m_loading;
    QHash<QString, qint64> m_failedAtMs;
};
