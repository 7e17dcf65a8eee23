#pragma once
// An update checker that asks the application store's lookup or the maker's version-check
// endpoint whether a newer build exists and offers to open the download address. The "NoTip"
// checks speak only when there is one; the "Tips" checks also say when there is none.

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <optional>

class AlertView;
struct UpdateOffer;

class ZVCheckUpdate : public QObject
{
    Q_OBJECT
public:
    static constexpr int kUpdateAlertTag = 1;

    static ZVCheckUpdate* sharedInstance();

    // The address that "Download now" opens; every answer that reaches the comparison replaces it.
    QString openUrl() const { return m_openUrl; }

    void updateWithAppStore_NoTip();
    void updateWithAppStore_Tips();
    void updateWithApi_NoTip();
    void updateWithApi_Tips();

    void showUpdateAlertWithVersion(const QString& version, const QString& fileSize);
    void showUpdateAlertWithVersion(const QString& version);
    void showNoUpdateAlert();
    // The update alerts' answer: "Download now" opens openUrl.
    void alertView(AlertView* alertView, int buttonIndex);

    // The application's identity as the store knows it.
    static QString bundleIdentifier();
    static qint64 buildVersion();

signals:
    // After each answer or failure has been handled, whether or not it showed anything.
    void checked();

private:
    ZVCheckUpdate() = default;

    enum class Speaks { OnlyWhenNewer, Always };
    void lookUpStore(Speaks speaks);
    void askVersionCheck(const QString& appName, Speaks speaks);
    void present(const std::optional<UpdateOffer>& offer, Speaks speaks);
    void showUpdateAlert(const QString& message);

    QString m_openUrl;
};
