#pragma once
// The secure credential store: short secrets under names. The real backend is the desktop's
// secret service; when none answers the secrets live in memory for the run. Nothing secret ever
// reaches a file or a log.
//
// A write takes effect for this process at once and reaches the backend without the caller
// waiting; a read answers from what this process already knows. Nothing here runs an event loop,
// so no other handler or timer can run inside a call.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>

class SecureStore
{
public:
    virtual ~SecureStore() = default;

    static SecureStore* sharedInstance();
    static void setSharedInstance(std::unique_ptr<SecureStore> store);

    virtual void setText(const QString& name, const QString& value) = 0;
    virtual std::optional<QString> text(const QString& name) = 0;
    virtual void remove(const QString& name) = 0;
    // Starts reading name, so that the text() call that follows finds it ready or waits only for
    // what is left. A store that answers at once has nothing to start.
    virtual void prefetch(const QString& name) { Q_UNUSED(name) }

    using TextHandler = std::function<void(const std::optional<QString>& value)>;
    // Hands name's text to done on the calling (main) thread while context lives, without waiting
    // for the store: at once when the store knows it, else once it has been read.
    virtual void readText(const QString& name, QObject* context, TextHandler done);
};

class MemorySecureStore final : public SecureStore
{
public:
    void setText(const QString& name, const QString& value) override;
    std::optional<QString> text(const QString& name) override;
    void remove(const QString& name) override;

private:
    QHash<QString, QString> m_items;
};

// Talks to the secret service through qtkeychain on a thread of its own, one job at a time in the
// order asked. Values read or written are kept for the process, so only the first read of a name
// waits for the service (blocking, never on an event loop, at most answerLimit). The first failure
// to reach the service, or a job it leaves unanswered past answerLimit, switches the rest of the
// run to memory.
class KeychainSecureStore final : public SecureStore
{
public:
    // A running secret service answers in milliseconds, and starting one through D-Bus activation
    // takes well under a second even on a loaded machine; past this the service counts as absent.
    // It bounds what the first read of a name and the flush at quit can cost the user, both on the
    // main thread, so it stays within what a start or a quit may take before it looks hung.
    static constexpr std::chrono::milliseconds answerLimit { 5000 };

    explicit KeychainSecureStore(const QString& service = QStringLiteral("autowatch"));
    // Lets every write asked for so far reach the service first.
    ~KeychainSecureStore() override;

    void setText(const QString& name, const QString& value) override;
    std::optional<QString> text(const QString& name) override;
    void remove(const QString& name) override;
    void prefetch(const QString& name) override;
    void readText(const QString& name, QObject* context, TextHandler done) override;

    // Waits until every write asked for so far has reached the service or been given up on (at exit,
    // and in tests); each job waits at most answerLimit.
    void flush();
    bool usingMemoryFallback() const;

private:
    struct Waiting
    {
        QPointer<QObject> context;
        TextHandler done;
    };

    void deliverText(const QString& name);

    class Backend;
    std::unique_ptr<Backend> m_backend;
    // Receives the worker's word that a read ended; lives on the store's thread.
    std::unique_ptr<QObject> m_receiver;
    QMetaObject::Connection m_quitConnection;
    // What this process knows of each name: a value, or known to be absent.
    QHash<QString, std::optional<QString>> m_known;
    // Reads started ahead of the text() call that will need them.
    QHash<QString, std::shared_future<std::optional<QString>>> m_reading;
    QHash<QString, QList<Waiting>> m_waiting;
};
