#pragma once
// Logging in and out: the login of the login screen, the silent login with the stored credentials
// (at start and after an expired session), and the log-out. It owns the stored credentials and the
// session's context; the shell follows loggedOut to release the screens and show the login screen.

#include "net/ApiFailure.h"
#include "net/Models.h"
#include "net/RequestScope.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class SessionService : public QObject
{
    Q_OBJECT
public:
    using Success = std::function<void()>;
    using Failure = std::function<void(const ApiFailure& failure)>;
    // failure is absent when no credentials are stored and nothing was sent.
    using SilentFailure = std::function<void(const std::optional<ApiFailure>& failure)>;
    using Ended = std::function<void()>;

    // Silent logins in a row, with no successful request between them, after which the next one
    // gives up: a server that keeps refusing a session it has just granted is not asked for ever.
    static constexpr int MaxSilentLoginsInARow = 3;

    static SessionService* sharedInstance();

    std::optional<QString> storedUserName() const;
    std::optional<QString> storedPassword() const;
    // A user name and a password noted as stored; the note spares the start-up a wait for the secure
    // store, whose password only the login reads (and finds missing if the store lost it).
    bool hasStoredCredentials() const;
    // Starts reading the stored password from the secure store when a user name is stored, so that
    // the silent login at start waits little or not at all.
    void prefetchStoredCredentials() const;

    // Logs in, stores the credentials, asks for no gesture lock right after, then loads the
    // vehicle list; success runs once the list has answered, whatever it answered. The session is
    // set up whoever asked; the handlers run only while context lives.
    void login(QObject* context, const QString& account, const QString& password, Success success, Failure failure);
    // The same with the stored credentials, asking for the gesture lock when one is set. ended runs
    // once the login is over, whatever happened: after success or failure, or alone when the server
    // refused one of its own requests as expired (which runs neither). Past the limit above it
    // fails at once with the session expiry and sends nothing.
    void silentLogin(Success success, SilentFailure failure, Ended ended = {});
    // Stores the credentials of a login made elsewhere (the add-device flow, a password reset).
    void storeCredentials(const QString& account, const QString& password);
    // Makes the user of a login (here or elsewhere) the session's. What the store holds of another
    // account, also one of an earlier run, is forgotten first; the data is then noted as this one's.
    static void takeUser(const LoginData& user);
    // Forgets the password and the push tags, ends the session's calls, then reports loggedOut.
    void logOut();

    // The context of what the session starts for the account (the store's reloads, the changes the
    // user asks of the server): it goes when the session ends (a log-out, an expiry, the next
    // login), and with it every call still in flight under it, so that no reply of one session
    // reaches the next.
    QObject* sessionContext() const { return m_session.context(); }

signals:
    void loggedOut();
    // A login succeeded: calls of the new session may go.
    void sessionStarted();

private:
    using ExpiryHandler = std::shared_ptr<const std::function<void()>>;

    SessionService();
    // The login's own vehicle list, the new session's first call; success runs when it answers.
    void loadFirstList(Success success, ExpiryHandler expired);
    // What the store holds of the previous account: its vehicle list, chosen device, push tags and
    // settings reach no session of another account, even where its own loads fail.
    static void forgetPreviousAccount();
    // expired, when given, runs if the server refuses the login or the vehicle list with 405.
    void startSession(const QString& account, const QString& password, bool askForLock, Success success,
        std::function<void(const ApiFailure&)> failure, ExpiryHandler expired = {});
    void silentLoginWith(
        const std::optional<QString>& password, Success success, SilentFailure failure, Ended ended);
    bool silentLoginLimitReached();
    // Notes whether a gesture pattern is stored for the stored user, when not yet known, then runs then.
    void notePatternStored(std::function<void()> then);

    RequestScope m_session;
    // While the login's own list is out, an expiry that another call meets is the session's before.
    bool m_firstListOut = false;
    int m_silentLoginsInARow = 0;
    quint64 m_successesAtLastSilentLogin = 0;
};
