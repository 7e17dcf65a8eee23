/*
 * Chooses message texts from plain numbers and flags, without keeping any state.
 */
#include "lock/LockTexts.h"

#include "lock/QXLockView.h"

namespace LockTexts {

QString messageForType(int type, bool showText)
{
    switch (type) {
    case QXLockView::Verify:
        return showText ? QStringLiteral("Draw Original Pattern") : QStringLiteral("Draw Your Pattern");
    case QXLockView::Modify:
        return QStringLiteral("Draw Original Pattern");
    default:
        return QStringLiteral("Draw Your Pattern");
    }
}

QString attemptWarning(int attemptsBefore)
{
    // The wrong pattern just drawn is taken off here: 3 before it reads "2 attempt(s) left". With
    // 1 before it none remain, so the reset text follows, as for values outside 2 to 5.
    if (attemptsBefore >= 2 && attemptsBefore <= 5)
        return QStringLiteral("Invalid Password.%1 attempt(s) left.").arg(attemptsBefore - 1);
    return QStringLiteral("Invalid Password.Please reset password.");
}

QString passwordWarning(int attemptsLeft)
{
    // Already the count after the failure, so nothing is subtracted.
    return QStringLiteral("Incorrect password.%1 attempt(s) left.").arg(attemptsLeft);
}

} // namespace LockTexts
