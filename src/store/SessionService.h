#pragma once
// Logging in and out: the login of the login screen, the silent login with the stored credentials
// (at start and after an expired session), and the log-out. It owns the stored credentials; the
// shell follows loggedOut to release the screens and show the login screen.

#include "net/ApiFailure.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class SessionService : public QObject
{
    Q_OBJECT
public:
    using Success = std::function<void()>;
    using Failure = std::function<void(const ApiFailure& failure)>;
    // failure is absent when no credentials are stored and nothing was sent.
    using SilentFailure = std::function<void(const std::optional<ApiFailure>& failure)>;

    static SessionService* sharedInstance();

    std::optional<QString> storedUserName() const;
    std::optional<QString> storedPassword() const;
    bool hasStoredCredentials() const;

    // Logs in, stores the credentials, asks for no gesture lock right after, then loads the
    // vehicle list; success runs once the list has answered, whatever it answered.
    void login(const QString& account, const QString& password, Success success, Failure failure);
    // The same with the stored credentials, asking for the gesture lock when one is set.
    void silentLogin(Success success, SilentFailure failure);
    // Stores the credentials of a login made elsewhere (the add-device flow, a password reset).
    void storeCredentials(const QString& account, const QString& password);
    // Forgets the password and the push tags, then reports loggedOut.
    void logOut();

signals:
    void loggedOut();

private:
    SessionService() = default;
    void startSession(const QString& account, const QString& password, bool askForLock, Success success,
        std::function<void(const ApiFailure&)> failure);
};
