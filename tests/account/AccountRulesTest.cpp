// The rules of the account screens: titles and number field by mode, countdown titles, password
// and name lengths counted in UTF-16 units, the about screen's name line.

#include "account/AccountRules.h"
#include "platform/Localizer.h"

#include <gtest/gtest.h>

namespace {

// Feeds fixed inputs to the AccountRules functions and compares the returned keys, titles and
// flags, so no screen has to be opened. The title, password and name tests walk a table, where a
// new case is one more row. This helper builds the strings that sit exactly on a length limit.
// QString counts UTF-16 units, so an emoji adds two to a length and a Chinese character from these
// tables adds one.
QString repeated(const QString& unit, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += unit;
    return text;
}

} // namespace

TEST(AccountRulesTest, RegisterTitleAndNumberFieldFollowTheFlags)
{
    struct Case
    {
        bool isPass;
        bool isForget;
        const char* title;
        bool fromSession;
    };
    const Case cases[] = {
        { false, false, "Register", false },
        { true, false, "Change password", true },
        { true, true, "Forget password", false },
        // No opener sets the forgotten-password flag alone; the forgotten-password title still wins.
        { false, true, "Forget password", false },
    };
    for (const Case& c : cases) {
        // Names the failing row by its flags: change mode prints as truefalse.
        SCOPED_TRACE(testing::Message() << c.isPass << c.isForget);
        EXPECT_EQ(AccountRules::registerTitleKey(c.isPass, c.isForget), QString::fromLatin1(c.title));
        // The number comes from the session in change mode alone; the forgotten flag switches that
        // off even when isPass is set.
        EXPECT_EQ(AccountRules::phoneFromSession(c.isPass, c.isForget), c.fromSession);
    }
}

TEST(AccountRulesTest, CountdownTitleIsTheTickFollowedBySeconds)
{
    // The tick arrives as finished text, so the leading zero of "01" survives.
    EXPECT_EQ(AccountRules::countdownTitle(QStringLiteral("60")), QStringLiteral("60秒"));
    EXPECT_EQ(AccountRules::countdownTitle(QStringLiteral("01")), QStringLiteral("01秒"));
}

TEST(AccountRulesTest, PasswordNeedsSixUtf16Units)
{
    struct Case
    {
        QString password;
        bool accepted;
    };
    // Five units fail and six pass, whatever the characters: two spaces, two underscores and two
    // exclamation marks are enough. Two emoji and a letter make 2 + 2 + 1 = 5, one too few.
    const Case cases[] = {
        { QString(), false },
        { QStringLiteral("12345"), false },
        { QStringLiteral("123456"), true },
        { QStringLiteral("  __!!"), true },
        { QStringLiteral("密码密码密码"), true },
        // Three characters outside the basic plane are six units.
        { repeated(QStringLiteral("😀"), 3), true },
        { repeated(QStringLiteral("😀"), 2) + QStringLiteral("a"), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AccountRules::isPasswordLongEnough(c.password), c.accepted) << c.password.toStdString();
}

TEST(AccountRulesTest, NamesUpToFiftyUnitsFit)
{
    struct Case
    {
        QString name;
        bool fits;
    };
    // The limit of 50 is itself allowed: 25 emoji are 50 units and fit, and one more letter makes
    // 51.
    const Case cases[] = {
        { QString(), true },
        { repeated(QStringLiteral("a"), 50), true },
        { repeated(QStringLiteral("a"), 51), false },
        { repeated(QStringLiteral("名"), 50), true },
        { repeated(QStringLiteral("😀"), 25), true },
        { repeated(QStringLiteral("😀"), 25) + QStringLiteral("a"), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AccountRules::nameFits(c.name), c.fits) << c.name.size();
}

TEST(AccountRulesTest, ShownNameFallsBackToMyName)
{
    EXPECT_EQ(AccountRules::shownName(QStringLiteral("Li Lei")), QStringLiteral("Li Lei"));
    // A null string and a missing value both lead to the fallback, compared through L so that the
    // expected text follows the language in use.
    EXPECT_EQ(AccountRules::shownName(QString()), L(QStringLiteral("My name")));
    EXPECT_EQ(AccountRules::shownName(std::nullopt), L(QStringLiteral("My name")));
}

TEST(AccountRulesTest, AboutNameLineJoinsNameAndVersionWithV)
{
    EXPECT_EQ(AccountRules::aboutNameLine(QStringLiteral("autowatch"), QStringLiteral("1.0.0")),
        QStringLiteral("autowatch V1.0.0"));
}
