#pragma once
// What the alert and message screens share: the busy indicator of a first page with its result.

#include <QString>

namespace AlertScreens {

// The title of a first page's busy indicator over the navigation stack's view.
inline const QString busyTitle = QStringLiteral("正在请求...");
// The results change only a busy indicator that is up.
void showSuccess();
void showFailure(const QString& text);

} // namespace AlertScreens
