// The rules of the command screens: number texts, password and parameter rules, the values a send
// records, the safety switches, the history's states, sentences, times and heights, and the steps
// of the test-mode wizard.

#include "commands/CommandRules.h"
#include "commands/CommandHistoryRules.h"
#include "commands/MessageCellHeight.h"
#include "commands/SafetyRules.h"
#include "commands/TestModeSteps.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Feeds tables of literal inputs to the rule functions behind the command screens and compares the
// texts, flags and numbers they return, with no screen or server involved. The builder here gives
// one command whose param and isUsePwd vary, the fields the parameter and password rules are
// tested on. A send is followed from its record to its outcome, whose why code the history turns
// into a sentence, whose measured height in turn sizes the row. The language and the screen size
// live in shared objects, so the tests that depend on them set them first.
CommanListData command(const char* param, std::optional<QString> isUsePwd = std::nullopt)
{
    CommanListData data;
    data.code = QStringLiteral("TIMER,%S#");
    data.codeName = QStringLiteral("Upload interval");
    data.param = QString::fromUtf8(param);
    data.isUsePwd = isUsePwd;
    return data;
}

} // namespace

// Leading blanks and a sign are accepted and reading stops at the first character that is not a
// digit, so "  12abc" gives 12. Text that does not begin with a number gives 0, even when digits
// follow, as in "abc1".
TEST(CommandRulesTest, IntValueReadsTheLeadingInteger)
{
    // Numbers beyond the int range are held at the nearest limit instead of wrapping: 99999999999
    // gives 2147483647. The lower limit is written as a subtraction because 2147483648 does not
    // fit an int, so negating that literal would give a wider type.
    const struct
    {
        std::optional<QString> text;
        int value;
    } cases[] = {
        { std::nullopt, 0 },
        { QStringLiteral(""), 0 },
        { QStringLiteral("0"), 0 },
        { QStringLiteral("1"), 1 },
        { QStringLiteral("2"), 2 },
        { QStringLiteral("  12abc"), 12 },
        { QStringLiteral("-3"), -3 },
        { QStringLiteral("+4"), 4 },
        { QStringLiteral("abc1"), 0 },
        { QStringLiteral("x"), 0 },
        { QStringLiteral("99999999999"), 2147483647 },
        { QStringLiteral("-99999999999"), -2147483647 - 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandRules::intValue(c.text), c.value) << c.text.value_or(QStringLiteral("<absent>")).toStdString();
}

// The flag is read as a number, not compared with "1": "7" and "-1" ask as well, while an absent
// flag and a word such as "no" count as 0 and do not.
TEST(CommandRulesTest, ANonZeroIsUsePwdAsksForThePassword)
{
    const struct
    {
        std::optional<QString> isUsePwd;
        bool asks;
    } cases[] = {
        { std::nullopt, false },
        { QStringLiteral("0"), false },
        { QStringLiteral("no"), false },
        { QStringLiteral("1"), true },
        { QStringLiteral("7"), true },
        { QStringLiteral("-1"), true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandRules::asksPassword(command("0", c.isUsePwd)), c.asks)
            << c.isUsePwd.value_or(QStringLiteral("<absent>")).toStdString();
}

// Taking a parameter and requiring one are separate rules. Param "2" opens the field but lets it
// stay empty, while "1" refuses an empty field and accepts "30".
TEST(CommandRulesTest, OnlyAParamOfOneRequiresAParameter)
{
    // The trailing blank in "1 " must not loosen the rule, so it still requires a parameter. A
    // param without a number, such as "none", takes no parameter and therefore refuses nothing.
    const struct
    {
        const char* param;
        const char* typed;
        bool editable;
        bool refused;
    } cases[] = {
        { "0", "", false, false },
        { "", "", false, false },
        { "none", "", false, false },
        { "1", "", true, true },
        { "1", "30", true, false },
        { "1 ", "", true, true },
        { "2", "", true, false },
        { "2", "cmnet", true, false },
    };
    for (const auto& c : cases) {
        const CommanListData data = command(c.param);
        EXPECT_EQ(CommandRules::takesParameter(data), c.editable) << c.param;
        EXPECT_EQ(CommandRules::refusesParameter(data, QString::fromUtf8(c.typed)), c.refused)
            << c.param << "/" << c.typed;
    }
}

TEST(CommandRulesTest, TheHistoryNamesTheVehicleByItsPlateOrItsImei)
{
    CarData car;
    car.imei = QStringLiteral("868120145233605");
    car.plateNum = QStringLiteral("粤B12345");
    EXPECT_EQ(CommandRules::historyCarName(car), QStringLiteral("粤B12345"));
    // This plate is present but empty, unlike the reset one below. Both must fall back to the
    // IMEI; checking only for presence would leave the history with a blank name.
    car.plateNum = QString();
    EXPECT_EQ(CommandRules::historyCarName(car), QStringLiteral("868120145233605"));
    car.plateNum.reset();
    EXPECT_EQ(CommandRules::historyCarName(car), QStringLiteral("868120145233605"));
}

// Folding loses the original code: 405 and 4009 are both recorded as "-1", which the history words
// as an unknown error. The codes kept here are the ones that have a history sentence of their own.
TEST(CommandRulesTest, ResultCodeTextsKeepTheListedCodesAndFoldTheRest)
{
    const struct
    {
        int code;
        const char* text;
    } cases[] = {
        { 0, "0" },
        { 1, "1" },
        { 225, "225" },
        { 226, "226" },
        { 227, "227" },
        { 228, "228" },
        { 238, "238" },
        { 240, "240" },
        { 243, "243" },
        { 252, "252" },
        { -1, "-1" },
        { 2, "-1" },
        { 405, "-1" },
        { 4009, "-1" },
        { 12002, "-1" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandRules::getErrorCode(c.code), QString::fromUtf8(c.text)) << c.code;
}

// Two fields carry the progress: msg is the state and why is the code behind it. Both are "1"
// while sending and "0" after success; a failure with code 240 gives msg "2" and why "240".
TEST(CommandRulesTest, ASendIsRecordedAsSendingThenClosedWithItsOutcome)
{
    CarData car;
    car.imei = QStringLiteral("868120145233605");
    const SendCmdData record = CommandRules::sendingRecord(command("1"), car, QStringLiteral("20240115090000"));
    // The record takes the command's readable name, not its code template, because the history
    // puts cmd into its sentences.
    EXPECT_EQ(record.cmd, QStringLiteral("Upload interval"));
    EXPECT_EQ(record.temp, QStringLiteral("20240115090000"));
    EXPECT_EQ(record.msg, QStringLiteral("1"));
    EXPECT_EQ(record.car, QStringLiteral("868120145233605"));
    EXPECT_EQ(record.why, QStringLiteral("1"));
    // An optional equals a plain string only when it holds a value, so results must be present and
    // empty here, not absent.
    EXPECT_EQ(record.results, QString());

    const CommandRules::Outcome sent = CommandRules::successOutcome(QStringLiteral("TIMER=30,OK"));
    EXPECT_EQ(sent.msg, QStringLiteral("0"));
    EXPECT_EQ(sent.why, QStringLiteral("0"));
    EXPECT_EQ(sent.results, QStringLiteral("TIMER=30,OK"));
    // A success without an answer keeps results absent, which differs from the empty text a
    // failure records.
    EXPECT_FALSE(CommandRules::successOutcome(std::nullopt).results.has_value());

    const CommandRules::Outcome failed = CommandRules::failureOutcome(240);
    EXPECT_EQ(failed.msg, QStringLiteral("2"));
    EXPECT_EQ(failed.why, QStringLiteral("240"));
    EXPECT_EQ(failed.results, QString());
}

// A failure box always has words: the failure's own text, the history's sentence for a code the
// result-code table does not name, in the interface's language, or a generic text with the code.
TEST(CommandRulesTest, AFailureIsShownWithItsTextItsSentenceOrItsCode)
{
    const QString name = QStringLiteral("Find car");
    // The failure's own text wins even where a sentence exists, so 252 with "Busy" shows "Busy".
    // An empty own text counts as none: 240 with an empty string gets the parameter sentence, the
    // same one as 226. Code 0 gets the generic text, since a success sentence would contradict the
    // failure.
    const struct
    {
        const char* name;
        ApiFailure failure;
        QString shown;
    } cases[] = {
        { "own text", ApiFailure::serverCode(225, QStringLiteral("Time out")), QStringLiteral("Time out") },
        { "own text over the sentence", ApiFailure::serverCode(252, QStringLiteral("Busy")), QStringLiteral("Busy") },
        { "parameter", ApiFailure::serverCode(226, std::nullopt),
            QStringLiteral("Your command Find car was not sent because of a parameter error. Please try again.") },
        { "parameter, alias", ApiFailure::serverCode(240, QString()),
            QStringLiteral("Your command Find car was not sent because of a parameter error. Please try again.") },
        { "busy", ApiFailure::serverCode(252, std::nullopt),
            QStringLiteral("Your command Find car was not sent because the device is busy.") },
        { "unsupported", ApiFailure::serverCode(243, std::nullopt),
            QStringLiteral("Your command Find car was not sent because the device does not support it. Please try again.") },
        { "not carried out", ApiFailure::serverCode(227, std::nullopt),
            QStringLiteral("Your command Find car was not sent because it was not carried out correctly. Please try again.") },
        { "no sentence", ApiFailure::serverCode(777, std::nullopt),
            L(QStringLiteral("Operation failed (code %1)")).arg(777) },
        { "success code as a failure", ApiFailure::serverCode(0, std::nullopt),
            L(QStringLiteral("Operation failed (code %1)")).arg(0) },
        { "transport", ApiFailure::transport(QStringLiteral("Abnormal network")), QStringLiteral("Abnormal network") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandRules::failureText(c.failure, name), c.shown) << c.name;
    // The rows above build their generic text through the same lookup, so an empty translation
    // would match on both sides and go unnoticed without this check.
    EXPECT_FALSE(L(QStringLiteral("Operation failed (code %1)")).isEmpty());
    // Without a name the sentence must close up, leaving no gap or double space where the name
    // would stand.
    EXPECT_EQ(CommandRules::failureText(ApiFailure::serverCode(252, std::nullopt), QString()),
        QStringLiteral("Your command was not sent because the device is busy."))
        << "a send without a name";
}

// The Chinese interface says the history's own sentence, word for word, with or without a name.
TEST(CommandRulesTest, InChineseAFailureWithoutTextSaysTheHistorysSentence)
{
    // The language has to be set before the calls, because failureText picks its wording from it
    // at the time of the call.
    Localizer::sharedInstance()->setLanguage(QStringLiteral("zh-Hans-CN"));
    for (const int code : { 226, 227, 240, 243, 252 }) {
        for (const QString& name : { QStringLiteral("寻车"), QString() }) {
            // The history takes the code as text, the form in which a record stores it in why,
            // hence the conversion.
            EXPECT_EQ(CommandRules::failureText(ApiFailure::serverCode(code, std::nullopt), name),
                MessageCellHeight::getErrorCode(QString::number(code), name))
                << code;
        }
    }
}

// Only the transport failure keeps its own words here. A server code or an unreadable reply is
// shown as the unsupported tip, and even a text the server sent, "No command", is dropped.
TEST(CommandRulesTest, AListThatDidNotLoadSaysWhy)
{
    const QString unsupported = L(QStringLiteral("Did not get the support of instruction"));
    EXPECT_EQ(CommandRules::listFailureTip(ApiFailure::transport(QStringLiteral("Network error"))),
        QStringLiteral("Network error"));
    EXPECT_EQ(CommandRules::listFailureTip(ApiFailure::serverCode(4009, QStringLiteral("No command"))), unsupported);
    EXPECT_EQ(CommandRules::listFailureTip(ApiFailure::badReply(QStringLiteral("JSON parsing error"))), unsupported);
}

// The flag changes the title of the second row but not its key: "Trunk" and "Off oil power" are
// both stored under "trunk".
TEST(SafetyRulesTest, TheRowsStandForFortifiedAndTrunk)
{
    EXPECT_EQ(SafetyRules::key(0), QStringLiteral("fortified"));
    EXPECT_EQ(SafetyRules::key(1), QStringLiteral("trunk"));
    EXPECT_EQ(SafetyRules::rowTitles(true), QStringList({ QStringLiteral("Disarm command"), QStringLiteral("Trunk") }));
    EXPECT_EQ(SafetyRules::rowTitles(false),
        QStringList({ QStringLiteral("Disarm command"), QStringLiteral("Off oil power") }));
}

// Reading and saving back normalises the stored value: "2" puts the switch at position 1, which is
// saved as "1".
TEST(SafetyRulesTest, ANonZeroNumberAsksAndIsSavedBackAsOne)
{
    const struct
    {
        std::optional<QString> stored;
        int position;
        const char* saved;
    } cases[] = {
        { std::nullopt, 0, "0" },
        { QStringLiteral("0"), 0, "0" },
        { QStringLiteral("x"), 0, "0" },
        { QStringLiteral("1"), 1, "1" },
        { QStringLiteral("2"), 1, "1" },
    };
    for (const auto& c : cases) {
        const int position = SafetyRules::position(c.stored);
        EXPECT_EQ(position, c.position) << c.stored.value_or(QStringLiteral("<absent>")).toStdString();
        // The computed position is passed on, not the table's, so the two functions are checked as
        // a round trip.
        EXPECT_EQ(SafetyRules::savedValue(position), QString::fromUtf8(c.saved));
    }
}

TEST(CommandHistoryRulesTest, EachStatusHasItsTextAndIcon)
{
    // These msg values are the ones a send writes: "1" in the sending record, then "0" or "2" in
    // its outcome.
    const struct
    {
        std::optional<QString> msg;
        const char* title;
        const char* icon;
    } cases[] = {
        { QStringLiteral("0"), "Send success", "发送成功" },
        { QStringLiteral("1"), "Sending", "正在发送" },
        { QStringLiteral("2"), "Sending Failed", "发送失败" },
    };
    for (const auto& c : cases) {
        const auto state = CommandHistoryRules::state(c.msg);
        // The state is dereferenced just below, so a missing one must end the test here.
        ASSERT_TRUE(state.has_value());
        EXPECT_EQ(state->title, QString::fromUtf8(c.title));
        EXPECT_EQ(state->icon, QString::fromUtf8(c.icon));
    }
    // An unknown or absent status gives no state at all, not a default one, so callers have to
    // check before using it.
    EXPECT_FALSE(CommandHistoryRules::state(QStringLiteral("3")).has_value());
    EXPECT_FALSE(CommandHistoryRules::state(std::nullopt).has_value());
}

// The text must have the exact layout and name a real date. A month without its leading zero, a
// "T" between date and time, and 30 February all give an empty string.
TEST(CommandHistoryRulesTest, AStoredTimeComesBackUnchangedAndAnythingElseEmpty)
{
    // Converting the skipped hour through local time could shift it, for example from 02:30 to
    // 03:30, or reject it. The stored text has to come back the same in whatever zone the test
    // runs.
    const struct
    {
        std::optional<QString> stored;
        const char* shown;
    } cases[] = {
        { QStringLiteral("2024-01-15 11:05:00"), "2024-01-15 11:05:00" },
        { QStringLiteral("2024-01-15 01:10:00"), "2024-01-15 01:10:00" },
        { QStringLiteral("2024-01-15 12:00:59"), "2024-01-15 12:00:59" },
        // A local time that a spring clock change skips in many zones.
        { QStringLiteral("2024-03-31 02:30:00"), "2024-03-31 02:30:00" },
        { QStringLiteral("2024-1-15 11:05:00"), "" },
        { QStringLiteral("2024-01-15T11:05:00"), "" },
        { QStringLiteral("2024-02-30 11:05:00"), "" },
        { QStringLiteral("20240115110500"), "" },
        { QStringLiteral(""), "" },
        { std::nullopt, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandHistoryRules::getDateWithMs(c.stored), QString::fromUtf8(c.shown))
            << c.stored.value_or(QStringLiteral("<absent>")).toStdString();
}

// An absent or empty why reads as success, just like "0", while an unlisted code such as "999"
// shares the unknown-error sentence with "-1".
TEST(MessageCellHeightTest, EachCodeGivesItsSentenceWithTheCommandsName)
{
    // The name stands before the word 指令 in some sentences and after it in others, and the busy
    // sentence alone among the failures asks for no retry. Building them from one common pattern
    // would therefore change the wording.
    const struct
    {
        std::optional<QString> why;
        const char* sentence;
    } cases[] = {
        { QStringLiteral("0"), "寻车指令发送成功" },
        { QStringLiteral(""), "寻车指令发送成功" },
        { std::nullopt, "寻车指令发送成功" },
        { QStringLiteral("1"), "寻车指令正在发送中，请耐心等待" },
        { QStringLiteral("225"), "由于发送超时，您的指令寻车发送失败，请重新尝试" },
        { QStringLiteral("226"), "由于参数错误，您的指令寻车发送失败，请重新尝试" },
        { QStringLiteral("240"), "由于参数错误，您的指令寻车发送失败，请重新尝试" },
        { QStringLiteral("227"), "由于指令未正确执行，您的指令寻车发送失败，请重新尝试" },
        { QStringLiteral("228"), "由于与设备网络连接错误，您的寻车指令发送失败，请重新尝试" },
        { QStringLiteral("238"), "由于设备中断，您的寻车指令发送失败，请重新尝试" },
        { QStringLiteral("243"), "由于设备不支持，您的寻车指令发送失败，请重新尝试" },
        { QStringLiteral("252"), "由于设备忙，您的指令寻车发送失败" },
        { QStringLiteral("-1"), "由于未知错误，您的寻车指令发送失败，请重新尝试" },
        { QStringLiteral("999"), "由于未知错误，您的寻车指令发送失败，请重新尝试" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageCellHeight::getErrorCode(c.why, QStringLiteral("寻车")), QString::fromUtf8(c.sentence))
            << c.why.value_or(QStringLiteral("<absent>")).toStdString();
}

TEST(MessageCellHeightTest, TheRowHoldsTheSentenceAndTheAnswerAtTheLabelsWidth)
{
    for (const double width : { 375.0, 320.0 }) {
        // The label's width follows the screen's, so this comes before any measuring: 375 leaves
        // 290 for the text and 320 leaves 235.
        DeviceEnv::sharedInstance()->setMainScreenSize(QSizeF(width, 667));
        EXPECT_EQ(MessageCellHeight::textWidth(), width - 85);
        SendCmdData record;
        record.cmd = QStringLiteral("上传间隔");
        record.why = QStringLiteral("227");
        const double sentence = MessageCellHeight::textHeight(MessageCellHeight::getErrorCode(record.why, record.cmd));
        // If nothing were measured, the height checks below could still pass with a sentence
        // height of 0.
        EXPECT_GT(sentence, 0);
        EXPECT_EQ(MessageCellHeight::heightForCommunityCell(record), sentence + 65);
        // An answer that is present but empty takes no room, so the row stays as high as with no
        // answer.
        record.results = QString();
        EXPECT_EQ(MessageCellHeight::heightForCommunityCell(record), sentence + 65);
        record.results = QStringLiteral("Lat:N22.543096,Lon:E114.057865,Speed:0km/h,DateTime:2024-06-12 19:58:00");
        const double answer = MessageCellHeight::textHeight(*record.results);
        // The fixed part is still 65 in total, 60 and 5, so an answer adds exactly its own
        // measured height.
        EXPECT_EQ(MessageCellHeight::heightForCommunityCell(record), sentence + 60 + answer + 5);
    }
}

TEST(TestModeStepsTest, SixteenStepsWithTheirLines)
{
    const QHash<QString, QStringList> steps = TestModeSteps::baseDic();
    // The loops and the array below are sized by kCount, so a different number of steps ends the
    // test here.
    ASSERT_EQ(steps.size(), TestModeSteps::kCount);
    // The first eight steps have several lines except where noted by their count, and the last
    // eight have one each. Should kCount grow, the entries not listed would be 0 and fail against
    // any step that has lines.
    const int lineCounts[TestModeSteps::kCount] = { 6, 5, 4, 4, 3, 5, 4, 3, 1, 1, 1, 1, 1, 1, 1, 1 };
    for (int step = 0; step < TestModeSteps::kCount; ++step)
        EXPECT_EQ(steps.value(QString::number(step)).size(), lineCounts[step]) << step;
    EXPECT_EQ(steps.value("0").first(), QStringLiteral("关闭所有门，进入CAN_TEST测试模式"));
    // The uneven runs of blanks in these lines belong to the expected text; tidying them in one
    // place only breaks the comparison.
    EXPECT_EQ(steps.value("4").last(), QStringLiteral("打开警告灯，  等3秒，关闭警告灯，等3秒"));
    EXPECT_EQ(steps.value("6").at(1), QStringLiteral("慢慢转方向盘,转到最左边,停2秒"));
    EXPECT_EQ(steps.value("7").at(1), QStringLiteral("放下手刹，等5秒，拉起手刹，         等1秒"));
    EXPECT_EQ(steps.value("9").first(), QStringLiteral("Off状态下，按下遥控器解锁，     等5秒"));
    EXPECT_EQ(steps.value("15").first(),
        QStringLiteral(
            "OFF状态下， 车窗降下， 关闭所有门，按下遥控器上锁，长按遥控器上锁键，直到所有车窗升到顶部（如果有的话）"));
}

TEST(TestModeStepsTest, TheWizardMovesOneStepWithoutWrapping)
{
    using Move = TestModeSteps::Move;
    TestModeSteps steps;
    // Here last() means one step back, not the final step. On the first step it reports Stay and
    // leaves the index at 0.
    EXPECT_EQ(steps.last(), Move::Stay);
    EXPECT_EQ(steps.index(), 0);
    EXPECT_FALSE(steps.forwardReadsCompete());

    // Fourteen moves lead from step 0 to step 14, and the flag must stay off on each of them.
    for (int step = 1; step <= 14; ++step) {
        EXPECT_EQ(steps.next(), Move::Show);
        EXPECT_EQ(steps.index(), step);
        EXPECT_FALSE(steps.forwardReadsCompete()) << step;
    }
    EXPECT_EQ(steps.next(), Move::Show);
    EXPECT_EQ(steps.index(), 15);
    // The flag turns on at step 15, the end of the wizard, where the next move forward finishes
    // it.
    EXPECT_TRUE(steps.forwardReadsCompete());

    EXPECT_EQ(steps.last(), Move::Show);
    EXPECT_EQ(steps.index(), 14);
    // Stepping back turns the flag off again, so it follows the current position and does not stay
    // set once the end has been reached.
    EXPECT_FALSE(steps.forwardReadsCompete());
    EXPECT_EQ(steps.next(), Move::Show);

    // Moving on from step 15 reports Finish and keeps the index at 15, so it neither wraps to 0
    // nor leaves the range of steps.
    EXPECT_EQ(steps.next(), Move::Finish);
    EXPECT_EQ(steps.index(), 15);
    EXPECT_TRUE(steps.forwardReadsCompete());
}
