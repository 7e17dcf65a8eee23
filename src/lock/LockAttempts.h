#pragma once
// The wrong patterns a user may still draw. The count belongs to the user, not to one lock screen:
// a new lock screen (a return to the foreground, a restart, a settings screen opened again) goes
// on where the last one stopped, until a correct pattern, a new pattern or a login with the password.

#include <QString>

class LockAttempts
{
public:
    static constexpr int kAllowed = 5;

    static int left(const QString& user);
    // Counts one wrong pattern; returns the attempts that were left before it.
    static int fail(const QString& user);
    static void reset(const QString& user);
};
