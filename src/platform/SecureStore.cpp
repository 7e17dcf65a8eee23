#include "platform/SecureStore.h"

#include <QEventLoop>
#include <QLoggingCategory>

#include <qt6keychain/keychain.h>

Q_LOGGING_CATEGORY(lcSecureStore, "autowatch.securestore")

namespace {

// Never destroyed, like the other shared objects.
std::unique_ptr<SecureStore>& instanceSlot()
{
    static auto* instance = new std::unique_ptr<SecureStore>;
    return *instance;
}

// Runs a keychain job to its end and gives its error code.
int runJob(QKeychain::Job& job)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return job.error();
}

} // namespace

SecureStore* SecureStore::sharedInstance()
{
    auto& slot = instanceSlot();
    if (!slot)
        slot = std::make_unique<KeychainSecureStore>();
    return slot.get();
}

void SecureStore::setSharedInstance(std::unique_ptr<SecureStore> store)
{
    instanceSlot() = std::move(store);
}

bool MemorySecureStore::setText(const QString& name, const QString& value)
{
    m_items.insert(name, value);
    return true;
}

std::optional<QString> MemorySecureStore::text(const QString& name)
{
    const auto it = m_items.constFind(name);
    if (it == m_items.constEnd())
        return std::nullopt;
    return *it;
}

bool MemorySecureStore::remove(const QString& name)
{
    m_items.remove(name);
    return true;
}

KeychainSecureStore::KeychainSecureStore(const QString& service)
    : m_service(service)
{
}

bool KeychainSecureStore::serviceUnavailable(int error)
{
    switch (error) {
    case QKeychain::NoBackendAvailable:
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
        qCWarning(lcSecureStore) << "no secret service available; secrets are kept in memory for this run";
        m_fallback = std::make_unique<MemorySecureStore>();
        return true;
    default:
        return false;
    }
}

bool KeychainSecureStore::setText(const QString& name, const QString& value)
{
    if (m_fallback)
        return m_fallback->setText(name, value);
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(name);
    job.setTextData(value);
    const int error = runJob(job);
    if (error != QKeychain::NoError && serviceUnavailable(error))
        return m_fallback->setText(name, value);
    return error == QKeychain::NoError;
}

std::optional<QString> KeychainSecureStore::text(const QString& name)
{
    if (m_fallback)
        return m_fallback->text(name);
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(name);
    const int error = runJob(job);
    if (error == QKeychain::NoError)
        return job.textData();
    if (error != QKeychain::EntryNotFound && serviceUnavailable(error))
        return m_fallback->text(name);
    return std::nullopt;
}

bool KeychainSecureStore::remove(const QString& name)
{
    if (m_fallback)
        return m_fallback->remove(name);
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(name);
    const int error = runJob(job);
    if (error != QKeychain::NoError && error != QKeychain::EntryNotFound && serviceUnavailable(error))
        return m_fallback->remove(name);
    return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
}
