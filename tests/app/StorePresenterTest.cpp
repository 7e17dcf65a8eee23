// The shell shows the failures the shared objects report as a toast with their text.

#include "support/TestSupport.h"

#include "app/StorePresenter.h"
#include "platform/ui/Window.h"
#include "store/CarListManager.h"
#include "store/SettingService.h"
#include "widgets/HVProgressHUD.h"
#include "widgets/JRHUDManager.h"

#include <gtest/gtest.h>

// Emits refreshFailed from both shared stores while a StorePresenter is alive and reads the text
// from whatever toast the HUD manager holds at that moment, then moves the manual clock on until
// no toast is left.
TEST(StorePresenter, RefreshFailuresShowTheirTextAsAToastForASecond)
{
    Window window;
    window.makeKeyAndVisible();
    StorePresenter presenter;
    const auto toastText = []() -> std::optional<QString> {
        HVProgressHUD* toast = JRHUDManager::sharedInstance()->toast();
        return toast ? std::optional(toast->detailsLabelText()) : std::nullopt;
    };

    emit CarListManager::sharedInstance()->refreshFailed(ApiFailure::serverCode(2005, QStringLiteral("No device")));
    EXPECT_EQ(toastText(), QStringLiteral("No device"));
    // The clock has not moved since the first failure, so this text must replace one that is still
    // current.
    emit SettingService::sharedInstance()->refreshFailed(ApiFailure::transport(QStringLiteral("Abnormal server")));
    EXPECT_EQ(toastText(), QStringLiteral("Abnormal server"));

    manualClock()->advance(2.0);
    EXPECT_TRUE(waitUntil([&] { return !toastText(); }));
}
