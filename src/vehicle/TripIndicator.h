#pragma once
// The shared indicator as the trip screens use it: "Loading" while a request runs, then the
// success or error result for 1.0 s.

#include "widgets/JRHUDManager.h"

#include <QString>

namespace TripIndicator {

// Up no longer than the hold's call.
[[nodiscard]] JRHUDManager::BusyHold showLoading(QWidget* view);
void showSuccess();
void showFailure(const QString& text);
// No indicator runs during the path request: one is put up to carry the error at once.
void showFailureOn(QWidget* view, const QString& text);

} // namespace TripIndicator
