// The command screen: the parameter rules, and the life of the history record of each send, from
// sending to its outcome, in the database and on the history screen.

#include "CommandsFixture.h"

#include "commands/MessageTableViewCell.h"
#include "commands/NoticeListViewController.h"
#include "commands/ParameterViewController.h"
#include "net/ApiTransport.h"
#include "net/MsgWithCodeBase.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextField.h"
#include "widgets/StringSize.h"

#include <QTest>

namespace {

// param is the rule the tests turn on: "0" and "none" take no input, "1" needs a value, "2" allows
// an empty one. defualtCode is the text the field starts with, and remarks the explanation below
// it. The defaults leave both empty.
CommanListData listed(
    const char* code, const char* name, const char* param, const char* defualtCode = "", const char* remarks = "")
{
    CommanListData command;
    command.code = QString::fromUtf8(code);
    command.codeName = QString::fromUtf8(name);
    command.param = QString::fromUtf8(param);
    command.defualtCode = QString::fromUtf8(defualtCode);
    command.remarks = QString::fromUtf8(remarks);
    return command;
}

} // namespace

// Each test opens a command with open(), taps send() and then reads the outcome in three places:
// the request at the server, the record from history(), and the indicator, alert or stack on the
// screen. finishResult() moves the manual clock past the display of the result; until then the
// alert and the step back have not come.
class ParameterTest : public CommandsFixture
{
protected:
    void SetUp() override
    {
        CommandsFixture::SetUp();
        // An empty controller lies below the command screen, so that a successful send has a
        // screen to go back to.
        show(m_root = new ViewController);
    }

    void open(const CommanListData& command, const QString& imei = DemoWorld::otherImei)
    {
        m_screen = new ParameterViewController;
        // Command and car are set before the push, because the screen builds its title, field and
        // remarks from them.
        m_screen->setComman(command);
        m_screen->setCar(carData(imei));
        m_stack->pushViewController(m_screen, false);
        processPostedEvents();
    }

    // Returns after the tap without waiting for the request or its reply, so a test can look at
    // the state in between or tap again at once.
    void send()
    {
        auto* item = qobject_cast<QAbstractButton*>(m_screen->navigationItem()->rightItem());
        ASSERT_NE(item, nullptr);
        tap(item);
    }

    // Lets the result's follow-up and its closing run.
    static void finishResult() { manualClock()->advance(1.5); }

    // Reads the database and not a screen, newest record first. Static, so that a lambda without
    // captures can call it in waitUntil().
    static QList<SendCmdData> history() { return DataBaseTool::getAllCmd(); }

    // The history screen in place of the command screens, as the side menu would show it.
    NoticeListViewController* showHistory()
    {
        auto* history = new NoticeListViewController;
        // A stack of its own, and m_stack is not pointed at it, so checks on the command screen's
        // stack belong before this call.
        auto* stack = new NavigationController(history, &m_owner);
        m_window->setRootViewController(stack);
        processPostedEvents();
        return history;
    }

    QPointer<ViewController> m_root;
    QPointer<ParameterViewController> m_screen;
};

TEST_F(ParameterTest, TheFieldFollowsTheCommandsParameterRule)
{
    // The starting text does not depend on the rule: "W1" stands in a field that cannot be edited,
    // and the optional parameter starts empty.
    const struct
    {
        CommanListData command;
        const char* placeholder;
        bool editable;
        const char* text;
    } cases[] = {
        { listed("WHERE#", "位置查询", "0"), "不需要指令", false, "" },
        { listed("WHERE#", "位置查询", "none", "W1"), "不需要指令", false, "W1" },
        { listed("TIMER,%S#", "上传间隔", "1", "30"), "输入指令", true, "30" },
        { listed("APN,%S#", "设置APN", "2"), "输入指令", true, "" },
    };
    for (const auto& c : cases) {
        open(c.command);
        TextField* field = m_screen->userNameField();
        EXPECT_EQ(field->placeholderText(), QString::fromUtf8(c.placeholder));
        EXPECT_EQ(field->text(), QString::fromUtf8(c.text));
        // An editable field must be writable and able to take the focus; for the others one of the
        // two is enough to fail this, and the next line asks the same of the mouse.
        EXPECT_EQ(!field->isReadOnly() && field->focusPolicy() != Qt::NoFocus, c.editable);
        EXPECT_EQ(!field->testAttribute(Qt::WA_TransparentForMouseEvents), c.editable);
        EXPECT_EQ(m_screen->titleLabel()->text(), c.command.codeName);
        // Back to the root, so each case opens on the same stack.
        m_stack->popViewControllerAnimated(false);
    }
}

TEST_F(ParameterTest, TheRemarksAreShownWholeUnderTheField)
{
    const QString remarks = QStringLiteral("上传间隔秒数，10-300。设备按此间隔上传位置，间隔越短耗电越多，流量也越大，"
                                           "请根据车辆的使用情况选择合适的间隔。");
    for (const double width : { 375.0, 320.0 }) {
        DeviceEnv::sharedInstance()->setMainScreenSize(QSizeF(width, 667));
        open(listed("TIMER,%S#", "上传间隔", "1", "30", remarks.toUtf8().constData()));
        QLabel* prompt = m_screen->promptLable();
        EXPECT_EQ(prompt->text(), remarks);
        EXPECT_EQ(prompt->geometry().topLeft(), QPoint(20, 80));
        // 20 points are left free on each side: 335 wide on a screen of 375, and 280 on one of
        // 320.
        EXPECT_EQ(prompt->width(), int(width) - 40);
        EXPECT_GE(prompt->height(), prompt->heightForWidth(prompt->width()));
        // The field takes up the change in width alone: 245 at 375 and 190 at 320, with the same
        // corner and height.
        EXPECT_EQ(m_screen->userNameField()->geometry(), QRect(105, 5, int(width) - 130, 44));
        m_stack->popViewControllerAnimated(false);
    }
}

TEST_F(ParameterTest, AnEmptyRequiredParameterIsRefusedAndNothingRecorded)
{
    // Required and without a starting text, so the field is empty when it is sent.
    open(listed("SOS,A,%S#", "SOS号码", "1"));
    send();
    processPostedEvents();
    EXPECT_EQ(toastText(), QStringLiteral("请输入指令"));
    // The refusal comes before anything is begun: no request, no record that would stay at
    // sending, and no indicator.
    EXPECT_EQ(requestCount(QStringLiteral("sendCmd")), 0);
    EXPECT_TRUE(history().isEmpty());
    EXPECT_EQ(JRHUDManager::sharedInstance()->progressHUD(), nullptr);
}

TEST_F(ParameterTest, OptionalAndFixedParametersAreSentAsTheFieldHoldsThem)
{
    const struct
    {
        CommanListData command;
        const char* sent;
    } cases[] = {
        { listed("APN,%S#", "设置APN", "2"), "" },
        { listed("WHERE#", "位置查询", "0", "W1"), "W1" },
        { listed("TIMER,%S#", "上传间隔", "1", "30"), "30" },
    };
    int sends = 0;
    for (const auto& c : cases) {
        open(c.command);
        send();
        // Waits for the request with this number, so that lastRequest() below belongs to this pass
        // and not to the one before.
        ASSERT_TRUE(waitForRequest(QStringLiteral("sendCmd"), ++sends));
        const TrackServer::RecordedRequest request = *m_server->lastRequest(QStringLiteral("sendCmd"));
        EXPECT_EQ(request.params.value(QStringLiteral("code")), c.command.code);
        EXPECT_EQ(request.params.value(QStringLiteral("param")), QString::fromUtf8(c.sent));
        // value() gives an empty text for an absent key too, so the comparison above cannot tell
        // an empty parameter from one left out.
        EXPECT_TRUE(request.params.contains(QStringLiteral("param")));
        ASSERT_EQ(indicatorResult(), L(QStringLiteral("Send success")));
        finishResult();
        // A success opens an alert with the answer; it is closed here so that it does not stand
        // over the next case.
        if (AlertView* alert = AlertView::current())
            alert->clickButtonAtIndex(0);
        manualClock()->advance(1);
    }
}

TEST_F(ParameterTest, ASuccessfulSendGoesFromSendingToSentWithTheDevicesAnswer)
{
    open(listed("TIMER,%S#", "上传间隔", "1", "30"));
    // Holds the reply back, so the record and the indicator can be read while the send is still
    // open.
    m_server->forceDelay(QStringLiteral("sendCmd"), 3000);
    send();
    ASSERT_TRUE(waitForRequest(QStringLiteral("sendCmd")));

    // The record stands as sending before the reply arrives.
    const QString temp = ParameterViewController::getCurrentTimeString();
    // The clock has not moved since the tap, so asking for the time text now gives the same as at
    // the send: year, month, day, hour, minute and second without separators.
    EXPECT_EQ(temp, QStringLiteral("20240115090000"));
    EXPECT_EQ(m_server->lastRequest(QStringLiteral("sendCmd"))->params.value(QStringLiteral("temp")), temp);
    QList<SendCmdData> records = history();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].cmd, QStringLiteral("上传间隔"));
    EXPECT_EQ(records[0].temp, temp);
    // While the send is open msg and why both hold "1"; on success both become "0".
    EXPECT_EQ(records[0].msg, QStringLiteral("1"));
    EXPECT_EQ(records[0].why, QStringLiteral("1"));
    // results is optional, and comparing it with QString() holds just for a stored empty text, not
    // for an unset value.
    EXPECT_EQ(records[0].results, QString());
    EXPECT_EQ(records[0].car, vehicle(DemoWorld::otherImei).plateNum);
    EXPECT_EQ(records[0].time, QStringLiteral("2024-01-15 09:00:00"));
    ASSERT_NE(JRHUDManager::sharedInstance()->progressHUD(), nullptr);
    EXPECT_EQ(JRHUDManager::sharedInstance()->progressHUD()->labelText(), L(QStringLiteral("Sending")));

    ASSERT_EQ(indicatorResult(), L(QStringLiteral("Send success")));
    records = history();
    // Still one record: the outcome is written into the one made at the send and does not add
    // another.
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].msg, QStringLiteral("0"));
    EXPECT_EQ(records[0].why, QStringLiteral("0"));
    EXPECT_EQ(records[0].results, QStringLiteral("TIMER=30,OK"));

    // The answer in an alert, over the list that the screen went back to.
    EXPECT_EQ(AlertView::current(), nullptr);
    finishResult();
    AlertView* alert = AlertView::current();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QStringLiteral("提示"));
    EXPECT_EQ(alert->message(), QStringLiteral("TIMER=30,OK"));
    ASSERT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("确定"));
    // The command screen has left the stack by itself, and the alert stands over the screen below.
    EXPECT_EQ(m_stack->topViewController(), m_root);

    // The history screen is new and reads the store, so this shows that the outcome was saved and
    // not just held by the command screen.
    NoticeListViewController* list = showHistory();
    auto* cell = qobject_cast<MessageTableViewCell*>(list->tableView()->cellForRow(IndexPath { 0, 0 }));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->title()->text(), L(QStringLiteral("Send success")));
    EXPECT_EQ(cell->comment()->text(), QStringLiteral("上传间隔指令发送成功"));
    EXPECT_TRUE(cell->Results()->isVisible());
    EXPECT_EQ(cell->Results()->text(), QStringLiteral("TIMER=30,OK"));
    EXPECT_EQ(cell->name()->text(), QStringLiteral(" ") + vehicle(DemoWorld::otherImei).plateNum);
}

TEST_F(ParameterTest, ASuccessWithoutAnswerStoresNoneAndShowsAnEmptyAlert)
{
    open(listed("WHERE#", "位置查询", "0"));
    // Code 0 without "data" is a success all the same: the send counts as made, and just the
    // device's answer is absent.
    m_server->forceBody(QStringLiteral("sendCmd"), R"({"code":0})");
    send();
    ASSERT_EQ(indicatorResult(), L(QStringLiteral("Send success")));
    const QList<SendCmdData> records = history();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].msg, QStringLiteral("0"));
    // Here an unset value and an empty text both count as no answer, unlike the stricter
    // comparison used for an open or failed send.
    EXPECT_FALSE(records[0].results.value_or(QString()).size());
    finishResult();
    // The alert opens even without an answer, so the user has a box to close after each success.
    ASSERT_NE(AlertView::current(), nullptr);
    EXPECT_TRUE(AlertView::current()->message().isEmpty());
}

TEST_F(ParameterTest, AFailedSendIsRecordedWithItsCodeAndTheScreenStays)
{
    const QString failureOfTransport = ApiTransport::transportFailure().message();
    // Shared by the four cases whose stored code, "-1" or "1", has no sentence of its own.
    const char* const unknown = "由于未知错误，您的上传间隔指令发送失败，请重新尝试";
    // For each failure, why is the code kept in the record, shown the text of the indicator and
    // sentence the line on the history screen. 225, 240, 252 and 238 are stored as they came. 299,
    // 4009 and the failed transport all become "-1", and a body that cannot be parsed becomes "1",
    // so the history tells less about these than the indicator did.
    const struct
    {
        const char* name;
        std::function<void()> fail;
        const char* why;
        QString shown;
        const char* sentence;
    } cases[] = {
        { "timeout", [this] { m_server->forceCode(QStringLiteral("sendCmd"), 225); }, "225",
            MsgWithCodeBase::StringWithCode(225).value_or(QString()),
            "由于发送超时，您的指令上传间隔发送失败，请重新尝试" },
        // Codes the result-code table has no text for: the box says the history's sentence in the
        // interface's language; the history keeps its own.
        { "parameter", [this] { m_server->forceCode(QStringLiteral("sendCmd"), 240); }, "240",
            QStringLiteral("Your command 上传间隔 was not sent because of a parameter error. Please try again."),
            "由于参数错误，您的指令上传间隔发送失败，请重新尝试" },
        { "busy", [this] { m_server->forceCode(QStringLiteral("sendCmd"), 252); }, "252",
            QStringLiteral("Your command 上传间隔 was not sent because the device is busy."),
            "由于设备忙，您的指令上传间隔发送失败" },
        { "unexplained", [this] { m_server->forceCode(QStringLiteral("sendCmd"), 299); }, "-1",
            L(QStringLiteral("Operation failed (code %1)")).arg(299), unknown },
        { "unlisted", [this] { m_server->forceCode(QStringLiteral("sendCmd"), 4009); }, "-1",
            MsgWithCodeBase::StringWithCode(4009).value_or(QString()), unknown },
        { "offline",
            [this] { vehicle(DemoWorld::otherImei).state.insert(QStringLiteral("onlineStatus"), QStringLiteral("0")); },
            "238", MsgWithCodeBase::StringWithCode(238).value_or(QString()),
            "由于设备中断，您的上传间隔指令发送失败，请重新尝试" },
        { "transport", [this] { m_server->forceHttpStatus(QStringLiteral("sendCmd"), 500); }, "-1", failureOfTransport,
            unknown },
        { "unparsable", [this] { m_server->forceBody(QStringLiteral("sendCmd"), "{oops"); }, "1",
            L(QStringLiteral("JSON parsing error")), unknown },
    };
    open(listed("TIMER,%S#", "上传间隔", "1", "30"));
    int sends = 0;
    for (const auto& c : cases) {
        c.fail();
        send();
        ASSERT_EQ(indicatorResult(), c.shown) << c.name;
        ++sends;
        const QList<SendCmdData> records = history();
        // Each send adds one record, and the newest is at index 0, so the lines below read the one
        // for this case.
        ASSERT_EQ(records.size(), sends) << c.name;
        EXPECT_EQ(records[0].msg, QStringLiteral("2")) << c.name;
        EXPECT_EQ(records[0].why, QString::fromUtf8(c.why)) << c.name;
        EXPECT_EQ(records[0].results, QString()) << c.name;
        finishResult();
        EXPECT_EQ(m_stack->topViewController(), m_screen) << c.name;
        EXPECT_EQ(AlertView::current(), nullptr) << c.name;
        // The parameter is still in the field, so the next pass sends again without typing, as a
        // user would on a retry.
        EXPECT_EQ(m_screen->userNameField()->text(), QStringLiteral("30")) << c.name;
        // Puts the vehicle back online after the "offline" case, which changes the vehicle itself
        // and not just one reply; in the other passes the value is "1" already.
        vehicle(DemoWorld::otherImei).state.insert(QStringLiteral("onlineStatus"), QStringLiteral("1"));
        manualClock()->advance(1); // the next send has a time of its own
    }

    // Each failure on the history screen, newest first, with the sentence of its code.
    NoticeListViewController* list = showHistory();
    ASSERT_EQ(list->dataArray().size(), sends);
    for (int row = 0; row < sends; ++row) {
        list->tableView()->scrollToRow(IndexPath { 0, row });
        auto* cell = qobject_cast<MessageTableViewCell*>(list->tableView()->cellForRow(IndexPath { 0, row }));
        ASSERT_NE(cell, nullptr) << row;
        // The cases were sent in table order and are listed newest first, so the index runs
        // backwards: with 8 sends row 0 is cases[7], "unparsable", and row 7 is cases[0],
        // "timeout".
        const auto& c = cases[sends - 1 - row];
        EXPECT_EQ(cell->title()->text(), L(QStringLiteral("Sending Failed"))) << c.name;
        EXPECT_EQ(cell->comment()->text(), QString::fromUtf8(c.sentence)) << c.name;
        EXPECT_FALSE(cell->Results()->isVisible()) << c.name;
    }
}

// The device refuses an upload interval of 9999 with a code the result-code table has no text for:
// the box says why in the interface's language, in Chinese the history's sentence as it stands.
TEST_F(ParameterTest, ARefusedParameterIsSaidInTheInterfacesLanguage)
{
    for (const auto& [language, name, shown] : { std::tuple { "en-US", "Upload interval",
             "Your command Upload interval was not sent because of a parameter error. Please try again." },
             std::tuple { "zh-Hans-CN", "上传间隔", "由于参数错误，您的指令上传间隔发送失败，请重新尝试" } }) {
        // Set before the screen opens and sends, so the texts of this pass are made in this
        // language.
        Localizer::sharedInstance()->setLanguage(QString::fromLatin1(language));
        open(listed("TIMER,%S#", name, "1", "30"));
        // The field already holds "30"; with that selected, the keys replace it instead of adding
        // to it.
        m_screen->userNameField()->selectAll();
        QTest::keyClicks(m_screen->userNameField(), QStringLiteral("9999"));
        send();
        ASSERT_EQ(indicatorResult(), QString::fromUtf8(shown)) << language;
        // The stored code is the same in both languages, as just the sentence made from it
        // differs. value(0) gives a default record if there is none, so an empty history fails the
        // comparison instead of ending the run.
        EXPECT_EQ(history().value(0).why, QStringLiteral("226")) << language;
        finishResult();
        m_stack->popViewControllerAnimated(false);
        // Moves the clock on by a second, so the send of the second language has a time text of
        // its own.
        manualClock()->advance(1);
    }
}

TEST_F(ParameterTest, ASessionExpiryClosesTheRecordAsFailedAndTakesTheIndicatorDown)
{
    open(listed("TIMER,%S#", "上传间隔", "1", "30"));
    m_server->forceCode(QStringLiteral("sendCmd"), 405);
    send();
    // An expired session brings no result text to wait for, so the test waits for the record to
    // leave the sending state.
    ASSERT_TRUE(waitUntil([] { return history().value(0).msg == QStringLiteral("2"); }));
    const SendCmdData record = history().value(0);
    // The record holds "-1", as for a code without a sentence, and not the 405 of the reply.
    EXPECT_EQ(record.why, QStringLiteral("-1"));
    EXPECT_EQ(record.results, QString());
    // The record can be closed a step before the indicator goes, so the posted events run first.
    processPostedEvents();
    EXPECT_EQ(JRHUDManager::sharedInstance()->progressHUD(), nullptr);
    EXPECT_EQ(m_stack->topViewController(), m_screen);

    NoticeListViewController* list = showHistory();
    auto* cell = qobject_cast<MessageTableViewCell*>(list->tableView()->cellForRow(IndexPath { 0, 0 }));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->title()->text(), L(QStringLiteral("Sending Failed")));
    EXPECT_EQ(cell->comment()->text(), QStringLiteral("由于未知错误，您的上传间隔指令发送失败，请重新尝试"));
}

// Taps come faster than replies: the screen sends once per tap burst. Sends of one second, or
// twelve hours apart, share their time text; each still closes its own record.
TEST_F(ParameterTest, ATapBurstSendsOnceAndEachSendClosesItsOwnRecord)
{
    // A screen between the root and the command screen, so that one step back can be told from a
    // return to the root.
    auto* list = new ViewController;
    m_stack->pushViewController(list, false);
    open(listed("SPKS#", "寻车", "0"));
    // Holds for one request: the second burst below meets no forced code and succeeds, which gives
    // the two records different outcomes.
    m_server->forceCode(QStringLiteral("sendCmd"), 252);
    // The taps follow each other without waiting for a reply, so the second and third find the
    // first send still open and must add neither a request nor a record.
    for (int i = 0; i < 3; ++i)
        send();
    ASSERT_EQ(indicatorResult(), QStringLiteral("Your command 寻车 was not sent because the device is busy."));
    EXPECT_EQ(requestCount(QStringLiteral("sendCmd")), 1);
    EXPECT_EQ(history().size(), 1);
    finishResult();

    // Twelve hours on, to the second: the same time text.
    manualClock()->advance(12 * 3600 - 1.5);
    for (int i = 0; i < 3; ++i)
        send();
    ASSERT_EQ(indicatorResult(), L(QStringLiteral("Send success")));
    EXPECT_EQ(requestCount(QStringLiteral("sendCmd")), 2);
    finishResult();
    const QList<SendCmdData> records = history();
    ASSERT_EQ(records.size(), 2);
    // The 1.5 s of finishResult() and the 43198.5 s after it make 43200 s, from 09:00:00 to
    // 21:00:00, and the time text has its hour on the 12-hour clock. Both records read
    // 20240115090000, so temp cannot tell which of them a reply belongs to.
    EXPECT_EQ(records[0].temp, records[1].temp);
    EXPECT_EQ(records[0].msg, QStringLiteral("0"));
    EXPECT_EQ(records[0].results, QStringLiteral("寻车成功！"));
    // The older record keeps its failure. Had the second reply been matched by temp alone, it
    // could have overwritten this one too.
    EXPECT_EQ(records[1].msg, QStringLiteral("2"));
    EXPECT_EQ(records[1].why, QStringLiteral("252"));
    // The failed send opened no alert, and the burst that succeeded opened one, not three.
    EXPECT_EQ(AlertView::visibleAlerts().size(), 1);
    EXPECT_EQ(m_stack->topViewController(), list) << "one step back, to the command list";
}

TEST_F(ParameterTest, TheRecordIsClosedAlsoWhenTheScreenHasGone)
{
    open(listed("SPKS#", "寻车", "0"));
    // Leaves time to destroy the screen between the arrival of the request and its reply.
    m_server->forceDelay(QStringLiteral("sendCmd"), 500);
    send();
    ASSERT_TRUE(waitForRequest(QStringLiteral("sendCmd")));
    EXPECT_EQ(history().value(0).msg, QStringLiteral("1"));
    // Takes the command screen down with its stack while the send is open. m_stack is a QPointer
    // and reads null from here on.
    delete m_stack;
    // The reply still has to be written to the store, or the record would stay at sending in the
    // history for good.
    ASSERT_TRUE(waitUntil([] { return history().value(0).msg == QStringLiteral("0"); }));
    EXPECT_EQ(history().value(0).results, QStringLiteral("寻车成功！"));
}

TEST_F(ParameterTest, AVehicleWithoutPlateIsRecordedUnderItsImei)
{
    // Cleared before open(), because carData() copies the plate into the screen's car at that
    // moment.
    vehicle(DemoWorld::otherImei).plateNum.clear();
    open(listed("SPKS#", "寻车", "0"));
    send();
    // The record is made before the reply comes, so it can be read as soon as the server has the
    // request.
    ASSERT_TRUE(waitForRequest(QStringLiteral("sendCmd")));
    EXPECT_EQ(history().value(0).car, DemoWorld::otherImei);
}
