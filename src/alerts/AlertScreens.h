#pragma once
// What the alert and message screens share: the logged-in user's id for their requests, and the
// busy indicator of a first page with its result.

#include <QString>

#include <optional>

class QWidget;

namespace AlertScreens {

// Absent before the first login.
std::optional<QString> currentUserId();

// "正在请求..." over view (the navigation stack's).
void showBusy(QWidget* view);
// The results change only a busy indicator that is up.
void showSuccess();
void showFailure(const QString& text);

} // namespace AlertScreens
