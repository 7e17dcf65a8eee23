#pragma once
// The busy indicator of the command screens and the results it turns into: the success or error
// image with a text, closed after 1.0 s.

#include <QString>

#include <functional>

class ViewController;

namespace CommandIndicator {

// Over the screen's navigation stack (the bar included), or over the screen outside a stack.
void showBusy(ViewController* screen, const QString& title);
// followUp runs 1.5 s after the result was shown, and not at all when no indicator is up.
void showSuccess(const QString& text, std::function<void()> followUp = {});
void showFailure(const QString& text);
// Takes a busy indicator down at once, for a request whose answer will never come.
void hide();

} // namespace CommandIndicator
