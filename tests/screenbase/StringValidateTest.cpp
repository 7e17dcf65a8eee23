// The checks of the mobile number and the SMS code, as tests and as the forms' messages.

#include "screenbase/StringValidate.h"

#include "platform/Localizer.h"

#include <gtest/gtest.h>

// Runs each text through both checks, the one returning a form message and the one returning a
// bool, and expects them to agree.
TEST(StringValidateTest, PhoneNumbers)
{
    struct Case
    {
        std::optional<QString> text;
        // No message means that the text is accepted.
        std::optional<QString> message;
    };
    // Eleven digits alone are not enough: 12800138000 has them but fails on its second digit. The
    // next two are one digit short and one too long, and the Arabic-Indic digit brings its text to
    // eleven characters without being accepted.
    const Case cases[] = {
        {QStringLiteral("13800138000"), std::nullopt},
        {QStringLiteral("19912345678"), std::nullopt},
        {QStringLiteral("12800138000"), L(QStringLiteral("Mobile format error"))},
        {QStringLiteral("1380013800"), L(QStringLiteral("Mobile format error"))},
        {QStringLiteral("138001380001"), L(QStringLiteral("Mobile format error"))},
        // The old pattern's character class also let '|' through.
        {QStringLiteral("1|800138000"), L(QStringLiteral("Mobile format error"))},
        {QStringLiteral("1380013800\u0663"), L(QStringLiteral("Mobile format error"))},
        // The whole text must match: nothing may follow, not even a final line feed.
        {QStringLiteral("13800138000\n"), L(QStringLiteral("Mobile format error"))},
        {QStringLiteral("13800138000\r\n"), L(QStringLiteral("Mobile format error"))},
        {QStringLiteral("\n13800138000"), L(QStringLiteral("Mobile format error"))},
        {QString(), L(QStringLiteral("Mobile can not be null"))},
        {std::nullopt, L(QStringLiteral("Mobile can not be null"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(StringValidate::validatePhoneNumber(c.text), c.message);
        // This check takes a plain string, so an absent number is passed as an empty one, and both
        // must be refused.
        EXPECT_EQ(StringValidate::isValidPhoneNumber(c.text.value_or(QString())), !c.message.has_value());
    }
}

// Only the message is checked here. Missing and empty codes share one message, and any other
// refused code gets the format error.
TEST(StringValidateTest, VerificationCodes)
{
    struct Case
    {
        std::optional<QString> text;
        std::optional<QString> message;
    };
    // A code has exactly six characters, so five and seven both fail. An underscore passes where a
    // letter does not.
    const Case cases[] = {
        {QStringLiteral("123456"), std::nullopt},
        {QStringLiteral("12_4_6"), std::nullopt},
        {QStringLiteral("12345"), L(QStringLiteral("Verification code error"))},
        {QStringLiteral("1234567"), L(QStringLiteral("Verification code error"))},
        {QStringLiteral("12a456"), L(QStringLiteral("Verification code error"))},
        {QStringLiteral("123456\n"), L(QStringLiteral("Verification code error"))},
        // Arabic-Indic digits are digits to \d, not to the server.
        {QStringLiteral("\u0661\u0662\u0663\u0664\u0665\u0666"), L(QStringLiteral("Verification code error"))},
        {QString(), L(QStringLiteral("Verification code can not be null"))},
        {std::nullopt, L(QStringLiteral("Verification code can not be null"))},
    };
    for (const Case& c : cases) {
        // The placeholder keeps an absent text apart from an empty one in a failure's trace.
        SCOPED_TRACE(c.text.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(StringValidate::validateUserVerifyCode(c.text), c.message);
    }
}

TEST(StringValidateTest, ContainsString)
{
    // The text to search comes first and the part to find second; swapped, the longer tag could
    // not be found in the shorter.
    EXPECT_TRUE(StringValidate::myContainsString(QStringLiteral("zh-Hans-CN"), QStringLiteral("zh")));
    EXPECT_FALSE(StringValidate::myContainsString(QStringLiteral("en-US"), QStringLiteral("zh")));
}
