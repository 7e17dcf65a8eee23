#pragma once
// What the account screens add to the shared indicator: the toast of their input checks.

#include <QString>

namespace AccountIndicator {

// A 2.0 s toast, as the account forms show their input checks.
void showValidation(const QString& text);

} // namespace AccountIndicator
