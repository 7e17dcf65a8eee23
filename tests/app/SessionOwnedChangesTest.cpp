// A change the user asked of the server outlives the screen that asked for it: left before the reply,
// the save still reaches the server and the client's own state and the screen opened again follow
// it. A busy indicator ends with its call, however the call ends.

#include "support/CarScreenFixture.h"

#include "account/UserInformationViewController.h"
#include "app/StorePresenter.h"
#include "alerts/MessageViewController.h"
#include "alerts/SOSMessageController.h"
#include "alerts/SOSSettingController.h"
#include "commands/SafeSettingController.h"
#include "commands/SafetyRules.h"
#include "devices/EditCarViewController.h"
#include "devices/InputIMEIViewController.h"
#include "net/ApiRequest.h"
#include "platform/HttpClient.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/FittingLabel.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextField.h"
#include "support/HudTexts.h"
#include "screenbase/FCBaseController.h"
#include "store/SettingService.h"
#include "vehicle/FenceWarningViewController.h"
#include "vehicle/TrackListViewController.h"
#include "widgets/ToggleButton.h"
#include "widgets/ToggleView.h"

#include <QJsonObject>
#include <QPushButton>

namespace {

class SessionOwnedChangesTest : public CarScreenFixture
{
public:
    QString serverSetting(const QString& key)
    {
        return world().settings()[DemoWorld::demoUserId].value(key).toString();
    }
    DemoWorld& demoWorld() { return world(); }

protected:
    void SetUp() override
    {
        // From the demo world as a fresh process has it: a test run whole finds what others saved.
        startTrackServer()->world() = DemoWorld();
        CarScreenFixture::SetUp();
        bool ended = false;
        SettingService::sharedInstance()->refreshSettingSuccess(
            qApp, [&] { ended = true; }, [&] { ended = true; });
        ASSERT_TRUE(waitUntil([&] { return ended; }));
        show(m_root = new FCBaseController);
        m_server->clearRequests();
    }

    // The screen pushed over the root, loaded and settled.
    template <typename Screen> Screen* open(Screen* screen)
    {
        m_stack->pushViewController(screen, false);
        processPostedEvents();
        waitForRepliesHandled();
        manualClock()->advance(0.1); // switches slide to their loaded positions
        return screen;
    }

    // The screen goes (Back, or its stack released) before the event loop turns again: a call it
    // owned would not even leave.
    void leave(QPointer<ViewController> screen)
    {
        m_stack->popToRootViewControllerAnimated(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(screen.isNull());
    }

    FCBaseController* m_root = nullptr;
};

// The user moves a switch.
template <typename Screen> void move(Screen* screen, ToggleView* toggle, bool on)
{
    toggle->setSelectedButton(on ? 1 : 0);
    if (on)
        screen->selectRightButton(toggle);
    else
        screen->selectLeftButton(toggle);
}

void tapSave(ViewController* screen)
{
    qobject_cast<QAbstractButton*>(screen->navigationItem()->rightItem())->click();
}

QString onOff(ToggleView* toggle)
{
    return toggle->selectedButton() == 1 ? QStringLiteral("1") : QStringLiteral("0");
}

// The form editing the current car, as the vehicle list opens it.
EditCarViewController* editForm()
{
    auto* form = new EditCarViewController;
    form->setCar(*CarListManager::sharedInstance()->currentCar());
    return form;
}

struct SaveCase
{
    const char* name;
    QString method;
    std::function<ViewController*()> make;
    // Makes the change on the opened screen and saves it; the value the server should then hold.
    std::function<QString(ViewController*)> change;
    // What the server, the client's own state (none for a change the client keeps no state of) and
    // the screen opened again hold.
    std::function<QString(SessionOwnedChangesTest*)> server;
    std::function<std::optional<QString>()> client;
    std::function<QString(ViewController*)> shown;
    // The reload that follows the save, if any, and the key under which the screen opened again
    // sends the value on its Done (empty where there is no such Done).
    QString reload;
    QString resentKey;
    // Sets the server's state up before the screen opens; may be empty.
    std::function<void(DemoWorld&)> prepare;
};

void PrintTo(const SaveCase& c, std::ostream* out)
{
    *out << c.name;
}

} // namespace

class SaveLeftBeforeReply : public SessionOwnedChangesTest, public ::testing::WithParamInterface<SaveCase>
{
protected:
    QString serverValue() { return GetParam().server(this); }
};

// The save's answer is held until the screen has gone: the call must still be out then.
TEST_P(SaveLeftBeforeReply, TheServerTheClientAndTheScreenOpenedAgainAgree)
{
    const SaveCase& c = GetParam();
    if (c.prepare)
        c.prepare(demoWorld());
    ViewController* screen = open(c.make());
    m_server->forceHold(c.method);
    const QString wanted = c.change(screen);
    ASSERT_NE(serverValue(), wanted) << "the change must change something";
    leave(screen);

    ASSERT_TRUE(waitUntil([&] { return m_server->heldCount() == 1; }));
    EXPECT_EQ(HttpClient::pendingCount(), 1) << "the save outlives its screen";
    m_server->releaseHeld();
    waitForRepliesHandled();
    EXPECT_EQ(serverValue(), wanted);
    if (c.client) {
        EXPECT_EQ(c.client(), wanted);
    }
    EXPECT_EQ(c.shown(open(c.make())), wanted);
}

// "Saved" means the client does and shows what was saved, also when the reload after the save
// fails: the screen opened again shows it, and its Done sends it again.
using SaveWithFailingReload = SaveLeftBeforeReply;

TEST_P(SaveWithFailingReload, TheClientHoldsTheSave)
{
    const SaveCase& c = GetParam();
    if (c.prepare)
        c.prepare(demoWorld());
    ViewController* screen = open(c.make());
    if (!c.reload.isEmpty())
        m_server->forceHttpStatus(c.reload, 500);
    const QString wanted = c.change(screen);
    ASSERT_NE(c.client(), wanted) << "the change must change something";
    leave(screen);

    ASSERT_TRUE(waitForRequest(c.method));
    waitForRepliesHandled();
    if (!c.reload.isEmpty()) {
        ASSERT_GE(requestCount(c.reload), 1) << "the reload was made, and failed";
    }
    EXPECT_EQ(c.client(), wanted);
    ViewController* again = open(c.make());
    EXPECT_EQ(c.shown(again), wanted);
    if (c.resentKey.isEmpty())
        return;
    m_server->clearRequests();
    tapSave(again);
    ASSERT_TRUE(waitForRequest(c.method));
    EXPECT_EQ(m_server->lastRequest(c.method)->params.value(c.resentKey), wanted);
}

std::vector<SaveCase> saveCases()
{
    return {
        SaveCase { "NotificationSound", QStringLiteral("editConfigure"), [] { return new SOSSettingController; },
            [](ViewController* s) {
                auto* screen = static_cast<SOSSettingController*>(s);
                move(screen, screen->soundSwitch(), false);
                tapSave(screen);
                return QStringLiteral("0");
            },
            [](SessionOwnedChangesTest* t) { return t->serverSetting(QStringLiteral("sound")); },
            [] { return SettingService::sharedInstance()->sound(); },
            [](ViewController* s) { return onOff(static_cast<SOSSettingController*>(s)->soundSwitch()); },
            QStringLiteral("getConfigure"), QStringLiteral("sound"), {} },
        SaveCase { "SafetyFortified", QStringLiteral("editConfigure"),
            [] {
                CarListManager::sharedInstance()->setIsCar(true);
                return new SafeSettingController;
            },
            [](ViewController* s) {
                ToggleView* toggle = static_cast<SafeSettingController*>(s)->switchArray().value(0);
                QTest::mouseClick(toggle->toggleButton(), Qt::LeftButton);
                manualClock()->advance(0.1);
                tapSave(s);
                return SafetyRules::savedValue(toggle->selectedButton());
            },
            [](SessionOwnedChangesTest* t) { return t->serverSetting(QStringLiteral("fortified")); },
            [] { return SettingService::sharedInstance()->fortified(); },
            [](ViewController* s) {
                return SafetyRules::savedValue(
                    static_cast<SafeSettingController*>(s)->switchArray().value(0)->selectedButton());
            },
            QStringLiteral("getConfigure"), QStringLiteral("fortified"), {} },
        SaveCase { "AccountName", QStringLiteral("editUser"), [] { return new UserInformationViewController; },
            [](ViewController* s) {
                static_cast<UserInformationViewController*>(s)->ChengeYesFeedView(QStringLiteral("Renamed"));
                return QStringLiteral("Renamed");
            },
            [](SessionOwnedChangesTest* t) { return t->demoWorld().user(DemoWorld::demoUserId)->name; },
            []() -> std::optional<QString> { return TSystemConfig::sharedInstance()->user()->name; },
            [](ViewController* s) { return static_cast<UserInformationViewController*>(s)->user()->text(); }, {}, {},
            {} },
        SaveCase { "FenceAlarmSwitch", QStringLiteral("enabledGeozone"), [] { return new FenceWarningViewController; },
            [](ViewController* s) {
                auto* screen = static_cast<FenceWarningViewController*>(s);
                const bool on = screen->fenceSwitch()->selectedButton() != 1;
                move(screen, screen->fenceSwitch(), on);
                return on ? QStringLiteral("1") : QStringLiteral("0");
            },
            [](SessionOwnedChangesTest* t) {
                return t->demoWorld().vehicle(DemoWorld::carImei)->fenceAlarm ? QStringLiteral("1")
                                                                              : QStringLiteral("0");
            },
            {}, [](ViewController* s) { return onOff(static_cast<FenceWarningViewController*>(s)->fenceSwitch()); }, {},
            {},
            // Switched on from off: a screen that did not load the server's state would show it off.
            [](DemoWorld& world) { world.vehicle(DemoWorld::carImei)->fenceAlarm = false; } },
        SaveCase { "VehicleName", QStringLiteral("setCarEdit"), [] { return editForm(); },
            [](ViewController* s) {
                auto* form = static_cast<EditCarViewController*>(s);
                form->nameField()->setText(QStringLiteral("Renamed car"));
                form->nextBtn()->click();
                return QStringLiteral("Renamed car");
            },
            [](SessionOwnedChangesTest* t) { return t->demoWorld().vehicle(DemoWorld::carImei)->deviceName; },
            [] { return CarListManager::sharedInstance()->currentCar()->deviceName; },
            [](ViewController* s) { return static_cast<EditCarViewController*>(s)->nameField()->text(); },
            QStringLiteral("getCarList"), {}, {} },
    };
}

// The saves of which the client keeps some state.
std::vector<SaveCase> savesTheClientHolds()
{
    std::vector<SaveCase> held;
    for (const SaveCase& c : saveCases()) {
        if (c.client)
            held.push_back(c);
    }
    return held;
}

// The saves followed by a reload.
std::vector<SaveCase> savesWithAReload()
{
    std::vector<SaveCase> reloaded;
    for (const SaveCase& c : savesTheClientHolds()) {
        if (!c.reload.isEmpty())
            reloaded.push_back(c);
    }
    return reloaded;
}

std::string saveCaseName(const ::testing::TestParamInfo<SaveCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Saves, SaveLeftBeforeReply, ::testing::ValuesIn(saveCases()), saveCaseName);
INSTANTIATE_TEST_SUITE_P(Saves, SaveWithFailingReload, ::testing::ValuesIn(savesTheClientHolds()), saveCaseName);

namespace {

// Two saves of one screen, the first one's answer held until the second has been answered.
struct LastSaveCase
{
    const char* name;
    QString method;
    std::function<ViewController*()> make;
    // Makes the screen show value and saves.
    std::function<void(ViewController*, const QString& value)> save;
    QString first;
    QString second;
    std::function<std::optional<QString>()> client;
    std::function<QString(ViewController*)> shown;
    // The reload after a save.
    QString reload;
};

void PrintTo(const LastSaveCase& c, std::ostream* out)
{
    *out << c.name;
}

// Taps a switch over to value ("0" or "1") and taps the screen's Done.
template <typename Screen> void saveSwitch(ViewController* s, ToggleView* (*toggle)(Screen*), const QString& value)
{
    ToggleView* knob = toggle(static_cast<Screen*>(s));
    if (onOff(knob) != value)
        QTest::mouseClick(knob->toggleButton(), Qt::LeftButton);
    manualClock()->advance(0.1);
    ASSERT_EQ(onOff(knob), value);
    tapSave(s);
}

std::vector<LastSaveCase> lastSaveCases()
{
    const auto trunkSwitch = [](SafeSettingController* s) { return s->switchArray().value(1); };
    const auto soundSwitch = [](SOSSettingController* s) { return s->soundSwitch(); };
    return {
        { "TrunkPassword", QStringLiteral("editConfigure"),
            [] {
                CarListManager::sharedInstance()->setIsCar(true);
                return new SafeSettingController;
            },
            [trunkSwitch](ViewController* s, const QString& value) {
                saveSwitch<SafeSettingController>(s, trunkSwitch, value);
            },
            QStringLiteral("0"), QStringLiteral("1"), [] { return SettingService::sharedInstance()->trunk(); },
            [trunkSwitch](ViewController* s) {
                return SafetyRules::savedValue(trunkSwitch(static_cast<SafeSettingController*>(s))->selectedButton());
            },
            QStringLiteral("getConfigure") },
        { "NotificationSound", QStringLiteral("editConfigure"), [] { return new SOSSettingController; },
            [soundSwitch](ViewController* s, const QString& value) {
                saveSwitch<SOSSettingController>(s, soundSwitch, value);
            },
            QStringLiteral("0"), QStringLiteral("1"), [] { return SettingService::sharedInstance()->sound(); },
            [soundSwitch](ViewController* s) { return onOff(soundSwitch(static_cast<SOSSettingController*>(s))); },
            QStringLiteral("getConfigure") },
        { "VehicleName", QStringLiteral("setCarEdit"), [] { return editForm(); },
            [](ViewController* s, const QString& value) {
                auto* form = static_cast<EditCarViewController*>(s);
                form->nameField()->setText(value);
                form->nextBtn()->click();
            },
            QStringLiteral("First name"), QStringLiteral("Second name"),
            [] { return CarListManager::sharedInstance()->currentCar()->deviceName; },
            [](ViewController* s) { return static_cast<EditCarViewController*>(s)->nameField()->text(); },
            QStringLiteral("getCarList") },
    };
}

} // namespace

class TwoSavesOutOfOrder : public SessionOwnedChangesTest, public ::testing::WithParamInterface<LastSaveCase>
{
};

// The first save's answer comes last: the client stays on the second, what the server holds, also
// while the reload after the first save is out (it may fail).
TEST_P(TwoSavesOutOfOrder, TheLastSaveWins)
{
    const LastSaveCase& c = GetParam();
    ViewController* screen = open(c.make());
    m_server->forceHold(c.method);
    c.save(screen, c.first);
    ASSERT_TRUE(waitUntil([&] { return m_server->heldCount() == 1; }));
    leave(screen); // a form that is saving takes no second save

    ViewController* again = c.make(); // opened as open() does, but with the first answer still out
    m_stack->pushViewController(again, false);
    processPostedEvents();
    manualClock()->advance(0.1);
    c.save(again, c.second);
    ASSERT_TRUE(waitUntil([&] { return c.client() == c.second; })) << "the second save is answered and taken";
    ASSERT_TRUE(waitUntil([] { return HttpClient::pendingCount() == 1; })) << "its reload answered";
    m_server->forceHold(c.reload);
    m_server->releaseHeld(c.method);
    ASSERT_TRUE(waitUntil([&] { return m_server->heldCount() == 1 && requestCount(c.reload) == 2; }));
    processPostedEvents();
    EXPECT_EQ(c.client(), c.second) << "taken from the first save";
    m_server->releaseHeld(c.reload);
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(c.client(), c.second);
    m_stack->popToRootViewControllerAnimated(false);
    EXPECT_EQ(c.shown(open(c.make())), c.second);
}

INSTANTIATE_TEST_SUITE_P(Saves, TwoSavesOutOfOrder, ::testing::ValuesIn(lastSaveCases()),
    [](const ::testing::TestParamInfo<LastSaveCase>& info) { return std::string(info.param.name); });

namespace {

// How the reload after a save fails.
enum class ReloadEnd { Fails, TimesOut };

} // namespace

class ReloadAfterASaveFails : public SessionOwnedChangesTest,
                              public ::testing::WithParamInterface<std::tuple<SaveCase, ReloadEnd>>
{
protected:
    StorePresenter m_presenter; // the shell's report of a failed reload
};

// The save's own result is what the user is told: the reload's failure shows no text over "Saved",
// nor over whatever is up when it times out.
TEST_P(ReloadAfterASaveFails, ShowsNothing)
{
    const auto& [c, end] = GetParam();
    ViewController* screen = open(c.make());
    if (end == ReloadEnd::Fails)
        m_server->forceHttpStatus(c.reload, 500);
    else
        m_server->forceHold(c.reload);
    const int reloads = requestCount(c.reload);
    c.change(screen);
    ASSERT_TRUE(waitUntil([&] { return requestCount(c.reload) > reloads; }));
    if (end == ReloadEnd::TimesOut) {
        manualClock()->advance(HttpClient::RequestTimeoutSeconds + 1);
        EXPECT_EQ(m_server->releaseHeld(c.reload), 1);
    }
    ASSERT_TRUE(waitForReplies());
    processPostedEvents();
    const std::optional<QString> shown = toastText();
    EXPECT_TRUE(!shown || *shown == L(QStringLiteral("Saved"))) << qPrintable(shown.value_or(QString()));
}

INSTANTIATE_TEST_SUITE_P(Saves, ReloadAfterASaveFails,
    ::testing::Combine(
        ::testing::ValuesIn(savesWithAReload()), ::testing::Values(ReloadEnd::Fails, ReloadEnd::TimesOut)),
    [](const ::testing::TestParamInfo<std::tuple<SaveCase, ReloadEnd>>& info) {
        return std::string(std::get<0>(info.param).name)
            + (std::get<1>(info.param) == ReloadEnd::Fails ? "_Fails" : "_TimesOut");
    });

namespace {

// How a call under a busy indicator ends.
enum class End { Answered, Failed, ExpiredItself, ExpiredElsewhere, OwnerReleased };

struct IndicatorCase
{
    const char* name;
    QString method;
    std::function<ViewController*()> make;
    // Starts the call under the indicator on the opened screen (a list starts its own on opening).
    std::function<void(ViewController*)> start;
    // A change the session owns also ends with the session, whoever met the expiry.
    bool sessionOwned;
    // The call starts on a tap, which the screen takes again once the indicator has gone (a list
    // asks on opening).
    bool tapped;
};

void PrintTo(const IndicatorCase& c, std::ostream* out)
{
    *out << c.name;
}

} // namespace

std::vector<IndicatorCase> indicatorCases()
{
    const auto noTap = [](ViewController*) {};
    return {
        { "AccountName", QStringLiteral("editUser"), [] { return new UserInformationViewController; },
            [](ViewController* s) {
                static_cast<UserInformationViewController*>(s)->ChengeYesFeedView(QStringLiteral("Renamed"));
            },
            true, true },
        { "DeviceCheck", QStringLiteral("validateDevice"),
            [] {
                auto* screen = new InputIMEIViewController;
                screen->setIsFirst(true);
                return screen;
            },
            [](ViewController* s) {
                auto* screen = static_cast<InputIMEIViewController*>(s);
                screen->ImeiField()->setText(DemoWorld::spareCarImei);
                screen->nextBtn()->click();
            },
            false, true },
        { "AlertList", QStringLiteral("getAlertInfo"), [] { return new SOSMessageController; }, noTap, false, false },
        { "MessageList", QStringLiteral("getMessageInfo"), [] { return new MessageViewController; }, noTap, false,
            false },
        { "TripList", QStringLiteral("segmentPage"), [] { return new TrackListViewController; }, noTap, false, false },
    };
}

std::string indicatorCaseName(const ::testing::TestParamInfo<std::tuple<IndicatorCase, End>>& info)
{
    static const char* const ends[] = { "Answered", "Failed", "ExpiredItself", "ExpiredElsewhere", "OwnerReleased" };
    return std::string(std::get<0>(info.param).name) + "_" + ends[int(std::get<1>(info.param))];
}

class IndicatorEnds : public SessionOwnedChangesTest,
                      public ::testing::WithParamInterface<std::tuple<IndicatorCase, End>>
{
protected:
    bool covered() const { return indicatorCoversCentre(m_window.get()); }

    // Another call of the session meets the expiry.
    void expireElsewhere()
    {
        m_server->forceCode(QStringLiteral("getCarList"), 405);
        ApiRequest::doGetCarList(qApp, DemoWorld::demoUserId, {}, {});
        ASSERT_TRUE(waitForRequest(QStringLiteral("getCarList")));
    }
};

TEST_P(IndicatorEnds, TheIndicatorGoesAndTheScreenUnderItTakesTaps)
{
    const auto& [c, end] = GetParam();
    if (end == End::Failed)
        m_server->forceHttpStatus(c.method, 500);
    if (end == End::ExpiredItself)
        m_server->forceCode(c.method, 405);
    if (end != End::Answered)
        m_server->forceHold(c.method); // the indicator is seen spinning first
    m_stack->pushViewController(c.make(), false);
    QPointer<ViewController> screen = m_stack->topViewController();
    c.start(screen);
    processPostedEvents();
    manualClock()->advance(0.5); // the indicator fades in
    ASSERT_TRUE(covered()) << "the indicator spins over the screen";

    ASSERT_TRUE(waitForRequest(c.method));
    if (end == End::ExpiredElsewhere)
        expireElsewhere();
    if (end == End::OwnerReleased) {
        // Its stack stays, covering the whole window: the indicator on it goes with the call's hold
        // alone, before any reply.
        leave(screen);
        processPostedEvents();
        EXPECT_FALSE(covered()) << "the indicator outlived its owner";
    }
    m_server->releaseHeld(c.method);
    ASSERT_TRUE(waitForReplies());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    manualClock()->advance(3); // a result stands for a second
    processPostedEvents();
    EXPECT_FALSE(covered());
    if (end == End::OwnerReleased || !c.tapped)
        return;
    m_server->clearRequests();
    c.start(screen);
    EXPECT_TRUE(waitForRequest(c.method));
}

// Every way a call can end, but an expiry met elsewhere for a screen's own load: that ends with its
// own reply.
std::vector<std::tuple<IndicatorCase, End>> indicatorEnds()
{
    std::vector<std::tuple<IndicatorCase, End>> ends;
    for (const IndicatorCase& c : indicatorCases()) {
        for (End end : { End::Answered, End::Failed, End::ExpiredItself, End::ExpiredElsewhere, End::OwnerReleased }) {
            if (end != End::ExpiredElsewhere || c.sessionOwned)
                ends.emplace_back(c, end);
        }
    }
    return ends;
}

INSTANTIATE_TEST_SUITE_P(Screens, IndicatorEnds, ::testing::ValuesIn(indicatorEnds()), indicatorCaseName);
