/*
 * Stateless decisions for the account screens; shownName looks its fallback up itself, while
 * registerTitleKey returns a key still to be localised.
 */
#include "account/AccountRules.h"

#include "platform/Localizer.h"

namespace AccountRules {

QString registerTitleKey(bool isPass, bool isForget)
{
    if (isForget)
        return QStringLiteral("Forget password");
    return isPass ? QStringLiteral("Change password") : QStringLiteral("Register");
}

bool phoneFromSession(bool isPass, bool isForget)
{
    return isPass && !isForget;
}

QString countdownTitle(const QString& tickText)
{
    return tickText + QStringLiteral("秒");
}

bool isPasswordLongEnough(const QString& password)
{
    return password.size() > 5;
}

bool nameFits(const QString& name)
{
    // 50 units pass and 51 fail; a character stored as a surrogate pair, such as an emoji, counts
    // as two.
    return name.size() < 51;
}

QString shownName(const std::optional<QString>& name)
{
    return name && !name->isEmpty() ? *name : L(QStringLiteral("My name"));
}

QString aboutNameLine(const QString& displayName, const QString& shortVersion)
{
    // Both values go in with one arg call, so a "%2" inside the name is not replaced by the
    // version.
    return QStringLiteral("%1 V%2").arg(displayName, shortVersion);
}

} // namespace AccountRules
