#pragma once
// The shared indicator as the account screens use it: a progress title over the screen's stack,
// then a success or error result with its image that closes after 1.0 s.

#include <QString>

#include <functional>

class ViewController;

namespace AccountIndicator {

void showProgress(ViewController* screen, const QString& title);
// followUp runs 1.5 s after the result is shown, whether or not the screen still exists.
void showSuccess(const QString& text, std::function<void()> followUp = {});
void showError(const QString& text);
// A 2.0 s toast, as the account forms show their input checks.
void showValidation(const QString& text);

} // namespace AccountIndicator
