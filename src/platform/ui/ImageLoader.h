#pragma once
// Fills image views from web addresses: the placeholder at once, the picture once it has come.
// Pictures are kept in memory and under the data folder's "ImageCache"; only http and https are fetched.

#include <QCache>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <functional>

class ImageButton;
class QLabel;
class QNetworkAccessManager;
class QNetworkReply;

class ImageLoader : public QObject
{
    Q_OBJECT
public:
    using Show = std::function<void(const QPixmap& image)>;

    static ImageLoader* sharedInstance();

    explicit ImageLoader(QObject* parent = nullptr);
    ~ImageLoader() override;

    void setImage(QLabel* target, const QString& address, const QPixmap& placeholder);
    void setImage(ImageButton* target, const QString& address, const QPixmap& placeholder);
    // show gets the cached picture at once, else the placeholder at once and the picture when it has
    // come. Only the target's latest call is answered, and none once the target is gone.
    void loadImage(QObject* target, const QString& address, const QPixmap& placeholder, Show show);

    // The picture of address from memory or disk; null when neither holds it.
    QPixmap cachedImage(const QString& address);
    // Addresses being fetched.
    int pendingCount() const { return int(m_waiting.size()); }

private:
    struct Waiter
    {
        QPointer<QObject> target;
        quint64 ticket = 0;
        Show show;
    };

    void fetch(const QString& key);
    void finished(QNetworkReply* reply, const QString& key);
    static QString cacheDir();
    static QString cacheKey(const QString& address);
    static QString diskPath(const QString& key);
    static bool isCurrent(const Waiter& waiter);

    QNetworkAccessManager* m_manager;
    QCache<QString, QPixmap> m_memory;
    // Callers waiting for an address that is being fetched; one request per address.
    QHash<QString, QList<Waiter>> m_waiting;
    quint64 m_lastTicket = 0;
};
