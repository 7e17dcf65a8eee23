// The home screen's poll and its drawing of a car and of another vehicle.

#include "HomeFixture.h"

#include "net/MsgWithCodeBase.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Images.h"
#include "store/SOSMessageService.h"
#include "support/ImageServer.h"
#include "vehicle/CarView.h"
#include "vehicle/ElecView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The strip's text when a poll brings no reply, or a reply without a failure code whose online
// state is not 1. It is compared as it stands, without a lookup through L().
const QString offline = QStringLiteral("无法获取最新状态，请检查设备是否在线");

// The strip's font: the system font of size 15.
QFont statusFont()
{
    // Must match the font the strip draws with, because the marquee test compares the width of its
    // text frame with an advance measured in this font.
    QFont font;
    font.setPixelSize(15);
    return font;
}

QString image(QLabel* layer)
{
    return CarView::imageName(layer);
}

// The baseline for the car tests: armed, online, and everything else "0". It is the one state here
// that leaves the strip without text, so what a case shows comes from its own changes.
QJsonObject closedCar()
{
    QJsonObject state { { "burglar", "1" }, { "onlineStatus", "1" } };
    for (const char* key :
        { "engine", "leftfd", "leftfw", "leftrd", "leftrw", "rightfd", "rightfw", "rightrd", "rightrw", "trunk" })
        state.insert(QLatin1String(key), "0");
    return state;
}

// Lays changes over a copy of state, so the baseline stays as it was. A null value removes the
// member: { "trunk", QJsonValue() } gives a reply without "trunk", while { "trunk", "1" } replaces
// its value.
QJsonObject with(QJsonObject state, const QJsonObject& changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.value().isNull())
            state.remove(it.key());
        else
            state.insert(it.key(), it.value());
    }
    return state;
}

// Builds the strip's expected text. Each entry is translated and followed by two spaces, the last
// one too, so "Trunk open" and "Disarm" give both texts with two spaces between them and two at
// the end. The keys must stand in the order the strip uses: engine, front doors and windows, rear
// ones, trunk, arming.
QString texts(std::initializer_list<const char*> keys)
{
    QString text;
    for (const char* key : keys)
        text += L(QString::fromUtf8(key)) + QStringLiteral("  ");
    return text;
}

} // namespace

using HomePollTest = HomeFixture;

TEST_F(HomePollTest, CarIsPolledAtOnceOnAppearingThenEveryFiveSecondsAndNotWhileAway)
{
    showHome(DemoWorld::carImei);
    // Appearing has made the first poll due at the present time; poll() advances the clock by zero
    // to let it out.
    poll();
    const auto first = m_server->lastRequest(QStringLiteral("getCarDeviceState"));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->params.value(QStringLiteral("userId")), DemoWorld::demoUserId);
    EXPECT_EQ(first->params.value(QStringLiteral("imei")), DemoWorld::carImei);
    EXPECT_EQ(requestCount(QStringLiteral("getHeartbeat")), 0);

    // 4.9 seconds stay just short of the interval, so the count remains 1. The further 0.1
    // completes the five seconds and brings the second request.
    manualClock()->advance(4.9);
    waitForRepliesHandled();
    EXPECT_EQ(requestCount(QStringLiteral("getCarDeviceState")), 1);
    manualClock()->advance(0.1);
    waitForRepliesHandled();
    ASSERT_EQ(requestCount(QStringLiteral("getCarDeviceState")), 2);

    // Covering home with another screen must stop the timer: 20 seconds would otherwise bring four
    // more requests.
    m_stack->pushViewController(new FCBaseController, false);
    manualClock()->advance(20);
    waitForRepliesHandled();
    EXPECT_EQ(requestCount(QStringLiteral("getCarDeviceState")), 2);

    // Coming back polls at once and does not make up for missed polls, so the count goes from 2 to
    // 3.
    m_stack->popViewControllerAnimated(false);
    poll();
    EXPECT_EQ(requestCount(QStringLiteral("getCarDeviceState")), 3);
}

TEST_F(HomePollTest, OtherVehicleIsPolledWithTheHeartbeat)
{
    showHome(DemoWorld::otherImei);
    EXPECT_FALSE(CarListManager::sharedInstance()->isCar());
    poll();
    EXPECT_EQ(requestCount(QStringLiteral("getHeartbeat")), 1);
    EXPECT_EQ(requestCount(QStringLiteral("getCarDeviceState")), 0);
    EXPECT_NE(elecView(), nullptr);
    EXPECT_EQ(carView(), nullptr);
    // This menu entry serves both kinds of vehicle, and its picture tells which one it stands for;
    // another vehicle gets the one for sending commands.
    EXPECT_EQ(columnOf(HomeMenuItem::TrackLineOrCommands)->imageName(HomeMenuItem::TrackLineOrCommands),
        QStringLiteral("指令下发_1"));
}

TEST_F(HomePollTest, WithoutDeviceThePanelCoversTheWindowOnceAndNothingIsPolled)
{
    // With an empty imei the fixture returns before loading the vehicle list, so there is no
    // current device at all.
    showHome(QString());
    // Thirty seconds would hold six polls, so a timer running without a device would show up in
    // the counts.
    manualClock()->advance(30);
    waitForRepliesHandled();
    EXPECT_EQ(requestCount(QStringLiteral("getCarDeviceState")) + requestCount(QStringLiteral("getHeartbeat")), 0);
    ASSERT_NE(noDeviceView(), nullptr);
    EXPECT_TRUE(noDeviceView()->isVisible());
    EXPECT_EQ(noDeviceView()->geometry(), m_window->rect());
    EXPECT_TRUE(noDeviceView()->addButton()->isVisible());
    EXPECT_TRUE(noDeviceView()->logoutButton()->isVisible());

    // A second appearance (the content came back) keeps a single panel.
    m_window->setRootViewController(new FCBaseController);
    processPostedEvents();
    // noDeviceView() passes over hidden panels, so null here means hidden or gone. The final check
    // counts hidden ones as well, and a leftover beside a new panel would make it 2.
    EXPECT_EQ(noDeviceView(), nullptr);
    m_window->setRootViewController(m_stack);
    processPostedEvents();
    EXPECT_EQ(m_window->overlayLayer()->findChildren<NoDeviceView*>().size(), 1);
}

// One state of the car and what the screen must show for it. The changes are laid over
// closedCar(). An empty status means that the strip is hidden, and the trunk picture also decides
// which trunk command is expected on the panel.
struct CarCase
{
    // Also becomes the suffix of the test's name, so it must be unique within the suite and hold
    // only letters, digits and underscores.
    const char* name;
    QJsonObject changes;
    const char* leftTop;
    const char* rightTop;
    const char* leftDown;
    const char* rightDown;
    const char* trunk;
    const char* lock;
    bool fanTurns;
    QString status;
    bool online;
};

// Found by GoogleTest through argument-dependent lookup. Without it a failure would print the
// bytes of the struct instead of the case's name.
void PrintTo(const CarCase& c, std::ostream* os)
{
    *os << c.name;
}

class HomeCarDrawingTest : public HomeFixture, public ::testing::WithParamInterface<CarCase>
{
};

TEST_P(HomeCarDrawingTest, DrawsTheCarFromItsState)
{
    const CarCase& c = GetParam();
    // The server must hold the state before the first poll, because that single reply is what gets
    // drawn.
    vehicle(DemoWorld::carImei).state = with(closedCar(), c.changes);
    showHome(DemoWorld::carImei);
    poll();
    CarView* car = carView();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(image(car->leftTop()), QString::fromUtf8(c.leftTop));
    EXPECT_EQ(image(car->rightTop()), QString::fromUtf8(c.rightTop));
    EXPECT_EQ(image(car->leftDown()), QString::fromUtf8(c.leftDown));
    EXPECT_EQ(image(car->rightDown()), QString::fromUtf8(c.rightDown));
    EXPECT_EQ(image(car->down()), QString::fromUtf8(c.trunk));
    EXPECT_EQ(image(car->lock()), QString::fromUtf8(c.lock));
    // The fan keeps the same picture in every case; only its rotation tells whether the engine
    // runs.
    EXPECT_EQ(image(car->Fan()), QStringLiteral("风扇"));
    EXPECT_EQ(car->isRotating(), c.fanTurns);
    EXPECT_EQ(strip()->text(), c.status);
    EXPECT_EQ(strip()->isVisible(), !c.status.isEmpty());
    EXPECT_EQ(stateLabel()->text(), L(c.online ? QStringLiteral("Online") : QStringLiteral("Offline")));
    EXPECT_EQ(CarListManager::sharedInstance()->onlineStatus(), c.online ? 1 : 0);
    // The panel offers just the trunk command that would change something: open while the trunk is
    // drawn closed, close while it is drawn open.
    const bool trunkClosed = QString::fromUtf8(c.trunk) == QStringLiteral("后备箱_关");
    EXPECT_EQ(panel()->isOffered(QuickCommand::OpenTrunk), trunkClosed);
    EXPECT_EQ(panel()->isOffered(QuickCommand::CloseTrunk), !trunkClosed);
}

// Only "0" counts as closed or stalled: "2" for the right rear door draws it open, and a missing
// member does the same or turns the fan. Arming works the same way, so a missing "burglar" draws
// the locked picture. The online state goes the other way, and missing means offline. Offline text
// replaces the rest, so the last case shows no "Disarm" although its lock is drawn open.
INSTANTIATE_TEST_SUITE_P(States, HomeCarDrawingTest,
    ::testing::Values(CarCase { "AllClosedArmedOnline", {}, "左前门_关门关窗", "右前门_关门关窗", "左后门_关门关窗",
                          "右后门_关门关窗", "后备箱_关", "设备_上锁", false, QString(), true },
        CarCase { "EachDoorInEachState",
            { { "leftfw", "1" }, { "rightfd", "1" }, { "leftrd", "1" }, { "leftrw", "1" }, { "rightrd", "2" },
                { "rightrw", "1" }, { "engine", "1" } },
            "左前门_关门开窗", "右前门_开门关窗", "左后门_开门开窗", "右后门_开门开窗", "后备箱_关", "设备_上锁", true,
            texts({ "Engine has not stalled", "Left front window open", "Right front door open", "Left rear door open",
                "Left rear window open", "Right rear door open", "Right rear window open" }),
            true },
        CarCase { "TrunkOpenAndDisarmed", { { "trunk", "1" }, { "burglar", "0" } }, "左前门_关门关窗",
            "右前门_关门关窗", "左后门_关门关窗", "右后门_关门关窗", "后备箱_开", "设备_解锁", false,
            texts({ "Trunk open", "Disarm" }), true },
        CarCase { "MissingMembersDrawOpenRunningArmedOffline",
            { { "burglar", QJsonValue() }, { "onlineStatus", QJsonValue() }, { "engine", QJsonValue() },
                { "leftfd", QJsonValue() }, { "leftfw", QJsonValue() }, { "leftrd", QJsonValue() },
                { "leftrw", QJsonValue() }, { "rightfd", QJsonValue() }, { "rightfw", QJsonValue() },
                { "rightrd", QJsonValue() }, { "rightrw", QJsonValue() }, { "trunk", QJsonValue() } },
            "左前门_开门开窗", "右前门_开门开窗", "左后门_开门开窗", "右后门_开门开窗", "后备箱_开", "设备_上锁", true,
            offline, false },
        CarCase { "OfflineReplacesTheText", { { "onlineStatus", "0" }, { "burglar", "0" } }, "左前门_关门关窗",
            "右前门_关门关窗", "左后门_关门关窗", "右后门_关门关窗", "后备箱_关", "设备_解锁", false, offline, false }),
    [](const ::testing::TestParamInfo<CarCase>& info) { return std::string(info.param.name); });

// The first row of the car picture that draws anything, in the home view's coordinates.
int carTop(CarView* car)
{
    // The picture starts out transparent and the widget's own background is not rendered, so a
    // pixel with any alpha belongs to one of the child layers.
    QImage picture(car->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    car->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) > 0)
                return car->y() + y;
        }
    }
    // A car that draws nothing counts as starting below its own area.
    return car->y() + picture.height();
}

TEST_F(HomePollTest, TheStatusLabelStaysClearOfTheCarAndShrinksItsTextToFit)
{
    vehicle(DemoWorld::carImei).state = closedCar();
    showHome(DemoWorld::carImei);
    poll();
    QLabel* label = stateLabel();
    ASSERT_EQ(label->text(), L(QStringLiteral("Online")));
    EXPECT_EQ(label->font().pixelSize(), 20);
    EXPECT_TRUE(label->font().bold());
    // QRect::bottom() is the last row inside the label, so the car's first drawn row must lie
    // strictly below it.
    EXPECT_GT(carTop(carView()), label->geometry().bottom());

    // A label too narrow for its text takes a smaller font.
    label->resize(30, label->height());
    // Resizing alone is not expected to change the font; the next poll sets the text again and
    // fits it to the new width.
    manualClock()->advance(VehicleStatePoller::kPollSeconds);
    waitForRepliesHandled();
    EXPECT_LT(label->font().pixelSize(), 20);
    EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), 30);
}

// A screen size with the factors expected for the width and height of the car picture.
struct ScaleCase
{
    const char* name;
    QSizeF screen;
    double sx;
    double sy;
};

void PrintTo(const ScaleCase& c, std::ostream* os)
{
    *os << c.name;
}

class HomeCarScaleTest : public HomeFixture, public ::testing::WithParamInterface<ScaleCase>
{
protected:
    void SetUp() override
    {
        // Set before the base fixture runs, so that everything built afterwards measures itself
        // against this screen.
        DeviceEnv::sharedInstance()->setMainScreenSize(GetParam().screen);
        HomeFixture::SetUp();
    }
};

TEST_P(HomeCarScaleTest, ScalesTheCarPictureToTheScreen)
{
    const ScaleCase& c = GetParam();
    showHome(DemoWorld::carImei);
    CarView* car = carView();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->contentView()->size(), QSize(qRound(CarView::kWidth * c.sx), qRound(CarView::kHeight * c.sy)));
    // Only the content is scaled across; the widget keeps its full kWidth. Centring therefore uses
    // the scaled width, and centring the widget itself would put the picture off the middle on a
    // narrow screen.
    EXPECT_EQ(car->x(), qRound((c.screen.width() - CarView::kWidth * c.sx) / 2));
    EXPECT_EQ(car->size(), QSize(CarView::kWidth, qRound(c.screen.height() / 2)));
    // 10 points under the strip, or lower where the white "Online" would otherwise lie on the roof.
    OnlineStateLabel* state = stateLabel();
    ASSERT_NE(state, nullptr);
    // The text sits in the vertical middle of its label, so it ends half the spare height above
    // the label's lower edge. A label at y 50 with height 30 and a font height of 20 gives 50 +
    // (30 + 20) / 2 = 75.
    const int textBottom = state->y() + (state->height() + state->fontMetrics().height()) / 2;
    // The strip is 40 high, so 50 is the least value. With a text bottom of 75 and a roof 15 below
    // the car's top, the car moves down to 60; with a roof at 30 it stays at 50.
    EXPECT_EQ(car->y(), qMax(40 + 10, textBottom - car->roofTop()));
    EXPECT_GE(car->y() + car->roofTop(), textBottom);
}

// The divisors depend on the height as well as the width: at 320 wide, a height of 480 gives 320 /
// 540, about 0.59, and 568 gives 320 / 432, about 0.74. At 375 by 667 the picture keeps its full
// size.
INSTANTIATE_TEST_SUITE_P(Screens, HomeCarScaleTest,
    ::testing::Values(ScaleCase { "Small", QSizeF(320, 480), 320.0 / 540, 480.0 / 960 },
        ScaleCase { "NarrowTall", QSizeF(320, 568), 320.0 / 432, 568.0 / 768 },
        ScaleCase { "Wider", QSizeF(340, 600), 340.0 / 360, 600.0 / 640 },
        ScaleCase { "AtMostOne", QSizeF(375, 667), 1, 1 }),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

using HomeFailureTest = HomeFixture;

TEST_F(HomeFailureTest, CarPollWithoutReplyDrawsTheClosedDisarmedCarOffline)
{
    // The first poll shows a running engine and an open door, so the closed, still car after the
    // failure cannot be left over from a screen that never changed.
    vehicle(DemoWorld::carImei).state = with(closedCar(), { { "engine", "1" }, { "leftfd", "1" } });
    showHome(DemoWorld::carImei);
    poll();
    ASSERT_TRUE(carView()->isRotating());
    m_server->forceHttpStatus(QStringLiteral("getCarDeviceState"), 500);
    manualClock()->advance(5);
    waitForRepliesHandled();
    CarView* car = carView();
    EXPECT_EQ(image(car->leftTop()), QStringLiteral("左前门_关门关窗"));
    // No reply is not the same as an empty one: here the car is drawn closed and disarmed, whereas
    // a reply with all members missing draws it open and armed.
    EXPECT_EQ(image(car->lock()), QStringLiteral("设备_解锁"));
    EXPECT_FALSE(car->isRotating());
    EXPECT_EQ(stateLabel()->text(), L(QStringLiteral("Offline")));
    EXPECT_TRUE(strip()->isVisible());
    EXPECT_EQ(strip()->text(), offline);
    EXPECT_EQ(CarListManager::sharedInstance()->onlineStatus(), 0);
}

TEST_F(HomeFailureTest, FailedReplyCarryingAnOnlineStateShowsTheFailureText)
{
    showHome(DemoWorld::carImei);
    // The reply fails by its code but still carries data. The strip takes the text belonging to
    // 12002, not the server's "x" and not "Trunk open", while the online label and the car are
    // drawn from the data.
    m_server->forceBody(QStringLiteral("getCarDeviceState"),
        R"({"code":12002,"msg":"x","data":{"onlineStatus":"1","burglar":"0","trunk":"1"}})");
    poll();
    EXPECT_EQ(strip()->text(), MsgWithCodeBase::StringWithCode(12002).value_or(QString()));
    EXPECT_EQ(stateLabel()->text(), L(QStringLiteral("Online")));
    EXPECT_EQ(image(carView()->down()), QStringLiteral("后备箱_开"));
}

TEST_F(HomeFailureTest, OtherVehiclePollFailureWithoutReplyShowsItOffline)
{
    showHome(DemoWorld::otherImei);
    poll();
    ASSERT_EQ(stateLabel()->text(), L(QStringLiteral("Online")));
    m_server->forceHttpStatus(QStringLiteral("getHeartbeat"), 500);
    manualClock()->advance(5);
    waitForRepliesHandled();
    EXPECT_EQ(stateLabel()->text(), L(QStringLiteral("Offline")));
    EXPECT_EQ(strip()->text(), offline);
    EXPECT_TRUE(strip()->isVisible());
    EXPECT_EQ(CarListManager::sharedInstance()->onlineStatus(), 0);
    // The poller holds no car state here, so nothing about doors or windows can be read from it.
    EXPECT_FALSE(carState().has_value());
}

// The three values the server sends for another vehicle, as strings, and what must follow: the
// badge on the picture, the image in the panel's OpenTrunk quarter, the strip's text and the
// stored online number.
struct OtherCase
{
    const char* name;
    const char* online;
    const char* fortify;
    const char* oilEle;
    bool badge;
    const char* relayImage;
    QString status;
    int onlineStatus;
};

void PrintTo(const OtherCase& c, std::ostream* os)
{
    *os << c.name;
}

class HomeOtherDrawingTest : public HomeFixture, public ::testing::WithParamInterface<OtherCase>
{
};

TEST_P(HomeOtherDrawingTest, DrawsTheOtherVehicleFromItsState)
{
    const OtherCase& c = GetParam();
    // A reference into the server's own vehicle, so the inserts below change what the next
    // heartbeat returns.
    QJsonObject& state = vehicle(DemoWorld::otherImei).state;
    state.insert("onlineStatus", c.online);
    state.insert("fortifyStatus", c.fortify);
    state.insert("oilEleStatus", c.oilEle);
    showHome(DemoWorld::otherImei);
    poll();
    EXPECT_EQ(elecView()->icon()->isVisible(), c.badge);
    // For this kind of vehicle the OpenTrunk quarter shows the oil and power relay, and CloseTrunk
    // is not offered in any of the cases.
    EXPECT_EQ(panel()->imageName(QuickCommand::OpenTrunk), QString::fromUtf8(c.relayImage));
    EXPECT_FALSE(panel()->isOffered(QuickCommand::CloseTrunk));
    EXPECT_EQ(strip()->text(), c.status);
    EXPECT_EQ(CarListManager::sharedInstance()->onlineStatus(), c.onlineStatus);
}

// Badge and relay picture follow the state only when the vehicle is online with an expected pair.
// Fortify "2" with relay "1" leaves the badge hidden, the picture at power on and the strip empty.
// Only 1 counts as online: "2" is stored as 2, yet the strip shows the offline text.
INSTANTIATE_TEST_SUITE_P(States, HomeOtherDrawingTest,
    ::testing::Values(OtherCase { "DisarmedPowerOn", "1", "0", "0", false, "开油开电",
                          L(QStringLiteral("Unlock and Open oil power")), 1 },
        OtherCase {
            "DisarmedPowerCut", "1", "0", "1", false, "断油断电", L(QStringLiteral("Unlock and Off oil power")), 1 },
        OtherCase { "ArmedPowerOn", "1", "1", "0", true, "开油开电", L(QStringLiteral("Lock and Open oil power")), 1 },
        OtherCase { "ArmedPowerCut", "1", "1", "1", true, "断油断电", L(QStringLiteral("Lock and Off oil power")), 1 },
        OtherCase { "UnexpectedPairChangesOnlyTheLabel", "1", "2", "1", false, "开油开电", QString(), 1 },
        OtherCase { "OfflineShowsTheFixedText", "0", "1", "1", false, "开油开电", offline, 0 },
        OtherCase { "OnlineStatusIsTakenAsItsInteger", "2", "1", "1", false, "开油开电", offline, 2 }),
    [](const ::testing::TestParamInfo<OtherCase>& info) { return std::string(info.param.name); });

using HomeObdTest = HomeFixture;

TEST_F(HomeObdTest, AnAlertOfTheCurrentDeviceRedrawsTheWindowAndOthersAreIgnored)
{
    showHome(DemoWorld::carImei);
    poll();
    ASSERT_EQ(image(carView()->leftDown()), QStringLiteral("左后门_关门关窗"));
    // The notification is handled within post(), so the pictures can be checked right after it
    // without waiting.
    const auto post = [](const QString& imei, const QString& status) {
        auto item = std::make_shared<AlarmItemData>();
        item->imei = imei;
        item->status = status;
        item->alarmType = QStringLiteral("obd");
        NotificationCenter::sharedInstance()->post(
            QStringLiteral("UpdateCarStatus_OBDType"), QVariant::fromValue(item));
    };
    post(DemoWorld::otherImei, QStringLiteral("statusLeftRearWindows_1"));
    EXPECT_EQ(image(carView()->leftDown()), QStringLiteral("左后门_关门关窗"));

    // The part before the underscore picks the member and the part after it is the new value:
    // statusLeftRearWindows_1 sets leftrw to "1". The stored state changes along with the picture.
    post(DemoWorld::carImei, QStringLiteral("statusLeftRearWindows_1"));
    EXPECT_EQ(image(carView()->leftDown()), QStringLiteral("左后门_关门开窗"));
    EXPECT_EQ(carState()->leftrw, QStringLiteral("1"));

    // An alert without an imei is taken as meant for the current device.
    post(QString(), QStringLiteral("statusRightFrontDoors_1"));
    EXPECT_EQ(image(carView()->rightTop()), QStringLiteral("右前门_开门关窗"));

    // An unknown name is passed over and leaves the door opened by the previous alert as it is.
    post(DemoWorld::carImei, QStringLiteral("somethingElse_1"));
    EXPECT_EQ(image(carView()->rightTop()), QStringLiteral("右前门_开门关窗"));
}

TEST_F(HomeObdTest, APushedAlertRedrawsTheCurrentDeviceOnlyFromThePayloadsStatus)
{
    showHome(DemoWorld::carImei);
    poll();
    ASSERT_EQ(image(carView()->leftDown()), QStringLiteral("左后门_关门关窗"));
    const auto push = [](const QString& imei) {
        // Enters one stage earlier than the test above, with the raw payload. Its "type" and
        // "status" must reach the screen as the same kind of alert, and the imei must still decide
        // whether it applies.
        SOSMessageService::receiveSOSMessageWithDetailInfo(
            QJsonObject { { "type", "obd" }, { "imei", imei }, { "status", "statusLeftRearWindows_1" } });
    };
    push(DemoWorld::otherImei);
    EXPECT_EQ(image(carView()->leftDown()), QStringLiteral("左后门_关门关窗"));
    EXPECT_EQ(carState()->leftrw, QStringLiteral("0"));

    push(DemoWorld::carImei);
    EXPECT_EQ(image(carView()->leftDown()), QStringLiteral("左后门_关门开窗"));
    EXPECT_EQ(carState()->leftrw, QStringLiteral("1"));
}

using HomeLogoTest = HomeFixture;

TEST_F(HomeLogoTest, TheCarsPictureReplacesTheLogoOnceLoadedAndIsNotFetchedAgain)
{
    ImageServer pictures;
    pictures.setBody(QStringLiteral("/car.png"), ImageServer::png(Qt::green, 32));
    // Holding the answer keeps the picture in flight, which makes the logo's look during loading
    // testable.
    pictures.hold();
    QJsonObject car { { "imei", DemoWorld::carImei }, { "vehicleIcon", "car" }, { "status", "1" },
        { "url", pictures.address(QStringLiteral("/car.png")) } };
    // Must be in place before showHome(), which loads the vehicle list and thereby learns the
    // picture's address.
    m_server->forceBody(QStringLiteral("getCarList"),
        QJsonDocument(QJsonObject { { "code", 0 }, { "msg", "Success" }, { "data", QJsonArray { car } } }).toJson());
    showHome(DemoWorld::carImei);
    const QImage placeholder = logo()->pixmap().toImage();
    poll();
    // Waiting for the request first shows that loading has begun, so the unchanged logo below is a
    // real placeholder and not a picture nobody asked for.
    ASSERT_TRUE(waitUntil([&] { return pictures.requests(QStringLiteral("/car.png")) == 1; }));
    EXPECT_EQ(logo()->pixmap().toImage(), placeholder);

    pictures.release(QStringLiteral("/car.png"));
    // Comparing the middle pixel alone keeps the check independent of the size and edges the logo
    // gives the picture.
    const auto centre = [&] {
        const QImage shown = logo()->pixmap().toImage();
        return shown.pixelColor(shown.rect().center());
    };
    EXPECT_TRUE(waitUntil([&] { return centre() == QColor(Qt::green); }));

    // Another poll redraws the screen; the request count must stay at 1 and the loaded picture
    // must not fall back to the placeholder.
    manualClock()->advance(VehicleStatePoller::kPollSeconds);
    waitForRepliesHandled();
    EXPECT_EQ(centre(), QColor(Qt::green));
    EXPECT_EQ(pictures.requests(QStringLiteral("/car.png")), 1);
}

using HomeMarqueeTest = HomeFixture;

TEST_F(HomeMarqueeTest, ALongTextRunsAcrossTheStripAndAShortOneBringsTheLabelBack)
{
    // Being a reference, each later assignment to it changes what the server answers at the next
    // poll.
    QJsonObject& state = vehicle(DemoWorld::carImei).state;
    state = with(closedCar(),
        { { "engine", "1" }, { "leftfd", "1" }, { "rightfd", "1" }, { "leftrd", "1" }, { "rightrd", "1" },
            { "trunk", "1" } });
    showHome(DemoWorld::carImei);
    poll();
    // isAnimation() is false while the text runs and true once the plain label is back.
    EXPECT_FALSE(strip()->isAnimation());
    EXPECT_GT(strip()->textFrame().width(), strip()->width());

    // Another long text runs in the same marquee, at its own width.
    state = with(closedCar(),
        { { "engine", "1" }, { "leftfw", "1" }, { "rightfw", "1" }, { "leftrw", "1" }, { "rightrw", "1" },
            { "trunk", "1" }, { "burglar", "0" } });
    manualClock()->advance(5);
    waitForRepliesHandled();
    EXPECT_FALSE(strip()->isAnimation());
    EXPECT_EQ(strip()->text(),
        texts({ "Engine has not stalled", "Left front window open", "Right front window open", "Left rear window open",
            "Right rear window open", "Trunk open", "Disarm" }));
    // The frame takes the full advance of the new text, trailing spaces included. A width kept
    // from the previous text would fail here.
    EXPECT_EQ(strip()->textFrame().width(), QFontMetrics(statusFont()).horizontalAdvance(strip()->text()));
    EXPECT_NE(strip()->textFrame(), strip()->rect());

    // A single short entry fits, so the label returns and its text frame is the strip's own
    // rectangle again.
    state = with(closedCar(), { { "burglar", "0" } });
    manualClock()->advance(5);
    waitForRepliesHandled();
    EXPECT_TRUE(strip()->isAnimation());
    EXPECT_EQ(strip()->textFrame(), strip()->rect());
    EXPECT_EQ(strip()->text(), texts({ "Disarm" }));
}

TEST_F(HomeMarqueeTest, TheBackgroundIsGreyAndStoredWhenNoneWasChosen)
{
    // Removed before home is shown, so bytes found afterwards were written by the screen itself.
    UserDefaults::sharedInstance()->remove(QStringLiteral("backgroundimage"));
    showHome(DemoWorld::carImei);
    const auto stored = UserDefaults::sharedInstance()->bytes(QStringLiteral("backgroundimage"));
    ASSERT_TRUE(stored.has_value());
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(*stored));
    // The stored bytes must decode as an image, and a sample at 50, 50 also requires it to be
    // larger than that in both directions.
    EXPECT_EQ(picture.pixelColor(50, 50), QColor(128, 128, 128));
    ASSERT_NE(m_home->backgroundImage(), nullptr);
}
