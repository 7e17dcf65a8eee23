#pragma once
// Input checks of the login and registration forms: a mainland mobile number and a six-character
// SMS code, each as a yes/no test and as the message the form shows.

#include <QString>

#include <optional>

class StringValidate
{
public:
    // "1", then 3 to 9, then nine digits.
    static bool isValidPhoneNumber(const QString& text);
    // Six characters, each an ASCII digit or '_'.
    static bool isValidUserVerifyCode(const QString& text);

    // Nothing when the text passes; else "Mobile format error", or "Mobile can not be null" for an
    // empty or missing text (looked up).
    static std::optional<QString> validatePhoneNumber(const std::optional<QString>& text);
    // Nothing when the text passes; else "Verification code error", or "Verification code can not
    // be null" for an empty or missing text (looked up).
    static std::optional<QString> validateUserVerifyCode(const std::optional<QString>& text);

    static bool myContainsString(const QString& text, const QString& part);
};
