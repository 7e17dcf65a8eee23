#pragma once
// What the alert and message screens share: the busy indicator of a first page with its result.

#include <QString>

class QWidget;

namespace AlertScreens {

// "正在请求..." over view (the navigation stack's).
void showBusy(QWidget* view);
// The results change only a busy indicator that is up.
void showSuccess();
void showFailure(const QString& text);

} // namespace AlertScreens
