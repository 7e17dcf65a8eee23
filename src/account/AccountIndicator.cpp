/*
 * Shows input-check messages through the shared toast, with no host view and a fixed duration.
 */
#include "account/AccountIndicator.h"

#include "widgets/JRHUDManager.h"

namespace {

constexpr double kValidationSeconds = 2.0;

} // namespace

namespace AccountIndicator {

void showValidation(const QString& text)
{
    JRHUDManager::totastOnView(nullptr, text, kValidationSeconds);
}

} // namespace AccountIndicator
