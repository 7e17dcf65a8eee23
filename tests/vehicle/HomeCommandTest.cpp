// The home screen's quick commands, password prompt, guards, results, menu and log-out.

#include "HomeFixture.h"

#include "commands/InstructionViewController.h"
#include "devices/AddDeviceViewController.h"
#include "net/MsgWithCodeBase.h"
#include "platform/Localizer.h"
#include "platform/PushClient.h"
#include "platform/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationItem.h"
#include "vehicle/CarView.h"
#include "vehicle/ElecView.h"
#include "widgets/PopOperationView.h"

#include <QJsonObject>
#include <QPushButton>

namespace {

struct Sent
{
    QString method;
    QString first; // "type" or "code"
    QString second; // "val" or "param"
};

} // namespace

class HomeCommandTest : public HomeFixture
{
protected:
    // Taps a panel button and returns the command that reached the server, if any.
    std::optional<Sent> press(int tag)
    {
        const int before = requestCount(QStringLiteral("sendDictate")) + requestCount(QStringLiteral("sendCmd"));
        tap(panelButton(tag));
        if (!waitUntil(
                [&] {
                    return requestCount(QStringLiteral("sendDictate")) + requestCount(QStringLiteral("sendCmd"))
                        > before;
                },
                600))
            return std::nullopt;
        const TrackServer::RecordedRequest last = m_server->requests().constLast();
        const bool car = last.method == QStringLiteral("sendDictate");
        return Sent { last.method, last.params.value(car ? QStringLiteral("type") : QStringLiteral("code")),
            last.params.value(car ? QStringLiteral("val") : QStringLiteral("param")) };
    }

    void setServerSafety(const char* fortified, const char* trunk)
    {
        QJsonObject& settings = m_server->world().settings()[DemoWorld::demoUserId];
        settings.insert("fortified", fortified);
        settings.insert("trunk", trunk);
    }

    void showPolled(const QString& imei)
    {
        showHome(imei);
        poll();
    }
};

struct CommandCase
{
    const char* name;
    bool car;
    int tag;
    const char* oilEle; // other vehicle's relay state
    const char* method;
    const char* first;
    const char* second;
};

void PrintTo(const CommandCase& c, std::ostream* os)
{
    *os << c.name;
}

class HomeCommandTableTest : public HomeCommandTest, public ::testing::WithParamInterface<CommandCase>
{
};

// No password is asked in these cases: the safety settings say "0".
TEST_P(HomeCommandTableTest, SendsTheCommandOfTheButtonForTheKind)
{
    const CommandCase& c = GetParam();
    setServerSafety("0", "0");
    UserDefaults::sharedInstance()->setText(QStringLiteral("fortified"), QStringLiteral("0"));
    UserDefaults::sharedInstance()->setText(QStringLiteral("trunk"), QStringLiteral("0"));
    if (!c.car)
        vehicle(DemoWorld::otherImei).state.insert("oilEleStatus", c.oilEle);
    if (c.car && c.tag == HomeViewController::kCloseTrunkTag)
        vehicle(DemoWorld::carImei).state.insert("trunk", "1");
    showPolled(c.car ? DemoWorld::carImei : DemoWorld::otherImei);
    const std::optional<Sent> sent = press(c.tag);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->method, QString::fromUtf8(c.method));
    EXPECT_EQ(sent->first, QString::fromUtf8(c.first));
    EXPECT_EQ(sent->second, QString::fromUtf8(c.second));
    EXPECT_FALSE(m_home->box());
}

INSTANTIATE_TEST_SUITE_P(Commands, HomeCommandTableTest,
    ::testing::Values(CommandCase { "CarLock", true, 1000, "", "sendDictate", "burglarStatus", "1" },
        CommandCase { "CarUnlock", true, 1001, "", "sendDictate", "burglarStatus", "0" },
        CommandCase { "CarOpenTrunk", true, 1002, "", "sendDictate", "statusTrunk", "1" },
        CommandCase { "CarCloseTrunk", true, 1003, "", "sendDictate", "statusTrunk", "0" },
        CommandCase { "CarFind", true, 1004, "", "sendDictate", "findcar", "0" },
        CommandCase { "OtherLock", false, 1000, "0", "sendCmd", "111#", "1" },
        CommandCase { "OtherUnlock", false, 1001, "0", "sendCmd", "000#", "0" },
        CommandCase { "OtherCutsPowerThatIsOn", false, 1002, "0", "sendCmd", "RELAY,%S#", "1" },
        CommandCase { "OtherRestoresPowerThatIsCut", false, 1002, "1", "sendCmd", "RELAY,%S#", "0" },
        CommandCase { "OtherFind", false, 1004, "0", "sendCmd", "SPKS#", "0" }),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

struct PasswordCase
{
    const char* name;
    bool car;
    int tag;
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
    const bool disarm = c.tag == HomeViewController::kUnlockTag;
    const QString key = disarm ? QStringLiteral("fortified") : QStringLiteral("trunk");
    if (c.car) {
        QJsonObject& settings = m_server->world().settings()[DemoWorld::demoUserId];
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
        ASSERT_FALSE(
            (disarm ? SettingService::sharedInstance()->fortified() : SettingService::sharedInstance()->trunk())
                .has_value());
    }

    const int before = requestCount(QStringLiteral("sendDictate")) + requestCount(QStringLiteral("sendCmd"));
    tap(panelButton(c.tag));
    processPostedEvents();
    if (!c.asks) {
        EXPECT_FALSE(m_home->box());
        EXPECT_TRUE(waitUntil([&] {
            return requestCount(QStringLiteral("sendDictate")) + requestCount(QStringLiteral("sendCmd")) > before;
        }));
        return;
    }
    ASSERT_TRUE(waitUntil([&] { return m_home->box() && m_home->box()->content(); }));
    auto* panel = qobject_cast<AlertCell*>(m_home->box()->content());
    EXPECT_EQ(panel->title()->text(), L(QString::fromUtf8(c.title)));
    settle();
    EXPECT_EQ(requestCount(QStringLiteral("sendDictate")) + requestCount(QStringLiteral("sendCmd")), before);
}

INSTANTIATE_TEST_SUITE_P(Settings, HomePasswordTableTest,
    ::testing::Values(PasswordCase { "CarDisarmOff", true, 1001, QStringLiteral("0"), "0", false, "" },
        PasswordCase { "CarDisarmOn", true, 1001, QStringLiteral("1"), "0", true, "Enter password" },
        PasswordCase { "CarDisarmMissingAsks", true, 1001, std::nullopt, "0", true, "Enter password" },
        PasswordCase { "CarTrunkOn", true, 1002, QStringLiteral("1"), "0", true, "Enter password" },
        PasswordCase { "CarTrunkOff", true, 1002, QStringLiteral("0"), "0", false, "" },
        PasswordCase { "OtherDisarmMissingDoesNotAsk", false, 1001, std::nullopt, "0", false, "" },
        PasswordCase { "OtherDisarmOn", false, 1001, QStringLiteral("1"), "0", true, "Unlock - please input password" },
        PasswordCase { "OtherDisarmNonNumberDoesNotAsk", false, 1001, QStringLiteral("x"), "0", false, "" },
        PasswordCase {
            "OtherRelayCut", false, 1002, QStringLiteral("1"), "0", true, "Off oil power - please input password" },
        PasswordCase { "OtherRelayRestore", false, 1003, QStringLiteral("2"), "1", true,
            "Open oil power - please input password" }),
    [](const ::testing::TestParamInfo<PasswordCase>& info) { return std::string(info.param.name); });

TEST_F(HomeCommandTest, TheRightPasswordSendsTheWaitingCommandAndAWrongOneNothing)
{
    setServerSafety("1", "1");
    showPolled(DemoWorld::carImei);

    tap(panelButton(HomeViewController::kOpenTrunkTag));
    answerPrompt(QStringLiteral("wrong"));
    processPostedEvents();
    EXPECT_EQ(toastText(), L(QStringLiteral("Incorrect password")));
    settle();
    EXPECT_EQ(requestCount(QStringLiteral("sendDictate")), 0);

    // An empty answer keeps the prompt.
    tap(panelButton(HomeViewController::kOpenTrunkTag));
    answerPrompt(QString());
    processPostedEvents();
    ASSERT_TRUE(m_home->box());
    answerPrompt(DemoWorld::demoPassword);
    ASSERT_TRUE(waitUntil([&] { return requestCount(QStringLiteral("sendDictate")) == 1; }));
    const auto sent = m_server->lastRequest(QStringLiteral("sendDictate"));
    EXPECT_EQ(sent->params.value(QStringLiteral("type")), QStringLiteral("statusTrunk"));
    EXPECT_EQ(sent->params.value(QStringLiteral("val")), QStringLiteral("1"));
    EXPECT_EQ(commandResult(), L(QStringLiteral("Command sent successfully")));
    EXPECT_EQ(CarView::imageName(m_home->carView()->down()), QStringLiteral("后备箱_开"));
    EXPECT_FALSE(m_home->openTrunk()->isVisible());
    EXPECT_TRUE(m_home->closeTrunk()->isVisible());

    // Disarming after the password.
    tap(panelButton(HomeViewController::kUnlockTag));
    answerPrompt(DemoWorld::demoPassword);
    ASSERT_TRUE(waitUntil([&] { return requestCount(QStringLiteral("sendDictate")) == 2; }));
    EXPECT_EQ(m_server->lastRequest(QStringLiteral("sendDictate"))->params.value(QStringLiteral("type")),
        QStringLiteral("burglarStatus"));
    EXPECT_EQ(
        m_server->lastRequest(QStringLiteral("sendDictate"))->params.value(QStringLiteral("val")), QStringLiteral("0"));
}

TEST_F(HomeCommandTest, AnOfflineDeviceAndAnOpenDoorStopTheCommand)
{
    vehicle(DemoWorld::carImei).state.insert("leftrw", "1");
    showPolled(DemoWorld::carImei);
    EXPECT_FALSE(press(HomeViewController::kLockTag).has_value());
    EXPECT_EQ(toastText(), L(QStringLiteral("Please close windows and doors before arming")));

    // A value other than 1 does not block arming, though it is drawn open.
    vehicle(DemoWorld::carImei).state.insert("leftrw", "2");
    manualClock()->advance(5);
    settle();
    const auto sent = press(HomeViewController::kLockTag);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->first, QStringLiteral("burglarStatus"));

    vehicle(DemoWorld::carImei).state.insert("onlineStatus", "0");
    manualClock()->advance(5);
    settle();
    ASSERT_EQ(CarListManager::sharedInstance()->onlineStatus(), 0);
    EXPECT_FALSE(press(HomeViewController::kFindTag).has_value());
    EXPECT_EQ(toastText(), QStringLiteral("设备不在线"));
}

TEST_F(HomeCommandTest, OtherVehicleResultsShowTheDevicesRefusalsAndTheBadge)
{
    showPolled(DemoWorld::otherImei);
    ASSERT_FALSE(m_home->elecView()->icon()->isVisible());

    ASSERT_TRUE(press(HomeViewController::kLockTag).has_value());
    EXPECT_EQ(commandResult(), L(QStringLiteral("Command sent successfully")));
    EXPECT_TRUE(m_home->elecView()->icon()->isVisible());

    vehicle(DemoWorld::otherImei).state.insert("autodefence", "1");
    JRHUDManager::sharedInstance()->progressHUD()->hideAnimated(false);
    ASSERT_TRUE(press(HomeViewController::kUnlockTag).has_value());
    EXPECT_EQ(
        commandResult(), L(QStringLiteral("Terminal in automatic arming mode, this instruction is not executed!")));
    EXPECT_TRUE(m_home->elecView()->icon()->isVisible());

    JRHUDManager::sharedInstance()->progressHUD()->hideAnimated(false);
    m_server->forceBody(QStringLiteral("sendCmd"), R"({"code":0,"data":{"cmd":"invalid command!"}})");
    ASSERT_TRUE(press(HomeViewController::kFindTag).has_value());
    EXPECT_EQ(commandResult(), QStringLiteral("无效指令"));

    // The relay's answer is not examined.
    JRHUDManager::sharedInstance()->progressHUD()->hideAnimated(false);
    m_server->forceBody(QStringLiteral("sendCmd"), R"({"code":0,"data":{"cmd":"invalid command!"}})");
    const auto relay = press(HomeViewController::kOpenTrunkTag);
    ASSERT_TRUE(relay.has_value());
    EXPECT_EQ(relay->second, QStringLiteral("1"));
    EXPECT_EQ(commandResult(), L(QStringLiteral("Command sent successfully")));
    EXPECT_EQ(m_home->openTrunk()->backgroundImage().toImage(), Images::named(QStringLiteral("断油断电")).toImage());
    EXPECT_FALSE(m_home->closeTrunk()->isVisible());
}

TEST_F(HomeCommandTest, AServerFailureShowsItsTextAndASessionExpiryClosesTheIndicator)
{
    showPolled(DemoWorld::carImei);
    m_server->forceCode(QStringLiteral("sendDictate"), 12002);
    ASSERT_TRUE(press(HomeViewController::kFindTag).has_value());
    EXPECT_EQ(commandResult(), MsgWithCodeBase::StringWithCode(12002).value_or(QString()));

    JRHUDManager::sharedInstance()->progressHUD()->hideAnimated(false);
    m_server->forceCode(QStringLiteral("sendDictate"), 405);
    ASSERT_TRUE(press(HomeViewController::kFindTag).has_value());
    EXPECT_TRUE(waitUntil([] { return JRHUDManager::sharedInstance()->progressHUD() == nullptr; }));
}

// The class of the screen on top of home, or empty when home is on top; pops it.
QString takePushed(NavigationController* stack, ViewController* home)
{
    processPostedEvents();
    ViewController* top = stack->topViewController();
    if (top == home)
        return QString();
    EXPECT_EQ(stack->depth(), 2);
    const QString name = QString::fromLatin1(top->metaObject()->className());
    stack->popViewControllerAnimated(false);
    processPostedEvents();
    return name;
}

TEST_F(HomeCommandTest, MenuButtonsOpenTheirScreens)
{
    showPolled(DemoWorld::carImei);
    const auto open = [&](int tag) {
        tap(m_home->menuButton(tag));
        return takePushed(m_stack, m_home);
    };
    EXPECT_EQ(open(1), QStringLiteral("DrivingRecordViewController"));
    EXPECT_EQ(open(2), QStringLiteral("CarSettingFenceController"));
    EXPECT_EQ(open(3), QStringLiteral("SOSMessageController"));
    EXPECT_EQ(open(4), QStringLiteral("MessageViewController"));
    EXPECT_EQ(open(5), QStringLiteral("TrackListViewController"));
    EXPECT_EQ(open(6), QStringLiteral("CarTrackLineController"));
}

TEST_F(HomeCommandTest, TheSixthButtonOfAnotherVehicleOpensTheCommandListOfTheCurrentCar)
{
    showPolled(DemoWorld::otherImei);
    tap(m_home->button6());
    processPostedEvents();
    auto* commands = qobject_cast<InstructionViewController*>(m_stack->topViewController());
    ASSERT_NE(commands, nullptr);
    ASSERT_TRUE(commands->car().has_value());
    EXPECT_EQ(commands->car()->imei, DemoWorld::otherImei);
    EXPECT_EQ(commands->car()->vehicleIcon, QStringLiteral("mtc"));
}

TEST_F(HomeCommandTest, PushedScreensShowTheirTitleAndGoBack)
{
    showPolled(DemoWorld::carImei);
    tap(m_home->menuButton(3));
    processPostedEvents();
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
        tap(m_home->start());
        auto* sheet = m_window->findChild<PopOperationView*>();
        EXPECT_NE(sheet, nullptr);
        if (!sheet)
            return QString();
        EXPECT_EQ(sheet->array(), QStringList { L(QStringLiteral("Change the background")) });
        manualClock()->advance(0);
        manualClock()->advance(0.3);
        tap(choice == 0 ? sheet->cancelButton() : sheet->choiceButton(choice));
        manualClock()->advance(0.3);
        manualClock()->advance(1);
        return takePushed(m_stack, m_home);
    };
    EXPECT_EQ(choose(0), QString());
    EXPECT_EQ(choose(1), QStringLiteral("ChooseBackgroundController"));
}

using HomeNoDeviceTest = HomeCommandTest;

TEST_F(HomeNoDeviceTest, EveryButtonOpensTheAddDeviceScreen)
{
    showHome(QString());
    CarListManager::sharedInstance()->setOnlineStatus(0);
    m_home->controlClick(qobject_cast<QAbstractButton*>(m_home->menuButton(1)));
    processPostedEvents();
    auto* addDevice = qobject_cast<AddDeviceViewController*>(m_stack->topViewController());
    ASSERT_NE(addDevice, nullptr);
    EXPECT_TRUE(addDevice->isFirst());
    EXPECT_TRUE(addDevice->isFirstAdd());
    EXPECT_EQ(m_home->addDeviceView(), nullptr);
    m_stack->popViewControllerAnimated(false);
    processPostedEvents();

    for (int tag = 1; tag <= 6; ++tag) {
        SCOPED_TRACE(tag);
        m_home->clickMenuButton(m_home->menuButton(tag));
        EXPECT_EQ(takePushed(m_stack, m_home), QStringLiteral("AddDeviceViewController"));
    }
    m_home->startClick();
    EXPECT_EQ(m_window->findChild<PopOperationView*>(), nullptr);
    EXPECT_EQ(takePushed(m_stack, m_home), QStringLiteral("AddDeviceViewController"));
}

TEST_F(HomeNoDeviceTest, ThePanelsAddButtonLeavesTheWindowAndOpensAddDevice)
{
    showHome(QString());
    ASSERT_NE(m_home->addDeviceView(), nullptr);
    tap(m_home->addDeviceView()->addButton());
    processPostedEvents();
    EXPECT_EQ(m_home->addDeviceView(), nullptr);
    EXPECT_NE(qobject_cast<AddDeviceViewController*>(m_stack->topViewController()), nullptr);
}

TEST_F(HomeNoDeviceTest, LogOutAsksFirstThenForgetsThePasswordAndTheTags)
{
    showHome(QString());
    PushClient::sharedInstance()->setTags({ DemoWorld::carImei });
    tap(m_home->addDeviceView()->logoutButton());
    ASSERT_NE(AlertView::current(), nullptr);
    EXPECT_EQ(AlertView::current()->title(), L(QStringLiteral("Are you sure to exit?")));
    AlertView::current()->clickButtonAtIndex(0);
    processPostedEvents();
    EXPECT_NE(m_home->addDeviceView(), nullptr);
    EXPECT_TRUE(SecureStore::sharedInstance()->text(QStringLiteral("password")).has_value());

    tap(m_home->addDeviceView()->logoutButton());
    ASSERT_NE(AlertView::current(), nullptr);
    AlertView::current()->clickButtonAtIndex(1);
    processPostedEvents();
    EXPECT_EQ(m_home->addDeviceView(), nullptr);
    EXPECT_FALSE(SecureStore::sharedInstance()->text(QStringLiteral("password")).has_value());
    EXPECT_EQ(PushClient::sharedInstance()->tags(), QSet<QString>());
}
