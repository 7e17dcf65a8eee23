#include "platform/SecureStore.h"

#include "platform/ProcessWide.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <atomic>
#include <deque>
#include <functional>
#include <future>

// GIO names a struct member "signals", which Qt defines as a keyword; nothing below declares signals.
#undef signals
#include <gio/gio.h>

Q_LOGGING_CATEGORY(lcSecureStore, "autowatch.securestore")

namespace {

bool serviceUnavailable(int error)
{
    switch (error) {
    case QKeychain::NoBackendAvailable:
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
        return true;
    default:
        return false;
    }
}

// Runs the keychain jobs of the whole process on one thread of its own, one at a time in the order
// asked, so a read after a write sees it and the caller's thread never turns an event loop. One
// thread for every store: qtkeychain's job queue belongs to the thread that first used it.
class KeychainWorker
{
public:
    enum class Kind { Read, Write, Remove, Flush };
    // Runs on the worker's thread with the job's error and, for a read, the text found.
    using Done = std::function<void(int error, const QString& value)>;

    struct Task
    {
        Kind kind = Kind::Flush;
        QString service;
        QString name;
        QString value;
        Done done;
        // Asked on the worker's thread just before the job would start; a job no longer wanted ends
        // at once as if no service answered.
        std::function<bool()> wanted;
    };

    static KeychainWorker& instance()
    {
        static auto* worker = new KeychainWorker; // serves the whole run
        return *worker;
    }

    void run(Task task)
    {
        QMetaObject::invokeMethod(
            &m_context,
            [this, task = std::move(task)]() mutable {
                m_queue.push_back(std::move(task));
                startNext();
            },
            Qt::QueuedConnection);
    }

    // Waits until every job asked for so far has ended.
    void waitForQueue()
    {
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> ended = done->get_future();
        run({ Kind::Flush, QString(), QString(), QString(), [done](int, const QString&) { done->set_value(); }, nullptr });
        ended.wait();
    }

private:
    KeychainWorker()
    {
        setUpDBusTypes();
        m_thread.setObjectName(QStringLiteral("keychain"));
        m_context.moveToThread(&m_thread);
        m_thread.start();
    }

    // GLib 2.74 deadlocks when two threads set up the same GObject types at once: one holds GLib's
    // class lock while it waits for a type the other is registering, whose registration waits for
    // that lock. The secret service client (libsecret) sets up the GIO D-Bus types on the worker's
    // thread while the main thread may be setting them up for the network monitor (Reachability's
    // backend). Setting them up here, on the thread that starts the worker and before the worker
    // runs, leaves nothing of theirs for the two to do at the same time.
    static void setUpDBusTypes()
    {
        for (const GType type : { G_TYPE_DBUS_CONNECTION, G_TYPE_DBUS_PROXY })
            g_type_class_unref(g_type_class_ref(type));
    }

    static QKeychain::Job* makeJob(const Task& task)
    {
        QKeychain::Job* job = nullptr;
        if (task.kind == Kind::Read) {
            job = new QKeychain::ReadPasswordJob(task.service);
        } else if (task.kind == Kind::Write) {
            auto* write = new QKeychain::WritePasswordJob(task.service);
            write->setTextData(task.value);
            job = write;
        } else {
            job = new QKeychain::DeletePasswordJob(task.service);
        }
        job->setAutoDelete(false);
        job->setInsecureFallback(false);
        job->setKey(task.name);
        return job;
    }

    void startNext()
    {
        while (!m_running && !m_queue.empty()) {
            Task task = std::move(m_queue.front());
            m_queue.pop_front();
            if (task.kind == Kind::Flush)
                task.done(QKeychain::NoError, QString());
            else if (task.wanted && !task.wanted())
                task.done(QKeychain::NoBackendAvailable, QString());
            else
                start(task);
        }
    }

    // A job that has not answered within the limit ends as if no service answered, so neither the
    // queue nor a caller waiting for it waits longer. GLib can leave a job unanswered for good (an
    // autolaunched session bus that never comes up). The timer lives on this thread, not in the
    // Scheduler: the main thread may be the one waiting for the job.
    void start(const Task& task)
    {
        m_running = true;
        QKeychain::Job* job = makeJob(task);
        auto* limit = new QTimer(&m_context);
        limit->setSingleShot(true);
        limit->setTimerType(Qt::PreciseTimer);
        const QMetaObject::Connection answered = QObject::connect(job, &QKeychain::Job::finished, &m_context,
            [this, task, limit](QKeychain::Job* finished) {
                delete limit;
                const auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(finished);
                const QString value = read ? read->textData() : QString();
                const int error = finished->error();
                finished->deleteLater();
                end(task, error, value);
            });
        QObject::connect(limit, &QTimer::timeout, &m_context, [this, task, job, limit, answered] {
            // The job still holds GLib's callback, so it lives until it ends; its answer then only
            // frees it, as the task it served may be gone.
            QObject::disconnect(answered);
            QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
            limit->deleteLater();
            end(task, QKeychain::NoBackendAvailable, QString());
        });
        limit->start(KeychainSecureStore::answerLimit);
        job->start();
    }

    void end(const Task& task, int error, const QString& value)
    {
        m_running = false;
        task.done(error, value);
        startNext();
    }

    QThread m_thread;
    QObject m_context; // lives on m_thread
    std::deque<Task> m_queue;
    bool m_running = false;
};

ProcessWide<SecureStore>& instanceSlot()
{
    static ProcessWide<SecureStore> slot([]() -> SecureStore* { return new KeychainSecureStore; });
    return slot;
}

} // namespace

SecureStore* SecureStore::sharedInstance()
{
    return instanceSlot().get();
}

void SecureStore::setSharedInstance(std::unique_ptr<SecureStore> store)
{
    instanceSlot().set(std::move(store));
}

void SecureStore::readText(const QString& name, QObject* context, TextHandler done)
{
    const QPointer<QObject> alive = context;
    const std::optional<QString> value = text(name);
    if (alive)
        done(value);
}

void MemorySecureStore::setText(const QString& name, const QString& value)
{
    m_items.insert(name, value);
}

std::optional<QString> MemorySecureStore::text(const QString& name)
{
    const auto it = m_items.constFind(name);
    if (it == m_items.constEnd())
        return std::nullopt;
    return *it;
}

void MemorySecureStore::remove(const QString& name)
{
    m_items.remove(name);
}

// The state the worker's thread may touch; it outlives no store (the store flushes first).
class KeychainSecureStore::Backend
{
public:
    explicit Backend(const QString& service)
        : m_service(service)
    {
    }

    void write(KeychainWorker::Kind kind, const QString& name, const QString& value)
    {
        if (m_fallback)
            return;
        const auto noteError = [this](int error, const QString&) {
            if (error != QKeychain::NoError && error != QKeychain::EntryNotFound)
                noteFailure(error);
        };
        KeychainWorker::instance().run({ kind, m_service, name, value, noteError, stillWanted() });
    }

    // The answer arrives on the worker's thread, which then runs whenRead; the caller waits for it
    // only when it needs it.
    std::shared_future<std::optional<QString>> startRead(const QString& name, std::function<void()> whenRead)
    {
        auto answer = std::make_shared<std::promise<std::optional<QString>>>();
        std::shared_future<std::optional<QString>> result = answer->get_future().share();
        if (m_fallback) {
            answer->set_value(std::nullopt);
            whenRead();
            return result;
        }
        KeychainWorker::instance().run({ KeychainWorker::Kind::Read, m_service, name, QString(),
            [this, answer, whenRead = std::move(whenRead)](int error, const QString& value) {
                if (error != QKeychain::NoError)
                    noteFailure(error);
                answer->set_value(error == QKeychain::NoError ? std::optional<QString>(value) : std::nullopt);
                whenRead();
            },
            stillWanted() });
        return result;
    }

    void flush() { KeychainWorker::instance().waitForQueue(); }

    bool usingMemoryFallback() const { return m_fallback; }

private:
    // Jobs asked for before the service was found missing end at once rather than each waiting for
    // it in turn.
    std::function<bool()> stillWanted()
    {
        return [this] { return !m_fallback; };
    }

    // Any thread.
    void noteFailure(int error)
    {
        if (serviceUnavailable(error) && !m_fallback.exchange(true))
            qCWarning(lcSecureStore) << "no secret service available; secrets are kept in memory for this run";
    }

    QString m_service;
    std::atomic<bool> m_fallback = false;
};

KeychainSecureStore::KeychainSecureStore(const QString& service)
    : m_backend(std::make_unique<Backend>(service))
    , m_receiver(std::make_unique<QObject>())
{
    // Writes still on their way when the application quits are let through first.
    if (QCoreApplication* application = QCoreApplication::instance())
        m_quitConnection = QObject::connect(application, &QCoreApplication::aboutToQuit, [this] { flush(); });
}

KeychainSecureStore::~KeychainSecureStore()
{
    QObject::disconnect(m_quitConnection);
    flush();
}

void KeychainSecureStore::setText(const QString& name, const QString& value)
{
    m_reading.remove(name);
    m_known.insert(name, value);
    m_backend->write(KeychainWorker::Kind::Write, name, value);
}

std::optional<QString> KeychainSecureStore::text(const QString& name)
{
    const auto known = m_known.constFind(name);
    if (known != m_known.constEnd())
        return *known;
    prefetch(name);
    const std::optional<QString> value = m_reading.take(name).get();
    m_known.insert(name, value);
    return value;
}

void KeychainSecureStore::prefetch(const QString& name)
{
    if (m_known.contains(name) || m_reading.contains(name))
        return;
    // The receiver lives as long as the store, so the store is there when the call arrives.
    QObject* receiver = m_receiver.get();
    m_reading.insert(name, m_backend->startRead(name, [this, receiver, name] {
        QMetaObject::invokeMethod(receiver, [this, name] { deliverText(name); }, Qt::QueuedConnection);
    }));
}

void KeychainSecureStore::readText(const QString& name, QObject* context, TextHandler done)
{
    if (m_known.contains(name)) {
        SecureStore::readText(name, context, std::move(done));
        return;
    }
    m_waiting[name].append({ context, std::move(done) });
    prefetch(name);
}

// Runs after a read ended; a value written meanwhile is what the waiting handlers get.
void KeychainSecureStore::deliverText(const QString& name)
{
    const QList<Waiting> waiting = m_waiting.take(name);
    if (waiting.isEmpty())
        return;
    const std::optional<QString> value = text(name);
    for (const Waiting& handler : waiting) {
        if (handler.context)
            handler.done(value);
    }
}

void KeychainSecureStore::remove(const QString& name)
{
    m_reading.remove(name);
    m_known.insert(name, std::nullopt);
    m_backend->write(KeychainWorker::Kind::Remove, name, QString());
}

void KeychainSecureStore::flush()
{
    m_backend->flush();
}

bool KeychainSecureStore::usingMemoryFallback() const
{
    return m_backend->usingMemoryFallback();
}
