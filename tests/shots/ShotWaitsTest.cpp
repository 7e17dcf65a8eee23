// What the screenshot tool waits for before a picture: the home screen's marquee and fan held at
// one moment whatever the time the shot took, and a map whose tiles never come failing the shot
// (no picture, a message naming the state and what did not come) instead of a half-drawn one.

#include "DemoSession.h"
#include "MovingParts.h"
#include "ScreenshotRegistry.h"

#include "platform/map/MapManager.h"
#include "platform/map/MapView.h"
#include "platform/ui/Window.h"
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
