// What the screenshot tool waits for before a picture: the home screen's marquee and fan held at
// one moment whatever the time the shot took, a map whose tiles never come failing the shot (no
// picture, a message naming the state and what did not come) instead of a half-drawn one, and each
// shot's own calls, in a world of its own whatever the shot before left.

#include "DemoSession.h"
#include "MovingParts.h"
#include "ScreenshotRegistry.h"

#include "net/ApiRequest.h"
#include "platform/map/MapManager.h"
#include "platform/map/MapView.h"
#include "platform/ui/Window.h"
#include "server/TrackServer.h"
#include "vehicle/StatusStrip.h"

#include <gtest/gtest.h>

#include <QAbstractAnimation>

#include <memory>

namespace {

QStringList s_messages;

void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    s_messages << message;
}

} // namespace

TEST(ShotWaitsTest, TheStatusStripsMarqueeIsHeldWithItsTextAtTheStripsStartAndTheFanStill)
{
    ScreenshotRegistry::setUpProcess();
    ShotVariant { QStringLiteral("en"), QSize(375, 667) }.apply();
    for (const QString& state : { QStringLiteral("home_marquee"), QStringLiteral("home_car_open") }) {
        SCOPED_TRACE(state.toStdString());
        std::unique_ptr<QWidget> window(ScreenshotRegistry::instance().show(state));
        ASSERT_TRUE(window);
        auto* strip = window->findChild<StatusStrip*>();
        ASSERT_TRUE(strip);
        EXPECT_TRUE(strip->isVisible());
        EXPECT_TRUE(strip->text().startsWith(QStringLiteral("Engine")));
        EXPECT_EQ(strip->textFrame().x(), MovingParts::kMarqueeInset);
        EXPECT_GT(strip->textFrame().right(), strip->width());
        // Nothing moves on its own any more: the picture is the same at any later moment.
        for (const QAbstractAnimation* animation : window->findChildren<QAbstractAnimation*>())
            EXPECT_NE(animation->state(), QAbstractAnimation::Running);
        window.reset();
        ScreenshotRegistry::settle(0);
    }
}

TEST(ShotWaitsTest, AMapWhoseTilesNeverComeFailsTheShotNamingTheStateAndTheTiles)
{
    ScreenshotRegistry::setUpProcess();
    ShotVariant { QStringLiteral("en"), QSize(375, 667) }.apply();
    // The limit is what is under test, not how long it is.
    DemoSession::setLimitMs(1000);
    ScreenshotRegistry::instance().add(QStringLiteral("test_map_without_tiles"), [] {
        MapSettings settings;
        // Nothing listens on port 1: every tile fails.
        settings.tileUrl = QStringLiteral("http://127.0.0.1:1/{z}/{x}/{y}.png");
        MapManager::sharedInstance()->setSettings(settings);
        auto* window = new Window;
        auto* map = new MapView(window);
        map->setGeometry(window->rect());
        window->makeKeyAndVisible();
        return static_cast<QWidget*>(window);
    });
    qInstallMessageHandler(keepMessage);
    QWidget* window = ScreenshotRegistry::instance().show(QStringLiteral("test_map_without_tiles"));
    qInstallMessageHandler(nullptr);
    EXPECT_FALSE(window);
    EXPECT_TRUE(ScreenshotRegistry::failed());
    EXPECT_TRUE(s_messages.contains(
        QStringLiteral("test_map_without_tiles: every tile of the map shown did not come within %1 s")
            .arg(DemoSession::limitMs() / 1000)))
        << qPrintable(s_messages.join(QLatin1Char('\n')));
}

namespace {

// A login from a shown window, its answer noted in answered.
QWidget* loggingIn(bool* answered)
{
    auto* window = new QWidget;
    ApiRequest::doLogin(
        window, DemoWorld::demoAccount, DemoWorld::demoPassword, [answered](const LoginPackage&) { *answered = true; },
        [answered](const ApiFailure&) { *answered = true; });
    return window;
}

} // namespace

// A shot left with an answer held back (its window closed, its call given up) holds up nothing of
// the next one, which still waits for its own answer; and the next one finds the world and the
// map as at launch, whatever the shot before changed.
TEST(ShotWaitsTest, EachShotWaitsForItsOwnCallsInAWorldOfItsOwn)
{
    ScreenshotRegistry::setUpProcess();
    ShotVariant { QStringLiteral("en"), QSize(375, 667) }.apply();
    static bool heldAnswered = false;
    static bool answered = false;
    ScreenshotRegistry::instance().add(QStringLiteral("test_holding_a_reply"), [] {
        DemoSession::holdReply(QStringLiteral("login"));
        DemoSession::server()->world().vehicle(DemoWorld::carImei)->plateNum = QStringLiteral("SHOT-1");
        MapSettings settings;
        settings.tileUrl = DemoSession::server()->mapBaseUrl() + QStringLiteral("/tiles/{type}/{z}/{x}/{y}{r}.png");
        MapManager::sharedInstance()->setSettings(settings);
        return loggingIn(&heldAnswered);
    });
    ScreenshotRegistry::instance().add(QStringLiteral("test_answered"), [] { return loggingIn(&answered); });

    std::unique_ptr<QWidget> held(ScreenshotRegistry::instance().show(QStringLiteral("test_holding_a_reply")));
    ASSERT_TRUE(held);
    EXPECT_FALSE(heldAnswered);
    EXPECT_EQ(DemoSession::server()->heldCount(), 1);
    held.reset();

    std::unique_ptr<QWidget> next(ScreenshotRegistry::instance().show(QStringLiteral("test_answered")));
    ASSERT_TRUE(next);
    EXPECT_TRUE(answered) << "the shot moved on before its own answer";
    EXPECT_FALSE(heldAnswered);
    EXPECT_NE(DemoSession::server()->world().vehicle(DemoWorld::carImei)->plateNum, QStringLiteral("SHOT-1"));
    EXPECT_TRUE(MapManager::sharedInstance()->settings().tileUrl.isEmpty());
    next.reset();
    ScreenshotRegistry::settle(0);
}
