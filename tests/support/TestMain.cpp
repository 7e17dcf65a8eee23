// Runs the tests headless: an offscreen application (a QApplication where the tests use widgets, a
// QGuiApplication where their layer has none), a fresh data folder per process, the in-memory
// secure store and the manual clock. Each test ends the tracking server it started, so a test finds
// the server as it would run alone.

#include "platform/AppPaths.h"
#include "platform/ManualScheduler.h"
#include "platform/SecureStore.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#ifdef AW_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include <gtest/gtest.h>

namespace {

class ServerPerTest : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo&) override { endTrackServer(); }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("autowatch"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));

    QTemporaryDir dataDir;
    AppPaths::setDataDir(dataDir.path());
    SecureStore::setSharedInstance(std::make_unique<MemorySecureStore>());
    Scheduler::setSharedInstance(std::make_unique<ManualScheduler>());
    ::testing::UnitTest::GetInstance()->listeners().Append(new ServerPerTest);

    return RUN_ALL_TESTS();
}
