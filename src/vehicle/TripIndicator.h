#pragma once
// The shared indicator as the trip screens use it: "Loading" while a request runs, then the
// success or error result for 1.0 s.

#include <QString>

class QWidget;

namespace TripIndicator {

void showLoading(QWidget* view);
void showSuccess();
void showFailure(const QString& text);
// No indicator runs during the path request: one is put up to carry the error at once.
void showFailureOn(QWidget* view, const QString& text);

} // namespace TripIndicator
