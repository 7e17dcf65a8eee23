// Runs the tests headless: an offscreen application (a QApplication where the tests use widgets, a
// QGuiApplication where their layer has none). Each test starts from a fresh world, as a process of
// its own would: its own data folder (defaults, database, caches), the in-memory secure store and
// the manual clock, and fresh process-wide objects (every one is renewed after the test), and it
// ends the tracking server it started.

#include "platform/AppPaths.h"
#include "platform/ManualScheduler.h"
#include "platform/ProcessWide.h"
#include "platform/SecureStore.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QThreadPool>

#ifdef AW_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include <gtest/gtest.h>

#include <optional>

namespace {

class FreshWorldPerTest : public ::testing::EmptyTestEventListener
{
public:
    explicit FreshWorldPerTest(const QString& root)
        : m_root(root)
    {
    }

private:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        m_dataDir.emplace(m_root + QStringLiteral("/test-XXXXXX"));
        AppPaths::setDataDir(m_dataDir->path());
        SecureStore::setSharedInstance(std::make_unique<MemorySecureStore>());
        Scheduler::setSharedInstance(std::make_unique<ManualScheduler>());
    }

    // Runs once the test's fixture is gone.
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        endTrackServer();
        // What the test left on workers (a defaults write, the database) ends in its own world.
        QThreadPool::globalInstance()->waitForDone();
        // Tasks the test posted without a context die with it, as with its process.
        QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProcessWideSlot::renewAll();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_dataDir.reset();
        // Anything used between tests (and at exit) stays inside the run's folder.
        AppPaths::setDataDir(m_root);
    }

    const QString m_root;
    std::optional<QTemporaryDir> m_dataDir;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Made before the application and removed after it: the application's end still writes there.
    QTemporaryDir runDir;
    AppPaths::setDataDir(runDir.path());
    TestApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("autowatch"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));

    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshWorldPerTest(runDir.path()));
    return RUN_ALL_TESTS();
}
