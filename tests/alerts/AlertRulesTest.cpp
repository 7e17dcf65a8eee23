/*
 * Checks the rules behind the alert and settings screens by calling the AlertRules functions
 * directly, without a widget or a server. Most tests run a table of inputs against expected
 * results. The rules cover the composed text, the icon of a kind, the sections of the settings
 * table and the values sent when settings are saved.
 */
#include "alerts/AlertRules.h"
#include "platform/Localizer.h"

#include <gtest/gtest.h>

using namespace AlertRules;

namespace {

// The three lines in the language the tests run in.
QString lines(const QString& device, const QString& status, const QString& time)
{
    // Builds the layout separately from composedContent, so a change of order or punctuation there
    // shows up as a failure. The labels go through L, so the tests hold in whatever language they
    // run.
    return L(u"Device"_qs) + u": "_qs + device + u"\n"_qs + L(u"status"_qs) + u": "_qs + status + u"\n"_qs
        + L(u"Time"_qs) + u": "_qs + time;
}

} // namespace

TEST(AlertRulesTest, ComposedContent)
{
    struct Case
    {
        OptionalText devName, imei, statusName, time;
        QString expected;
    };
    // An empty device name and a missing one both give way to the imei. A missing status or time
    // leaves its label in place with nothing after it, so there are three lines in each case.
    const std::vector<Case> cases = {
        { u"My car"_qs, u"868"_qs, u"Door open"_qs, u"2024-01-15 09:00:00"_qs,
            lines(u"My car"_qs, u"Door open"_qs, u"2024-01-15 09:00:00"_qs) },
        { u""_qs, u"868"_qs, u"Out"_qs, u"t"_qs, lines(u"868"_qs, u"Out"_qs, u"t"_qs) },
        { std::nullopt, u"868"_qs, std::nullopt, std::nullopt, lines(u"868"_qs, u""_qs, u""_qs) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(composedContent(c.devName, c.imei, c.statusName, c.time), c.expected);
}

TEST(AlertRulesTest, OnlyEntriesWithoutTextAreComposed)
{
    QList<AlarmItemData> alerts(3);
    // Covers an entry with text, one with an empty text and one whose text was never set.
    // fillContents works in place, leaves the first alone and composes the other two.
    alerts[0].content = u"kept"_qs;
    alerts[1].content = u""_qs;
    alerts[1].imei = u"868"_qs;
    alerts[1].pushTime = u"t"_qs;
    alerts[2].devName = u"car"_qs;
    fillContents(alerts);
    EXPECT_EQ(alerts[0].content, u"kept"_qs);
    EXPECT_EQ(alerts[1].content, lines(u"868"_qs, u""_qs, u"t"_qs));
    EXPECT_EQ(alerts[2].content, lines(u"car"_qs, u""_qs, u""_qs));

    QList<MessageItemData> messages(1);
    messages[0].imei = u"868"_qs;
    messages[0].statusName = u"Online"_qs;
    // Messages take their third line from time, where alerts take it from pushTime.
    messages[0].time = u"t"_qs;
    fillContents(messages);
    EXPECT_EQ(messages[0].content, lines(u"868"_qs, u"Online"_qs, u"t"_qs));
}

TEST(AlertRulesTest, AlertIcon)
{
    // Only overSpeed and geozone have an icon of their own here; vibration and an empty kind share
    // the icon of obd.
    const std::vector<std::pair<QString, QString>> cases = {
        { u"overSpeed"_qs, u"警告消息_其他告警"_qs },
        { u"geozone"_qs, u"警告消息_围栏告警"_qs },
        { u"obd"_qs, u"警告消息_obd提醒"_qs },
        { u"vibration"_qs, u"警告消息_obd提醒"_qs },
        { QString(), u"警告消息_obd提醒"_qs },
    };
    for (const auto& [kind, icon] : cases)
        EXPECT_EQ(alertIcon(kind), icon) << kind.toStdString();
}

TEST(AlertRulesTest, NoDataTipEndsInTwoLineBreaks)
{
    EXPECT_EQ(noDataTip(), L(u"No message"_qs) + u"\n\n"_qs);
}

TEST(AlertRulesTest, SettingShapeFollowsReceiveAndAllDay)
{
    using R = SettingRow;
    struct Case
    {
        bool receive, allDay;
        QList<QList<SettingRow>> shape;
    };
    // The outer list holds sections and the inner lists hold rows. With receive off one row is
    // left, whatever allDay says. The two time rows need receive on and allDay off, which gives
    // sections of 2, 1 and 3 rows.
    const std::vector<Case> cases = {
        { false, false, { { R::Receive } } },
        { false, true, { { R::Receive } } },
        { true, true, { { R::Receive, R::Sound }, { R::Type }, { R::AllDay } } },
        { true, false, { { R::Receive, R::Sound }, { R::Type }, { R::AllDay, R::StartTime, R::EndTime } } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(settingShape(c.receive, c.allDay), c.shape) << c.receive << c.allDay;
}

TEST(AlertRulesTest, SettingsToSave)
{
    struct Case
    {
        bool receive, sound, allDay;
        std::optional<QString> start, end;
        QStringList expected; // message, dayall, sound, shock, startTime, endTime
    };
    // shock is "0" in each case, as none of the arguments carries a value for it. allDay goes to
    // dayall unchanged: true becomes "1" and false "0".
    const std::vector<Case> cases = {
        { true, true, false, u"22:30"_qs, u"07:00"_qs, { "1", "0", "1", "0", "22:30", "07:00" } },
        // Hidden rows send midnight; hidden switches send their positions.
        { false, true, true, std::nullopt, std::nullopt, { "0", "1", "1", "0", "00:00", "00:00" } },
        { true, false, true, std::nullopt, std::nullopt, { "1", "1", "0", "0", "00:00", "00:00" } },
        // No order between the two times.
        { true, false, false, u"23:00"_qs, u"01:00"_qs, { "1", "0", "0", "0", "23:00", "01:00" } },
    };
    for (const Case& c : cases) {
        const NotificationSettings s = settingsToSave(c.receive, c.sound, c.allDay, c.start, c.end);
        EXPECT_EQ(QStringList({ s.message, s.dayall, s.sound, s.shock, s.startTime, s.endTime }), c.expected);
    }
}

TEST(AlertRulesTest, SwitchedOnIds)
{
    const auto subKind = [](const char* id, const char* isCheck) {
        AlarmSecondTypeData data;
        data.id = QString::fromLatin1(id);
        data.isCheck = QString::fromLatin1(isCheck);
        return data;
    };
    // The ids keep the order of the list and are joined by commas: of 5, 7 and 9 with 7 off, "5,9"
    // is left. An empty list and a list with all switches off both give an empty string.
    const std::vector<std::pair<QList<AlarmSecondTypeData>, QString>> cases = {
        { { subKind("5", "1"), subKind("7", "0"), subKind("9", "1") }, u"5,9"_qs },
        { { subKind("5", "0"), subKind("7", "0") }, QString() },
        { {}, QString() },
        // Shown on, but only exactly "1" is saved.
        { { subKind("5", "2"), subKind("7", "1") }, u"7"_qs },
    };
    for (const auto& [subKinds, ids] : cases)
        EXPECT_EQ(switchedOnIds(subKinds), ids);
    // isCheckedOn is the looser of the two rules: it takes "2" as on, while switchedOnIds leaves
    // that entry out. An unset value counts as off.
    EXPECT_TRUE(isCheckedOn(u"2"_qs));
    EXPECT_TRUE(isCheckedOn(u"1"_qs));
    EXPECT_FALSE(isCheckedOn(u"0"_qs));
    EXPECT_FALSE(isCheckedOn(QString()));
}
