#pragma once
// What the shared toast and busy indicator say, read as a user sees them. Header only: they live in
// the widgets layer, which the lower layers' tests don't link.

#include "support/TestSupport.h"

#include "widgets/HVProgressHUD.h"
#include "widgets/JRHUDManager.h"

#include <optional>

// The toast's text; none when no toast has been made.
inline std::optional<QString> toastText()
{
    HVProgressHUD* toast = JRHUDManager::sharedInstance()->toast();
    if (!toast)
        return std::nullopt;
    return toast->detailsLabelText();
}

// Waits until the busy indicator has turned into its result; the result's text, none when it did not.
inline std::optional<QString> indicatorResult()
{
    const auto turned = [] {
        HVProgressHUD* hud = JRHUDManager::sharedInstance()->progressHUD();
        return hud && hud->mode() == HVProgressHUD::CustomView;
    };
    if (!waitUntil(turned))
        return std::nullopt;
    return JRHUDManager::sharedInstance()->progressHUD()->labelText();
}

// Whether a busy indicator stands at the window's centre, where a tap would land on it.
inline bool indicatorCoversCentre(QWidget* window)
{
    for (QWidget* hit = window->childAt(window->rect().center()); hit; hit = hit->parentWidget()) {
        if (qobject_cast<HVProgressHUD*>(hit))
            return true;
    }
    return false;
}
