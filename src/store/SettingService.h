#pragma once
// The account's notification and safety settings, loaded from the server and mirrored in the
// user-defaults store under their own names. A setting that was never loaded is absent.

#include "net/ApiFailure.h"
#include "net/ApiRequest.h"
#include "net/Models.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <optional>

class SettingService : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void()>;

    static SettingService* sharedInstance();

    const std::optional<QString>& id() const { return m_id; }
    const std::optional<QString>& dayall() const { return m_dayall; }
    const std::optional<QString>& endTime() const { return m_endTime; }
    const std::optional<QString>& fortified() const { return m_fortified; }
    const std::optional<QString>& message() const { return m_message; }
    const std::optional<QString>& sound() const { return m_sound; }
    const std::optional<QString>& startTime() const { return m_startTime; }
    const std::optional<QString>& trunk() const { return m_trunk; }

    // Writes the settings to the store; an absent one removes its key.
    void saveSetting();
    // Another account's session begins: none of the settings is loaded for it yet.
    void forgetSettings();
    // Reloads the settings from the server, whoever asked, for the session only: the call ends with
    // the session. The handlers (either may be empty) run only while context lives; a failure is also
    // reported through refreshFailed, which the shell shows as a toast. A reply to a reload sent
    // before a save was taken leaves the settings as they are: it may not know the save.
    void refreshSettingSuccess(QObject* context, Handler success, Handler failure);

    // The notification settings as a save sends them (shock is sent, not kept).
    struct NotificationValues
    {
        QString message;
        QString dayall;
        QString sound;
        QString shock;
        QString startTime;
        QString endTime;
    };
    // A save of the settings, a change of the session (see ServerChange): on a confirmed reply its
    // values are taken and stored at once, so that the client does and shows what the user saved,
    // then the settings are reloaded quietly: the save's own result is what the user is told. The
    // last save wins: a value that a save sent later has already set is not taken back by an older
    // one answered after it. shown and failed run only while screen lives.
    void saveNotificationSettings(QObject* screen, const NotificationValues& values,
        ApiRequest::Success<StringPackage> shown, ApiRequest::Failure failed);
    void saveSafetySettings(QObject* screen, const QString& fortified, const QString& trunk,
        ApiRequest::Success<StringPackage> shown, ApiRequest::Failure failed);
    // Whether the server confirmed a save ("1").
    static bool confirmed(const StringPackage& reply);

signals:
    void refreshFailed(const ApiFailure& failure);

private:
    struct Member
    {
        QString key;
        std::optional<QString> SettingService::*value;
        QString SetData::*source;
    };
    static const Member s_members[];
    // What a save sets: each value under its member's key.
    using Values = QList<std::pair<QString, QString>>;
    using Send = std::function<void(QObject* change, ApiRequest::Success<StringPackage>, ApiRequest::Failure)>;

    SettingService();
    void save(QObject* screen, Send send, const Values& values, ApiRequest::Success<StringPackage> shown,
        ApiRequest::Failure failed);
    void take(quint64 save, const Values& values);
    // The reload of refreshSettingSuccess, without the failure report.
    void reload(Handler success, ApiRequest::Failure failure);
    void readStore();

    std::optional<QString> m_id;
    std::optional<QString> m_dayall;
    std::optional<QString> m_endTime;
    std::optional<QString> m_fortified;
    std::optional<QString> m_message;
    std::optional<QString> m_sound;
    std::optional<QString> m_startTime;
    std::optional<QString> m_trunk;
    quint64 m_savesSent = 0;
    quint64 m_savesTaken = 0;
    // Per member key, the save whose value it holds.
    std::map<QString, quint64> m_takenFrom;
};
