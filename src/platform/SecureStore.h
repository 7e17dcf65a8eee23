#pragma once
// The secure credential store: short secrets under names. The real backend is the desktop's
// secret service; when none answers the secrets live in memory for the run. Nothing secret ever
// reaches a file or a log.

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

class SecureStore
{
public:
    virtual ~SecureStore() = default;

    static SecureStore* sharedInstance();
    static void setSharedInstance(std::unique_ptr<SecureStore> store);

    virtual bool setText(const QString& name, const QString& value) = 0;
    virtual std::optional<QString> text(const QString& name) = 0;
    virtual bool remove(const QString& name) = 0;
};

class MemorySecureStore final : public SecureStore
{
public:
    bool setText(const QString& name, const QString& value) override;
    std::optional<QString> text(const QString& name) override;
    bool remove(const QString& name) override;

private:
    QHash<QString, QString> m_items;
};

// Talks to the secret service through qtkeychain, synchronously (a local event loop per call).
// The first failure to reach the service switches the rest of the run to memory.
class KeychainSecureStore final : public SecureStore
{
public:
    explicit KeychainSecureStore(const QString& service = QStringLiteral("autowatch"));

    bool setText(const QString& name, const QString& value) override;
    std::optional<QString> text(const QString& name) override;
    bool remove(const QString& name) override;

    bool usingMemoryFallback() const { return m_fallback != nullptr; }

private:
    bool serviceUnavailable(int error);

    QString m_service;
    std::unique_ptr<MemorySecureStore> m_fallback;
};
