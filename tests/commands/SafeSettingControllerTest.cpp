// The safety setting: a car's switches come from and go to the server, another vehicle's live in
// the user defaults only.

#include "CommandsFixture.h"

#include "commands/SafeSettingController.h"
#include "net/MsgWithCodeBase.h"
#include "net/NotificationNames.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableViewCell.h"
#include "store/SettingService.h"
#include "widgets/ToggleButton.h"
#include "widgets/ToggleView.h"

#include <QJsonObject>

// Each test puts its values in place first, on the demo server or in the user defaults, and only
// then opens the screen. A value placed on the server has to be fetched by loadSettings() before
// open() for a car to show it. The helpers that use ASSERT return void, as gtest requires, and a
// failed ASSERT leaves the helper only, not the test that called it.
class SafeSettingTest : public CommandsFixture
{
protected:
    // A reference into the server's own world, so an insert changes what the next getConfigure
    // answers; the app keeps its old values until it loads again.
    QJsonObject& serverSettings() { return m_server->world().settings()[DemoWorld::demoUserId]; }

    void loadSettings()
    {
        // Success and failure set the same flag, so the wait ends with either; what was loaded is
        // shown by the checks of the calling test. The callbacks hold this local by reference, so
        // the wait also keeps it alive for them.
        bool ended = false;
        SettingService::sharedInstance()->refreshSettingSuccess(
            qApp, [&] { ended = true; }, [&] { ended = true; });
        ASSERT_TRUE(waitUntil([&] { return ended; }));
    }

    // The screen pushed over a root, for a car or another vehicle.
    void open(bool car)
    {
        // Set before the screen is built, so the controller finds the right kind of vehicle from
        // its constructor on.
        CarListManager::sharedInstance()->setIsCar(car);
        // Only the first open() of a test shows a root; later ones push a fresh screen on the same
        // stack, which lets one test open the screen several times.
        if (!m_stack)
            show(m_root = new ViewController);
        m_screen = new SafeSettingController;
        m_stack->pushViewController(m_screen, false);
        processPostedEvents();
        manualClock()->advance(0.1); // the knobs slide to their loaded positions
    }

    // The first entry is the disarm switch (fortified), the second the trunk or oil-power switch;
    // { 1, 0 } means the first is on and the second off.
    QList<int> positions() const
    {
        QList<int> result;
        for (ToggleView* toggle : m_screen->switchArray())
            result.append(toggle->selectedButton());
        return result;
    }

    void save()
    {
        // The cast gives null when the item is missing or is no button, so the ASSERT stops the
        // helper before the tap.
        auto* item = qobject_cast<QAbstractButton*>(m_screen->navigationItem()->rightItem());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), L(QStringLiteral("Compete")));
        tap(item);
    }

    // A request sent after everything the screen sent has been answered.
    void roundTrip()
    {
        // Called before a check that a request count has not risen. Without it the count could be
        // read while an unwanted request was still on its way, and the test would pass too early.
        bool ended = false;
        ApiRequest::doGetCarList(
            qApp, DemoWorld::demoUserId, [&](const CarPackage&) { ended = true; },
            [&](const ApiFailure&) { ended = true; });
        ASSERT_TRUE(waitUntil([&] { return ended; }));
    }

    // A tap on the switch's knob; the knob then slides to the other end.
    static void flip(ToggleView* toggle)
    {
        QTest::mouseClick(toggle->toggleButton(), Qt::LeftButton);
        manualClock()->advance(0.1);
    }

    // An absent key gives an empty optional, which equals no string, so a comparison with a text
    // also proves that the key is there.
    static std::optional<QString> stored(const QString& key) { return UserDefaults::sharedInstance()->text(key); }

    // These turn null when their object is destroyed, so a popped screen leaves no dangling
    // pointer behind.
    QPointer<ViewController> m_root;
    QPointer<SafeSettingController> m_screen;
};

TEST_F(SafeSettingTest, ACarsSwitchesShowTheServersSettings)
{
    // The third case holds values that are neither 0 nor 1 and shows that the two switches fall
    // back differently: fortified "2" reads as on, while trunk "x" reads as off.
    const struct
    {
        const char* fortified;
        const char* trunk;
        QList<int> positions;
    } cases[] = {
        { "1", "0", { 1, 0 } },
        { "0", "1", { 0, 1 } },
        { "2", "x", { 1, 0 } },
    };
    for (const auto& c : cases) {
        serverSettings().insert("fortified", c.fortified);
        serverSettings().insert("trunk", c.trunk);
        loadSettings();
        open(true);
        EXPECT_EQ(positions(), c.positions) << c.fortified << c.trunk;
        // Takes this case's screen away, so the next one is built anew from the settings loaded
        // for it.
        m_stack->popViewControllerAnimated(false);
    }
}

// The first switch asks before disarming: its row names the command, not the home screen's state.
TEST_F(SafeSettingTest, TheFirstRowNamesTheCommandItGuards)
{
    for (const auto& [language, title, state] :
        { std::tuple { "zh-Hans-CN", "撤防", "已撤防" }, std::tuple { "en-US", "Disarm", "Disarmed" } }) {
        // The language is changed before open(), so the row is built with texts of that language.
        Localizer::sharedInstance()->setLanguage(QString::fromLatin1(language));
        open(true);
        TableViewCell* cell = m_screen->tableView()->cellForRow(IndexPath { 0, 0 });
        ASSERT_NE(cell, nullptr) << language;
        EXPECT_EQ(cell->textLabel()->text(), QString::fromUtf8(title)) << language;
        // The row's text and the plain "Disarm" key must stay apart: in English the row reads
        // "Disarm" while the key gives "Disarmed". Using that key for the row would fail the check
        // above.
        EXPECT_EQ(L(QStringLiteral("Disarm")), QString::fromUtf8(state)) << language;
        m_stack->popViewControllerAnimated(false);
    }
}

TEST_F(SafeSettingTest, TheRowsAreNamedByTheKindOfVehicle)
{
    open(true);
    EXPECT_EQ(m_screen->titleLabel()->text(), L(QStringLiteral("Instruction password")));
    EXPECT_EQ(m_screen->dateArray(), QStringList({ L(QStringLiteral("Disarm command")), L(QStringLiteral("Trunk")) }));
    TableViewCell* cell = m_screen->tableView()->cellForRow(IndexPath { 0, 1 });
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->textLabel()->text(), L(QStringLiteral("Trunk")));
    EXPECT_EQ(cell->accessoryView(), m_screen->switch2());
    // Tags run one ahead of the row: the switch in row 1 carries tag 2.
    EXPECT_EQ(ViewController::tag(m_screen->switch2()), 2);
    m_stack->popViewControllerAnimated(false);

    open(false);
    EXPECT_EQ(m_screen->dateArray(),
        QStringList({ L(QStringLiteral("Disarm command")), L(QStringLiteral("Off oil power")) }));
    QLabel* note = m_screen->promptLable();
    // The note keeps 20 points free on either side, so a screen 375 wide leaves it 335.
    const int width = int(DeviceEnv::sharedInstance()->mainScreenSize().width()) - 40;
    EXPECT_EQ(note->geometry().topLeft(), QPoint(20, 94));
    EXPECT_EQ(note->width(), width);
    // The label must be at least as tall as its wrapped text needs at this width, or the last
    // lines would be cut off in longer translations.
    EXPECT_GE(note->height(), note->heightForWidth(width));
    EXPECT_GE(note->y(), m_screen->tableView()->rectForRow(IndexPath { 0, 1 }).bottom());
}

TEST_F(SafeSettingTest, SavingACarSendsBothSwitchesAndRefreshesTheSettings)
{
    serverSettings().insert("fortified", "1");
    serverSettings().insert("trunk", "1");
    loadSettings();
    open(true);
    flip(m_screen->switch2()); // the trunk no longer asks
    ASSERT_EQ(positions(), QList<int>({ 1, 0 }));
    // Loading has already sent getConfigure, so the count is taken before saving; only one more
    // than this proves a refresh caused by the save.
    const int refreshes = requestCount(QStringLiteral("getConfigure"));
    save();
    ASSERT_TRUE(waitForRequest(QStringLiteral("editConfigure")));
    const TrackServer::RecordedRequest request = *m_server->lastRequest(QStringLiteral("editConfigure"));
    EXPECT_EQ(request.params.value(QStringLiteral("userId")), DemoWorld::demoUserId);
    EXPECT_EQ(request.params.value(QStringLiteral("id")), SettingService::sharedInstance()->id());
    // The untouched switch is sent along with the flipped one, so the request carries the full
    // state.
    EXPECT_EQ(request.params.value(QStringLiteral("fortified")), QStringLiteral("1"));
    EXPECT_EQ(request.params.value(QStringLiteral("trunk")), QStringLiteral("0"));
    ASSERT_TRUE(waitUntil([&] { return toastText().has_value(); }));
    EXPECT_EQ(toastText(), L(QStringLiteral("Saved")));
    ASSERT_TRUE(waitForRequest(QStringLiteral("getConfigure"), refreshes + 1));
    // The request reaching the server does not mean its answer has been handled, so the test waits
    // for the service to hold the new value before it reads the user defaults.
    ASSERT_TRUE(waitUntil([] { return SettingService::sharedInstance()->trunk() == QStringLiteral("0"); }));
    EXPECT_EQ(stored(QStringLiteral("trunk")), QStringLiteral("0"));
    EXPECT_EQ(m_stack->topViewController(), m_screen);
}

TEST_F(SafeSettingTest, ACarsSaveThatTheServerDoesNotConfirmIsReported)
{
    loadSettings();
    // An answer with code 0 still counts as failed when its data is "0" or absent; both give the
    // general text. A refusal with a code of its own shows that code's message instead.
    const struct
    {
        const char* name;
        std::function<void()> answer;
        QString toast;
    } cases[] = {
        { "zero", [this] { m_server->forceBody("editConfigure", R"({"code":0,"data":"0"})"); },
            L(QStringLiteral("Save failed")) },
        { "no data", [this] { m_server->forceBody("editConfigure", R"({"code":0})"); },
            L(QStringLiteral("Save failed")) },
        { "refused", [this] { m_server->forceCode("editConfigure", 8002); },
            MsgWithCodeBase::StringWithCode(8002).value_or(QString()) },
    };
    open(true);
    const QList<int> before = positions();
    for (const auto& c : cases) {
        c.answer();
        const int sent = requestCount(QStringLiteral("editConfigure"));
        const int refreshes = requestCount(QStringLiteral("getConfigure"));
        save();
        ASSERT_TRUE(waitForRequest(QStringLiteral("editConfigure"), sent + 1)) << c.name;
        ASSERT_TRUE(waitUntil([&] { return toastText() == c.toast; })) << c.name;
        // Gives a wrongly sent refresh time to arrive before the count is compared.
        roundTrip();
        EXPECT_EQ(requestCount(QStringLiteral("getConfigure")), refreshes) << c.name;
        EXPECT_EQ(positions(), before) << c.name;
        // The first two cases expect the same words, so the clock moves on to let one toast go
        // before the next is awaited; a leftover would satisfy the wait at once.
        manualClock()->advance(3);
    }
}

TEST_F(SafeSettingTest, ASessionExpiryOnSaveShowsNothing)
{
    bool expired = false;
    // Observed before the save, so the notification cannot be missed.
    NotificationCenter::sharedInstance()->observe(
        NotificationNames::sessionOut, &m_owner, [&](const QVariant&) { expired = true; });
    loadSettings();
    open(true);
    m_server->forceCode(QStringLiteral("editConfigure"), 405);
    save();
    ASSERT_TRUE(waitUntil([&] { return expired; }));
    // Lets work queued behind the notification run first; a toast raised there would otherwise
    // escape the check below.
    processPostedEvents();
    EXPECT_FALSE(toastText().has_value());
}

TEST_F(SafeSettingTest, AnotherVehicleKeepsItsSwitchesInTheUserDefaultsOnly)
{
    // The stored "2" reads as on and the missing trunk as off, hence { 1, 0 }. Saving writes the
    // positions, not the old texts, so fortified ends as "1" though its switch was not touched.
    UserDefaults::sharedInstance()->setText(QStringLiteral("fortified"), QStringLiteral("2"));
    UserDefaults::sharedInstance()->remove(QStringLiteral("trunk"));
    open(false);
    EXPECT_EQ(positions(), QList<int>({ 1, 0 }));
    flip(m_screen->switch2());
    const int sent = requestCount(QStringLiteral("editConfigure"));
    save();
    // Checked without waiting, since saving to the user defaults needs no answer from the server.
    EXPECT_EQ(toastText(), L(QStringLiteral("Saved")));
    EXPECT_EQ(stored(QStringLiteral("fortified")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("trunk")), QStringLiteral("1"));
    roundTrip();
    EXPECT_EQ(requestCount(QStringLiteral("editConfigure")), sent);
}

TEST_F(SafeSettingTest, BackLeavesWithoutSaving)
{
    UserDefaults::sharedInstance()->setText(QStringLiteral("fortified"), QStringLiteral("0"));
    UserDefaults::sharedInstance()->setText(QStringLiteral("trunk"), QStringLiteral("1"));
    open(false);
    // Moves { 0, 1 } to { 1, 1 }, so an unwanted save on the way out would show up as a stored
    // "1".
    flip(m_screen->switchArray().first());
    ASSERT_EQ(positions(), QList<int>({ 1, 1 }));
    auto* back = qobject_cast<QAbstractButton*>(m_screen->navigationItem()->leftItem());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text(), L(QStringLiteral("Back")));
    tap(back);
    processPostedEvents();
    EXPECT_EQ(m_stack->topViewController(), m_root);
    EXPECT_EQ(stored(QStringLiteral("fortified")), QStringLiteral("0"));
    EXPECT_FALSE(toastText().has_value());

    // A new screen must read the stored pair again and not take over the flip dropped with the old
    // one.
    open(false);
    EXPECT_EQ(positions(), QList<int>({ 0, 1 }));
}
