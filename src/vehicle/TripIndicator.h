#pragma once
// The shared indicator's results as the trip screens use them: the success or error result for 1.0 s
// after "Loading".

#include <QString>

class QWidget;

namespace TripIndicator {

void showSuccess();
void showFailure(const QString& text);
// No indicator runs during the path request: one is put up to carry the error at once.
void showFailureOn(QWidget* view, const QString& text);

} // namespace TripIndicator
