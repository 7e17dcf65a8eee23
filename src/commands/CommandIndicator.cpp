/*
 * Hides the shared indicator without animation, and does nothing when there is none.
 */
#include "commands/CommandIndicator.h"

#include "widgets/JRHUDManager.h"

namespace CommandIndicator {

void hide()
{
    if (HVProgressHUD* hud = JRHUDManager::sharedInstance()->progressHUD())
        hud->hideAnimated(false);
}

} // namespace CommandIndicator
