#pragma once
// What the alert and message screens share: the busy indicator of a first page with its result.

#include "widgets/JRHUDManager.h"

#include <QString>

namespace AlertScreens {

// "正在请求..." over view (the navigation stack's), up no longer than the hold's call.
[[nodiscard]] JRHUDManager::BusyHold showBusy(QWidget* view);
// The results change only a busy indicator that is up.
void showSuccess();
void showFailure(const QString& text);

} // namespace AlertScreens
