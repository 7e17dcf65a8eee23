#include "store/SessionService.h"

#include "net/ApiRequest.h"
#include "net/ApiTransport.h"
#include "net/NotificationNames.h"
#include "platform/ContextBound.h"
#include "platform/Localizer.h"
#include "platform/NotificationCenter.h"
#include "platform/ProcessWide.h"
#include "platform/PushClient.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"
#include "store/CarListManager.h"
#include "store/SettingService.h"
#include "store/StorageKeys.h"
#include "store/TSystemConfig.h"

namespace {

// What a read of the secure store found, noted unless known already, so that later starts (and
// the lock) know it without asking the store. Never the secret itself.
void noteUnlessKnown(const QString& key, bool stored)
{
    UserDefaults* defaults = UserDefaults::sharedInstance();
    if (defaults->contains(key))
        return;
    defaults->setBool(key, stored);
    defaults->synchronize();
}

} // namespace

SessionService::SessionService()
{
    NotificationCenter::sharedInstance()->observe(NotificationNames::sessionOut, this, [this](const QVariant&) {
        if (m_firstListOut)
            return;
        m_session.cancel();
        // The push service reaches this device through its tags: the expired session's vehicles'
        // alerts stop here, as at a log-out, until a login loads a vehicle list again.
        PushClient::sharedInstance()->setTags({});
    });
}

SessionService* SessionService::sharedInstance()
{
    static ProcessWide<SessionService> instance([] { return new SessionService; });
    return instance.get();
}

std::optional<QString> SessionService::storedUserName() const
{
    return UserDefaults::sharedInstance()->text(StorageKeys::userName);
}

std::optional<QString> SessionService::storedPassword() const
{
    return SecureStore::sharedInstance()->text(StorageKeys::password);
}

// The password itself is read by the login that uses it. Data from before the note was kept asks
// the secure store, once.
bool SessionService::hasStoredCredentials() const
{
    if (!storedUserName())
        return false;
    UserDefaults* defaults = UserDefaults::sharedInstance();
    if (!defaults->contains(StorageKeys::passwordStored))
        noteUnlessKnown(StorageKeys::passwordStored, storedPassword().has_value());
    return defaults->boolValue(StorageKeys::passwordStored);
}

// With data from before the notes were kept, the gesture pattern (under the user name) is read
// ahead too: the silent login notes whether there is one.
void SessionService::prefetchStoredCredentials() const
{
    const std::optional<QString> account = storedUserName();
    if (!account)
        return;
    SecureStore::sharedInstance()->prefetch(StorageKeys::password);
    if (!account->isEmpty() && !UserDefaults::sharedInstance()->contains(StorageKeys::patternStored(*account)))
        SecureStore::sharedInstance()->prefetch(*account);
}

void SessionService::login(
    QObject* context, const QString& account, const QString& password, Success success, Failure failure)
{
    startSession(account, password, false, ContextBound::handler(context, std::move(success)),
        ContextBound::handler(context, std::move(failure)));
}

// The password comes from the secure store without the main thread waiting for it (at start it is
// still being read while the splash is drawn). With data from before the notes were kept, whether
// a password and a gesture pattern are stored is noted from reads handed over the same way, so
// that neither the lock after this login nor a later start waits for the store.
void SessionService::silentLogin(Success success, SilentFailure failure, Ended ended)
{
    SecureStore::sharedInstance()->readText(StorageKeys::password, this,
        [this, success = std::move(success), failure = std::move(failure), ended = std::move(ended)](
            const std::optional<QString>& password) mutable {
            noteUnlessKnown(StorageKeys::passwordStored, password.has_value());
            notePatternStored([this, password, success = std::move(success), failure = std::move(failure),
                                  ended = std::move(ended)]() mutable {
                silentLoginWith(password, std::move(success), std::move(failure), std::move(ended));
            });
        });
}

// The pattern lives under the user name.
void SessionService::notePatternStored(std::function<void()> then)
{
    const QString account = storedUserName().value_or(QString());
    if (account.isEmpty() || UserDefaults::sharedInstance()->contains(StorageKeys::patternStored(account))) {
        then();
        return;
    }
    SecureStore::sharedInstance()->readText(
        account, this, [account, then = std::move(then)](const std::optional<QString>& pattern) {
            noteUnlessKnown(StorageKeys::patternStored(account), pattern && !pattern->isEmpty());
            then();
        });
}

void SessionService::silentLoginWith(
    const std::optional<QString>& password, Success success, SilentFailure failure, Ended ended)
{
    const auto end = [this, ended = std::move(ended)] {
        m_successesAtLastSilentLogin = ApiTransport::successfulReplies();
        if (ended)
            ended();
    };
    const std::optional<QString> account = storedUserName();
    if (!account || !password) {
        failure(std::nullopt);
        end();
        return;
    }
    if (silentLoginLimitReached()) {
        failure(ApiFailure::serverCode(ApiTransport::SessionExpiredCode, L(QStringLiteral("Session expiration"))));
        end();
        return;
    }
    ++m_silentLoginsInARow;
    startSession(
        *account, *password, true,
        [success = std::move(success), end] {
            success();
            end();
        },
        [failure = std::move(failure), end](const ApiFailure& reason) {
            failure(reason);
            end();
        },
        std::make_shared<const std::function<void()>>(end));
}

// Successful replies since the last silent login ended break the row.
bool SessionService::silentLoginLimitReached()
{
    if (ApiTransport::successfulReplies() != m_successesAtLastSilentLogin)
        m_silentLoginsInARow = 0;
    return m_silentLoginsInARow >= MaxSilentLoginsInARow;
}

// The vehicle list is loaded before success either way: the home screen needs the current device,
// and a failed list still leads home (with the failure shown by the shell).
void SessionService::startSession(const QString& account, const QString& password, bool askForLock, Success success,
    std::function<void(const ApiFailure&)> failure, ExpiryHandler expired)
{
    const ApiTransport::ExpiryWatch loginWatch(expired);
    ApiRequest::doLogin(
        this, account, password,
        [this, account, password, askForLock, success, expired](const LoginPackage& reply) {
            m_session.cancel(); // what an earlier session started reaches none of this one
            if (reply.data)
                takeUser(*reply.data);
            if (!askForLock)
                storeCredentials(account, password);
            UserDefaults::sharedInstance()->setBool(StorageKeys::showOrNot, !askForLock);
            UserDefaults::sharedInstance()->synchronize();
            emit sessionStarted();
            loadFirstList(success, expired);
        },
        std::move(failure));
}

// Data kept by a build that did not note its owner is the stored user's, whose login kept it (the
// user logs in with the account name or the phone number).
void SessionService::takeUser(const LoginData& user)
{
    UserDefaults* defaults = UserDefaults::sharedInstance();
    const std::optional<QString> owner = defaults->text(StorageKeys::dataOwner);
    const std::optional<QString> storedUser = defaults->text(StorageKeys::userName);
    const bool another = owner ? *owner != user.id
                               : storedUser && *storedUser != user.account && storedUser != user.phone;
    if (another)
        forgetPreviousAccount();
    defaults->setText(StorageKeys::dataOwner, user.id);
    defaults->synchronize();
    TSystemConfig::sharedInstance()->setUser(user);
}

void SessionService::forgetPreviousAccount()
{
    CarListManager::sharedInstance()->forgetCarList();
    UserDefaults::sharedInstance()->remove(StorageKeys::currentImei);
    PushClient::sharedInstance()->setTags({});
    SettingService::sharedInstance()->forgetSettings();
}

// Until the list answers, an expiry that another call meets is the one of the session before, which
// ended when this one began.
void SessionService::loadFirstList(Success success, ExpiryHandler expired)
{
    m_firstListOut = true;
    const auto answered = [this, success] {
        m_firstListOut = false;
        if (success)
            success();
    };
    const ApiTransport::ExpiryWatch listWatch(std::make_shared<const std::function<void()>>([this, expired] {
        m_firstListOut = false;
        if (expired && *expired)
            (*expired)();
    }));
    CarListManager::sharedInstance()->refreshCarListSuccess(this, answered, answered);
}

// A login with the password also proves the user to the gesture lock: its wrong patterns are forgiven.
void SessionService::storeCredentials(const QString& account, const QString& password)
{
    UserDefaults::sharedInstance()->setText(StorageKeys::userName, account);
    UserDefaults::sharedInstance()->remove(StorageKeys::failedPatternAttempts(account));
    SecureStore::sharedInstance()->setText(StorageKeys::password, password);
    UserDefaults::sharedInstance()->setBool(StorageKeys::passwordStored, true);
    UserDefaults::sharedInstance()->synchronize();
}

void SessionService::logOut()
{
    SecureStore::sharedInstance()->remove(StorageKeys::password);
    ApiTransport::forgetSessionCookie();
    UserDefaults::sharedInstance()->setBool(StorageKeys::passwordStored, false);
    UserDefaults::sharedInstance()->synchronize();
    m_firstListOut = false;
    m_session.cancel();
    PushClient::sharedInstance()->setTags({});
    emit loggedOut();
}
