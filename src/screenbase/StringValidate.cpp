#include "screenbase/StringValidate.h"

#include "platform/Localizer.h"

#include <QRegularExpression>

namespace {

// Digits are spelled out as [0-9]: \d would also accept the digits of other scripts. The pattern
// is anchored at the very ends ($ would also match before a final line feed).
bool matchesWhole(const QString& text, const QString& pattern)
{
    const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
    return expression.match(text.toLower()).hasMatch();
}

std::optional<QString> message(const std::optional<QString>& text, bool valid, const char* malformed,
                               const char* missing)
{
    if (valid)
        return std::nullopt;
    return L(QString::fromLatin1(text && !text->isEmpty() ? malformed : missing));
}

} // namespace

bool StringValidate::isValidPhoneNumber(const QString& text)
{
    return matchesWhole(text, QStringLiteral("1[3-9][0-9]{9}"));
}

bool StringValidate::isValidUserVerifyCode(const QString& text)
{
    return matchesWhole(text, QStringLiteral("[0-9_]{6}"));
}

std::optional<QString> StringValidate::validatePhoneNumber(const std::optional<QString>& text)
{
    return message(text, text && isValidPhoneNumber(*text), "Mobile format error", "Mobile can not be null");
}

std::optional<QString> StringValidate::validateUserVerifyCode(const std::optional<QString>& text)
{
    return message(text, text && isValidUserVerifyCode(*text), "Verification code error",
                   "Verification code can not be null");
}

bool StringValidate::myContainsString(const QString& text, const QString& part)
{
    return text.contains(part);
}
