#pragma once
// The rules of the account screens, kept apart from their widgets: the registration screen's title
// and number field by mode, the code button's countdown title, the password and name checks, and
// the about screen's name line.

#include <QString>

#include <optional>

namespace AccountRules {

// "Change password" for a password step, else "Register"; the forgotten-password variant wins over
// both (localisation keys).
QString registerTitleKey(bool isPass, bool isForget);
// The number field shows the session user's phone, fixed, only when the logged-in user changes
// the password.
bool phoneFromSession(bool isPass, bool isForget);

// The code button's title for one tick of the countdown ("60" -> "60秒").
QString countdownTitle(const QString& tickText);

// A new password has at least 6 characters (UTF-16 units), of any kind.
bool isPasswordLongEnough(const QString& password);

// A new name is sent when shorter than 51 characters (UTF-16 units), also when empty.
bool nameFits(const QString& name);
// The account screen's name: the user's name, or "My name" (looked up) when it is empty or absent.
QString shownName(const std::optional<QString>& name);

// "<display name> V<short version>".
QString aboutNameLine(const QString& displayName, const QString& shortVersion);

} // namespace AccountRules
