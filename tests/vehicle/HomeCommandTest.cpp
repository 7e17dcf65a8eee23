// The home screen's quick commands, password prompt, guards, results, menu and log-out.

#include "HomeFixture.h"

#include "commands/InstructionViewController.h"
#include "commands/SafeSettingController.h"
#include "devices/AddDeviceViewController.h"
#include "net/MsgWithCodeBase.h"
#include "platform/HttpClient.h"
#include "platform/Localizer.h"
#include "platform/PushClient.h"
#include "platform/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationItem.h"
#include "vehicle/CarView.h"
#include "vehicle/ElecView.h"
#include "widgets/PopOperationView.h"
#include "widgets/ToggleButton.h"
#include "widgets/ToggleView.h"

#include <QJsonObject>
#include <QPushButton>

namespace {

// Drives the home screen through its buttons and checks what reaches the test server, what the
// user is shown and which screen is pushed. A test writes vehicle state and safety settings into
// the server's world, shows home so that the client loads them, and then taps. Cars send
// "sendDictate" and other vehicles "sendCmd"; press() reduces either request to one record, so a
// single table covers both kinds. Further tests follow the password prompt, saves on the safety
// screen, refused commands, the menu and an account without a device.
struct Sent
{
    QString method;
    QString first; // "type" or "code"
    QString second; // "val" or "param"
};

} // namespace

// The helpers that set state change the server's world alone. The client learns of it at its next
// load or poll, so they have to run before home is shown or before the clock is moved on.
class HomeCommandTest : public HomeFixture
{
protected:
    // Taps a panel quarter and returns the command that reached the server, if any.
    std::optional<Sent> press(QuickCommand command)
    {
        // Counting before the tap tells a command that was stopped from one that was sent. Without
        // it, a blocked tap would return the request of an earlier command.
        const int before = commandCount();
        tapCommand(command);
        waitForRepliesHandled();
        if (commandCount() == before)
            return std::nullopt;
        // This takes the newest request of whatever method, so the command must be the last thing
        // sent when the replies have been handled.
        const TrackServer::RecordedRequest last = m_server->requests().constLast();
        // The two kinds name their parameters differently: "type" and "val" for a car, "code" and
        // "param" for another vehicle.
        const bool car = last.method == QStringLiteral("sendDictate");
        return Sent { last.method, last.params.value(car ? QStringLiteral("type") : QStringLiteral("code")),
            last.params.value(car ? QStringLiteral("val") : QStringLiteral("param")) };
    }

    void setServerSafety(const char* fortified, const char* trunk)
    {
        // A reference into the world, so the inserts below change what the server answers from
        // then on.
        QJsonObject& settings = m_server->world().settings()[DemoWorld::demoUserId];
        settings.insert("fortified", fortified);
        settings.insert("trunk", trunk);
    }

    void showPolled(const QString& imei)
    {
        showHome(imei);
        poll();
    }

    // Home shows the car with its trunk shut and the server's safety settings, then the safety screen
    // is pushed over it with its switches at their loaded positions.
    SafeSettingController* openSafetyOverTheCar(const char* fortified, const char* trunk)
    {
        setServerSafety(fortified, trunk);
        // This "trunk" is the lid's state on the vehicle, where "0" is shut. The "trunk" written
        // by setServerSafety() is the setting that decides whether opening asks for a password.
        vehicle(DemoWorld::carImei).state.insert("trunk", "0");
        showPolled(DemoWorld::carImei);
        CarListManager::sharedInstance()->setIsCar(true);
        auto* safety = new SafeSettingController;
        m_stack->pushViewController(safety, false);
        processPostedEvents();
        manualClock()->advance(0.1); // the knobs slide to their loaded positions
        return safety;
    }

    // Back on home once the toast "Saved" has gone, the trunk quarter tapped.
    void leaveTheSafetyScreenAndOpenTheTrunk()
    {
        m_stack->popViewControllerAnimated(false);
        processPostedEvents();
        manualClock()->advance(2);
        // The tap is not followed by a wait, because the callers expect a prompt and wait for it
        // themselves.
        tapCommand(QuickCommand::OpenTrunk);
    }
};

// One button on one kind of vehicle and the request it must produce. oilEle is read for other
// vehicles alone, so the car rows leave it empty.
struct CommandCase
{
    const char* name;
    bool car;
    QuickCommand command;
    const char* oilEle; // other vehicle's relay state
    const char* method;
    const char* first;
    const char* second;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const CommandCase& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds the parameter to a fixture that is already a test class; TestWithParam
// would bring in a second test base.
class HomeCommandTableTest : public HomeCommandTest, public ::testing::WithParamInterface<CommandCase>
{
};

// No password is asked in these cases: the safety settings say "0".
TEST_P(HomeCommandTableTest, SendsTheCommandOfTheButtonForTheKind)
{
    const CommandCase& c = GetParam();
    // Both stores are set because a car takes these settings from the server and another vehicle
    // takes them from the user defaults.
    setServerSafety("0", "0");
    UserDefaults::sharedInstance()->setText(QStringLiteral("fortified"), QStringLiteral("0"));
    UserDefaults::sharedInstance()->setText(QStringLiteral("trunk"), QStringLiteral("0"));
    if (!c.car)
        vehicle(DemoWorld::otherImei).state.insert("oilEleStatus", c.oilEle);
    // A shut trunk offers opening, not closing, so the lid has to be open before the poll for this
    // button to apply.
    if (c.car && c.command == QuickCommand::CloseTrunk)
        vehicle(DemoWorld::carImei).state.insert("trunk", "1");
    showPolled(c.car ? DemoWorld::carImei : DemoWorld::otherImei);
    const std::optional<Sent> sent = press(c.command);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->method, QString::fromUtf8(c.method));
    EXPECT_EQ(sent->first, QString::fromUtf8(c.first));
    EXPECT_EQ(sent->second, QString::fromUtf8(c.second));
    // With both settings at "0" the command must go straight out, without a prompt left on the
    // screen.
    EXPECT_EQ(prompt(), nullptr);
}

// For another vehicle the trunk button works the relay, and the value sent is the opposite of the
// reported state: "0" means power is on, so the button sends "1" to cut it, and "1" leads to "0".
// The code "RELAY,%S#" goes out with its placeholder unfilled, since the value travels in "param".
INSTANTIATE_TEST_SUITE_P(Commands, HomeCommandTableTest,
    ::testing::Values(CommandCase { "CarLock", true, QuickCommand::Lock, "", "sendDictate", "burglarStatus", "1" },
        CommandCase { "CarUnlock", true, QuickCommand::Unlock, "", "sendDictate", "burglarStatus", "0" },
        CommandCase { "CarOpenTrunk", true, QuickCommand::OpenTrunk, "", "sendDictate", "statusTrunk", "1" },
        CommandCase { "CarCloseTrunk", true, QuickCommand::CloseTrunk, "", "sendDictate", "statusTrunk", "0" },
        CommandCase { "CarFind", true, QuickCommand::Find, "", "sendDictate", "findcar", "0" },
        CommandCase { "OtherLock", false, QuickCommand::Lock, "0", "sendCmd", "111#", "1" },
        CommandCase { "OtherUnlock", false, QuickCommand::Unlock, "0", "sendCmd", "000#", "0" },
        CommandCase { "OtherCutsPowerThatIsOn", false, QuickCommand::OpenTrunk, "0", "sendCmd", "RELAY,%S#", "1" },
        CommandCase { "OtherRestoresPowerThatIsCut", false, QuickCommand::OpenTrunk, "1", "sendCmd", "RELAY,%S#", "0" },
        CommandCase { "OtherFind", false, QuickCommand::Find, "0", "sendCmd", "SPKS#", "0" }),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// A row describes one of two outcomes. With asks set, a prompt with this title must appear;
// otherwise the command must be sent, and the title stays empty because it is not compared.
struct PasswordCase
{
    const char* name;
    bool car;
    QuickCommand command;
    std::optional<QString> setting; // server setting (car) or user default (other); absent: missing
    const char* oilEle;
    bool asks;
    const char* title;
};

void PrintTo(const PasswordCase& c, std::ostream* os)
{
    *os << c.name;
}

class HomePasswordTableTest : public HomeCommandTest, public ::testing::WithParamInterface<PasswordCase>
{
};

TEST_P(HomePasswordTableTest, AsksForThePasswordWhenTheSafetySettingSaysSo)
{
    const PasswordCase& c = GetParam();
    const bool disarm = c.command == QuickCommand::Unlock;
    // The same key names are used in the server's settings and in the user defaults, so one key
    // serves both branches below.
    const QString key = disarm ? QStringLiteral("fortified") : QStringLiteral("trunk");
    if (c.car) {
        QJsonObject& settings = m_server->world().settings()[DemoWorld::demoUserId];
        // An absent setting is first inserted as empty text and then removed, so the server's
        // answer lacks the key altogether. Empty text would be a different case.
        settings.insert(key, c.setting.value_or(QString()));
        if (!c.setting)
            settings.remove(key);
    } else if (c.setting) {
        UserDefaults::sharedInstance()->setText(key, *c.setting);
    }
    if (!c.car)
        vehicle(DemoWorld::otherImei).state.insert("oilEleStatus", c.oilEle);
    showPolled(c.car ? DemoWorld::carImei : DemoWorld::otherImei);
    if (c.car && !c.setting) {
        // Confirms that the client holds no value at all, so that the row really tests an absent
        // setting.
        ASSERT_FALSE(
            (disarm ? SettingService::sharedInstance()->fortified() : SettingService::sharedInstance()->trunk())
                .has_value());
    }

    const int before = commandCount();
    tapCommand(c.command);
    processPostedEvents();
    waitForRepliesHandled();
    if (!c.asks) {
        EXPECT_EQ(prompt(), nullptr);
        // Without a prompt the tap alone must have sent the command.
        EXPECT_GT(commandCount(), before);
        return;
    }
    ASSERT_NE(prompt(), nullptr);
    auto* panel = qobject_cast<AlertCell*>(prompt()->content());
    EXPECT_EQ(panel->title()->text(), L(QString::fromUtf8(c.title)));
    // While the prompt is open, nothing may have gone to the server.
    EXPECT_EQ(commandCount(), before);
}

// The kinds treat an absent setting in opposite ways: a car asks for the password, another vehicle
// does not. For other vehicles the text is read as a number, so "2" asks just as "1" does, while
// "x" does not.
INSTANTIATE_TEST_SUITE_P(Settings, HomePasswordTableTest,
    ::testing::Values(PasswordCase { "CarDisarmOff", true, QuickCommand::Unlock, QStringLiteral("0"), "0", false, "" },
        PasswordCase { "CarDisarmOn", true, QuickCommand::Unlock, QStringLiteral("1"), "0", true, "Enter password" },
        PasswordCase { "CarDisarmMissingAsks", true, QuickCommand::Unlock, std::nullopt, "0", true, "Enter password" },
        PasswordCase { "CarTrunkOn", true, QuickCommand::OpenTrunk, QStringLiteral("1"), "0", true, "Enter password" },
        PasswordCase { "CarTrunkOff", true, QuickCommand::OpenTrunk, QStringLiteral("0"), "0", false, "" },
        PasswordCase { "OtherDisarmMissingDoesNotAsk", false, QuickCommand::Unlock, std::nullopt, "0", false, "" },
        PasswordCase { "OtherDisarmOn", false, QuickCommand::Unlock, QStringLiteral("1"), "0", true,
            "Unlock - please input password" },
        PasswordCase {
            "OtherDisarmNonNumberDoesNotAsk", false, QuickCommand::Unlock, QStringLiteral("x"), "0", false, "" },
        PasswordCase { "OtherRelayCut", false, QuickCommand::OpenTrunk, QStringLiteral("1"), "0", true,
            "Off oil power - please input password" },
        PasswordCase { "OtherRelayRestore", false, QuickCommand::CloseTrunk, QStringLiteral("2"), "1", true,
            "Open oil power - please input password" }),
    [](const ::testing::TestParamInfo<PasswordCase>& info) { return std::string(info.param.name); });

TEST_F(HomeCommandTest, TheRightPasswordSendsTheWaitingCommandAndAWrongOneNothing)
{
    // Both settings are on, so opening the trunk and disarming each have to pass the prompt.
    setServerSafety("1", "1");
    showPolled(DemoWorld::carImei);

    tapCommand(QuickCommand::OpenTrunk);
    answerPrompt(QStringLiteral("wrong"));
    processPostedEvents();
    EXPECT_EQ(toastText(), L(QStringLiteral("Incorrect password")));
    waitForRepliesHandled();
    // The check comes after waiting for replies, so a command sent in spite of the wrong password
    // would have been counted.
    EXPECT_EQ(requestCount(QStringLiteral("sendDictate")), 0);

    // An empty answer keeps the prompt.
    tapCommand(QuickCommand::OpenTrunk);
    answerPrompt(QString());
    processPostedEvents();
    ASSERT_NE(prompt(), nullptr);
    answerPrompt(DemoWorld::demoPassword);
    waitForRepliesHandled();
    // A count of exactly one shows that neither the wrong nor the empty answer left a command
    // behind to be sent later.
    ASSERT_EQ(requestCount(QStringLiteral("sendDictate")), 1);
    const auto sent = m_server->lastRequest(QStringLiteral("sendDictate"));
    EXPECT_EQ(sent->params.value(QStringLiteral("type")), QStringLiteral("statusTrunk"));
    EXPECT_EQ(sent->params.value(QStringLiteral("val")), QStringLiteral("1"));
    EXPECT_EQ(indicatorResult(), L(QStringLiteral("Command sent successfully")));
    // Success shows on home as well: the car is drawn with its trunk open, and the panel offers
    // closing in place of opening.
    EXPECT_EQ(CarView::imageName(carView()->down()), QStringLiteral("后备箱_开"));
    EXPECT_FALSE(panel()->isOffered(QuickCommand::OpenTrunk));
    EXPECT_TRUE(panel()->isOffered(QuickCommand::CloseTrunk));

    // Disarming after the password.
    tapCommand(QuickCommand::Unlock);
    answerPrompt(DemoWorld::demoPassword);
    waitForRepliesHandled();
    ASSERT_EQ(requestCount(QStringLiteral("sendDictate")), 2);
    EXPECT_EQ(m_server->lastRequest(QStringLiteral("sendDictate"))->params.value(QStringLiteral("type")),
        QStringLiteral("burglarStatus"));
    EXPECT_EQ(
        m_server->lastRequest(QStringLiteral("sendDictate"))->params.value(QStringLiteral("val")), QStringLiteral("0"));
}

// "Saved" on the safety screen is what the commands then do, also when the reload after the save fails.
TEST_F(HomeCommandTest, ATrunkPasswordSavedIsAskedForWhenTheReloadAfterTheSaveFails)
{
    SafeSettingController* safety = openSafetyOverTheCar("0", "0");
    // Index 1 is the trunk's switch. It has to start at 0, because the click below toggles it and
    // must end at on.
    ASSERT_EQ(safety->switchArray().value(1)->selectedButton(), 0);
    QTest::mouseClick(safety->switchArray().value(1)->toggleButton(), Qt::LeftButton);
    manualClock()->advance(0.1);
    // The save goes through and just the reload gets a 500, so the client has to take the new
    // value from the save itself. If it relied on the reload, it would keep "0" and open the trunk
    // unasked.
    m_server->forceHttpStatus(QStringLiteral("getConfigure"), 500);
    // The settings were already loaded before this point, so the wait looks for one request more
    // than this count.
    const int reloads = requestCount(QStringLiteral("getConfigure"));
    qobject_cast<QAbstractButton*>(safety->navigationItem()->rightItem())->click();
    ASSERT_TRUE(waitUntil([&] { return requestCount(QStringLiteral("getConfigure")) > reloads; }));
    waitForRepliesHandled();
    leaveTheSafetyScreenAndOpenTheTrunk();
    ASSERT_TRUE(waitUntil([&] { return prompt() != nullptr; }));
    // The prompt must hold the command back; the count reaches 1 after the password is given.
    EXPECT_EQ(requestCount(QStringLiteral("sendDictate")), 0);
    answerPrompt(DemoWorld::demoPassword);
    waitForRepliesHandled();
    ASSERT_EQ(requestCount(QStringLiteral("sendDictate")), 1);
    EXPECT_EQ(m_server->lastRequest(QStringLiteral("sendDictate"))->params.value(QStringLiteral("type")),
        QStringLiteral("statusTrunk"));
}

// Trunk password off (its answer held), then on ("Saved"), then the first answer: the server and the
// client are on the second save, so the trunk command asks for the password.
TEST_F(HomeCommandTest, TheTrunkPasswordSavedLastIsAskedForWhenAnEarlierSavesAnswerComesLast)
{
    SafeSettingController* safety = openSafetyOverTheCar("0", "1");
    ToggleView* trunk = safety->switchArray().value(1);
    auto* done = qobject_cast<QAbstractButton*>(safety->navigationItem()->rightItem());
    ASSERT_EQ(trunk->selectedButton(), 1);
    // The hold takes the first save, while the second is answered normally. That is how "Saved"
    // can appear with the first still outstanding.
    m_server->forceHold(QStringLiteral("editConfigure"));
    // The expected position also numbers the request: the first pass switches to 0 and waits for
    // save 1, the second switches to 1 and waits for save 2.
    for (int expected : { 0, 1 }) {
        QTest::mouseClick(trunk->toggleButton(), Qt::LeftButton);
        manualClock()->advance(0.1);
        ASSERT_EQ(trunk->selectedButton(), expected);
        done->click();
        ASSERT_TRUE(waitForRequest(QStringLiteral("editConfigure"), expected + 1));
    }
    ASSERT_TRUE(waitUntil([] { return toastText() == L(QStringLiteral("Saved")); }));
    // The one call still pending is the held first save. Going on before the second save's reload
    // has answered would let that reload be caught by the next hold.
    ASSERT_TRUE(waitUntil([] { return HttpClient::pendingCount() == 1; })) << "the reload after the save answered";
    m_server->forceHold(QStringLiteral("getConfigure")); // the reload after the first save does not come
    ASSERT_EQ(m_server->releaseHeld(QStringLiteral("editConfigure")), 1);
    // A held reload proves that the client has handled the late answer, so the checks below run
    // after it and not before.
    ASSERT_TRUE(waitUntil([&] { return m_server->heldCount() == 1; }));
    processPostedEvents();
    ASSERT_EQ(m_server->world().settings()[DemoWorld::demoUserId].value("trunk").toString(), QStringLiteral("1"));
    // The late answer belongs to the save that turned the password off. It must not overwrite the
    // "1" of the newer save.
    EXPECT_EQ(SettingService::sharedInstance()->trunk(), QStringLiteral("1"));
    leaveTheSafetyScreenAndOpenTheTrunk();
    ASSERT_TRUE(waitUntil([&] { return prompt() != nullptr; }));
    EXPECT_EQ(requestCount(QStringLiteral("sendDictate")), 0);
    // Lets the held reload finish, so that no request is left waiting when the test ends.
    m_server->releaseHeld();
}

TEST_F(HomeCommandTest, AnOfflineDeviceAndAnOpenDoorStopTheCommand)
{
    // A value of "1" counts as open and stops arming: press() returns nothing and the toast gives
    // the reason.
    vehicle(DemoWorld::carImei).state.insert("leftrw", "1");
    showPolled(DemoWorld::carImei);
    EXPECT_FALSE(press(QuickCommand::Lock).has_value());
    EXPECT_EQ(toastText(), L(QStringLiteral("Please close windows and doors before arming")));

    // A value other than 1 does not block arming, though it is drawn open.
    vehicle(DemoWorld::carImei).state.insert("leftrw", "2");
    // Five seconds on the manual clock bring the next poll, which carries the changed state to the
    // client.
    manualClock()->advance(5);
    waitForRepliesHandled();
    const auto sent = press(QuickCommand::Lock);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->first, QStringLiteral("burglarStatus"));

    vehicle(DemoWorld::carImei).state.insert("onlineStatus", "0");
    manualClock()->advance(5);
    waitForRepliesHandled();
    // The client must already know that the device is offline; otherwise the press below would be
    // tested against the old status.
    ASSERT_EQ(CarListManager::sharedInstance()->onlineStatus(), 0);
    // Finding the car goes through here although the door state is still "2", so the refusal comes
    // from the offline status.
    EXPECT_FALSE(press(QuickCommand::Find).has_value());
    EXPECT_EQ(toastText(), QStringLiteral("设备不在线"));
}

TEST_F(HomeCommandTest, OtherVehicleResultsShowTheDevicesRefusalsAndTheBadge)
{
    showPolled(DemoWorld::otherImei);
    // The badge starts hidden, so its appearance after the lock command is due to that command.
    ASSERT_FALSE(elecView()->icon()->isVisible());

    ASSERT_TRUE(press(QuickCommand::Lock).has_value());
    EXPECT_EQ(indicatorResult(), L(QStringLiteral("Command sent successfully")));
    EXPECT_TRUE(elecView()->icon()->isVisible());

    // In automatic arming mode the unlock request is still sent, but the answer refuses it. The
    // badge therefore has to stay visible.
    vehicle(DemoWorld::otherImei).state.insert("autodefence", "1");
    // The previous result is closed first, so the text read afterwards belongs to the new command.
    JRHUDManager::sharedInstance()->progressHUD()->hideAnimated(false);
    ASSERT_TRUE(press(QuickCommand::Unlock).has_value());
    EXPECT_EQ(
        indicatorResult(), L(QStringLiteral("Terminal in automatic arming mode, this instruction is not executed!")));
    EXPECT_TRUE(elecView()->icon()->isVisible());

    JRHUDManager::sharedInstance()->progressHUD()->hideAnimated(false);
    // The reply's code is 0, so the request itself succeeded. The refusal is in the "cmd" text,
    // which has to be examined separately.
    m_server->forceBody(QStringLiteral("sendCmd"), R"({"code":0,"data":{"cmd":"invalid command!"}})");
    ASSERT_TRUE(press(QuickCommand::Find).has_value());
    EXPECT_EQ(indicatorResult(), QStringLiteral("无效指令"));

    // The relay's answer is not examined.
    JRHUDManager::sharedInstance()->progressHUD()->hideAnimated(false);
    // The same refusal text as for the find command, yet here it must be reported as success.
    m_server->forceBody(QStringLiteral("sendCmd"), R"({"code":0,"data":{"cmd":"invalid command!"}})");
    const auto relay = press(QuickCommand::OpenTrunk);
    ASSERT_TRUE(relay.has_value());
    EXPECT_EQ(relay->second, QStringLiteral("1"));
    EXPECT_EQ(indicatorResult(), L(QStringLiteral("Command sent successfully")));
    // For this vehicle the same button shows the relay's new state by its picture, and no close
    // button takes its place as it does for a car.
    EXPECT_EQ(panel()->imageName(QuickCommand::OpenTrunk), QStringLiteral("断油断电"));
    EXPECT_FALSE(panel()->isOffered(QuickCommand::CloseTrunk));
}

TEST_F(HomeCommandTest, AServerFailureShowsItsTextAndASessionExpiryClosesTheIndicator)
{
    showPolled(DemoWorld::carImei);
    // An ordinary failure keeps the indicator open and shows the text that MsgWithCodeBase holds
    // for the code.
    m_server->forceCode(QStringLiteral("sendDictate"), 12002);
    ASSERT_TRUE(press(QuickCommand::Find).has_value());
    EXPECT_EQ(indicatorResult(), MsgWithCodeBase::StringWithCode(12002).value_or(QString()));

    JRHUDManager::sharedInstance()->progressHUD()->hideAnimated(false);
    // Code 405 ends the session, so no result text is expected: the indicator has to disappear.
    m_server->forceCode(QStringLiteral("sendDictate"), 405);
    ASSERT_TRUE(press(QuickCommand::Find).has_value());
    EXPECT_TRUE(waitUntil([] { return JRHUDManager::sharedInstance()->progressHUD() == nullptr; }));
}

// The class of the screen on top of home, or empty when home is on top; pops it.
QString takePushed(NavigationController* stack, ViewController* home)
{
    processPostedEvents();
    ViewController* top = stack->topViewController();
    if (top == home)
        return QString();
    // Home plus one screen makes two; a tap that pushed its screen twice would show up here.
    EXPECT_EQ(stack->depth(), 2);
    const QString name = QString::fromLatin1(top->metaObject()->className());
    stack->popViewControllerAnimated(false);
    processPostedEvents();
    return name;
}

TEST_F(HomeCommandTest, MenuButtonsOpenTheirScreens)
{
    showPolled(DemoWorld::carImei);
    // takePushed() pops the screen again, so the next tap starts from home.
    const auto open = [&](HomeMenuItem item) {
        tapMenu(item);
        return takePushed(m_stack, m_home);
    };
    EXPECT_EQ(open(HomeMenuItem::DrivingRecord), QStringLiteral("DrivingRecordViewController"));
    EXPECT_EQ(open(HomeMenuItem::Fence), QStringLiteral("CarSettingFenceController"));
    EXPECT_EQ(open(HomeMenuItem::Alerts), QStringLiteral("SOSMessageController"));
    EXPECT_EQ(open(HomeMenuItem::Messages), QStringLiteral("MessageViewController"));
    EXPECT_EQ(open(HomeMenuItem::TrackList), QStringLiteral("TrackListViewController"));
    // For a car the sixth button leads to the track line; for another vehicle the same button
    // opens the command list.
    EXPECT_EQ(open(HomeMenuItem::TrackLineOrCommands), QStringLiteral("CarTrackLineController"));
}

TEST_F(HomeCommandTest, TheSixthButtonOfAnotherVehicleOpensTheCommandListOfTheCurrentCar)
{
    showPolled(DemoWorld::otherImei);
    EXPECT_EQ(columnOf(HomeMenuItem::TrackLineOrCommands)->imageName(HomeMenuItem::TrackLineOrCommands),
        QStringLiteral("指令下发_1"));
    tapMenu(HomeMenuItem::TrackLineOrCommands);
    processPostedEvents();
    auto* commands = qobject_cast<InstructionViewController*>(m_stack->topViewController());
    ASSERT_NE(commands, nullptr);
    // The command list is given the current vehicle when it is opened, and its imei must be that
    // of the vehicle shown on home.
    ASSERT_TRUE(commands->car().has_value());
    EXPECT_EQ(commands->car()->imei, DemoWorld::otherImei);
    EXPECT_EQ(commands->car()->vehicleIcon, QStringLiteral("mtc"));
}

TEST_F(HomeCommandTest, PushedScreensShowTheirTitleAndGoBack)
{
    showPolled(DemoWorld::carImei);
    tapMenu(HomeMenuItem::Alerts);
    processPostedEvents();
    // Title and back button are reached through the base class, so the test does not depend on the
    // alert screen's own type.
    auto* alerts = qobject_cast<FCBaseController*>(m_stack->topViewController());
    ASSERT_NE(alerts, nullptr);
    EXPECT_EQ(alerts->titleLabel()->text(), L(QStringLiteral("Alert notification")));
    auto* back = qobject_cast<QAbstractButton*>(alerts->navigationItem()->leftItem());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text(), L(QStringLiteral("Back")));
    tap(back);
    processPostedEvents();
    EXPECT_EQ(m_stack->topViewController(), m_home);
}

TEST_F(HomeCommandTest, SwitchOpensTheVehicleList)
{
    showPolled(DemoWorld::carImei);
    auto* item = qobject_cast<QAbstractButton*>(m_home->navigationItem()->rightItem());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), L(QStringLiteral("Switch")));
    tap(item);
    EXPECT_EQ(takePushed(m_stack, m_home), QStringLiteral("TotalCarListController"));
}

TEST_F(HomeCommandTest, TheLogoOffersToChangeTheBackground)
{
    showPolled(DemoWorld::carImei);
    // Taps the logo and answers the sheet with the choice (0: "Cancel").
    const auto choose = [&](int choice) {
        tap(logo());
        auto* sheet = m_window->findChild<PopOperationView*>();
        // ASSERT_NE cannot be used in a lambda that returns a value, so the check is followed by
        // an explicit return before the pointer is used.
        EXPECT_NE(sheet, nullptr);
        if (!sheet)
            return QString();
        EXPECT_EQ(sheet->array(), QStringList { L(QStringLiteral("Change the background")) });
        // The sheet moves on the manual clock: what is due at once runs first, then 0.3 seconds
        // pass before a button is tapped.
        manualClock()->advance(0);
        manualClock()->advance(0.3);
        tap(choice == 0 ? sheet->cancelButton() : sheet->choiceButton(choice));
        manualClock()->advance(0.3);
        manualClock()->advance(1);
        return takePushed(m_stack, m_home);
    };
    // Cancelling must leave home on top, which takePushed() reports as an empty name.
    EXPECT_EQ(choose(0), QString());
    EXPECT_EQ(choose(1), QStringLiteral("ChooseBackgroundController"));
}

using HomeNoDeviceTest = HomeCommandTest;

TEST_F(HomeNoDeviceTest, EveryButtonOpensTheAddDeviceScreen)
{
    // An empty imei stands for an account without a device.
    showHome(QString());
    // The status is offline on purpose: the check for a device has to come before the online
    // check, or the lock button would stop there instead of opening the add screen.
    CarListManager::sharedInstance()->setOnlineStatus(0);
    m_home->controlClick(QuickCommand::Lock);
    processPostedEvents();
    auto* addDevice = qobject_cast<AddDeviceViewController*>(m_stack->topViewController());
    ASSERT_NE(addDevice, nullptr);
    EXPECT_TRUE(addDevice->isFirst());
    EXPECT_TRUE(addDevice->isFirstAdd());
    // The panel for the account without a device has to be gone while the add screen is shown.
    EXPECT_EQ(noDeviceView(), nullptr);
    m_stack->popViewControllerAnimated(false);
    processPostedEvents();

    for (HomeMenuItem item : { HomeMenuItem::DrivingRecord, HomeMenuItem::Fence, HomeMenuItem::Alerts,
             HomeMenuItem::Messages, HomeMenuItem::TrackList, HomeMenuItem::TrackLineOrCommands }) {
        SCOPED_TRACE(int(item));
        m_home->clickMenuButton(item);
        EXPECT_EQ(takePushed(m_stack, m_home), QStringLiteral("AddDeviceViewController"));
    }
    m_home->startClick();
    // The sheet that offers a new background must not open here; the add screen comes in its
    // place.
    EXPECT_EQ(m_window->findChild<PopOperationView*>(), nullptr);
    EXPECT_EQ(takePushed(m_stack, m_home), QStringLiteral("AddDeviceViewController"));
}

TEST_F(HomeNoDeviceTest, ThePanelsAddButtonLeavesTheWindowAndOpensAddDevice)
{
    showHome(QString());
    ASSERT_NE(noDeviceView(), nullptr);
    tap(noDeviceView()->addButton());
    processPostedEvents();
    EXPECT_EQ(noDeviceView(), nullptr);
    EXPECT_NE(qobject_cast<AddDeviceViewController*>(m_stack->topViewController()), nullptr);
}

TEST_F(HomeNoDeviceTest, LogOutAsksFirstThenForgetsThePasswordAndTheTags)
{
    showHome(QString());
    PushClient::sharedInstance()->setTags({ DemoWorld::carImei });
    tap(noDeviceView()->logoutButton());
    ASSERT_NE(AlertView::current(), nullptr);
    EXPECT_EQ(AlertView::current()->title(), L(QStringLiteral("Are you sure to exit?")));
    // Button 0 declines: the panel stays and the stored password is kept.
    AlertView::current()->clickButtonAtIndex(0);
    processPostedEvents();
    EXPECT_NE(noDeviceView(), nullptr);
    EXPECT_TRUE(SecureStore::sharedInstance()->text(QStringLiteral("password")).has_value());

    tap(noDeviceView()->logoutButton());
    ASSERT_NE(AlertView::current(), nullptr);
    // Button 1 confirms. The panel goes, the password is removed from the secure store, and the
    // push tags are emptied, so the tag set above no longer applies.
    AlertView::current()->clickButtonAtIndex(1);
    processPostedEvents();
    EXPECT_EQ(noDeviceView(), nullptr);
    EXPECT_FALSE(SecureStore::sharedInstance()->text(QStringLiteral("password")).has_value());
    EXPECT_EQ(PushClient::sharedInstance()->tags(), QSet<QString>());
}
