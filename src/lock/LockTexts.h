#pragma once
// Which message the lock screen shows: the keys of its texts, looked up by the screen.

#include <QString>

namespace LockTexts {

// The first message of a lock screen of the given type (set, verify, modify); showText is the
// one-shot flag of the gesture settings screen.
QString messageForType(int type, bool showText);
// The warning after a wrong pattern, given the attempts that were left before it.
QString attemptWarning(int attemptsBefore);
// The warning after a wrong login password at "Forgot Pattern", given the attempts still left.
QString passwordWarning(int attemptsLeft);

} // namespace LockTexts
