#!/usr/bin/env bash
# The layering check must refuse a store file that includes a widget, a UI-kit file that includes
# the store or the server client, a screen that includes the shell, the screens' base that includes a
# screen, the map core that includes a screen, and an include named from the file's own folder instead of
# src/: plant each in a copy of the sources and expect a failure.
set -u
root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

plant() { # file line
    rm -rf "$work/src"; cp -r "$root/src" "$work/src"
    echo "$2" >> "$work/src/$1"
    if bash "$root/scripts/check-layers.sh" "$work/src" >/dev/null; then
        echo "not refused: $2 in $1"; exit 1
    fi
}
bash "$root/scripts/check-layers.sh" "$root/src" >/dev/null || { echo "the real sources fail the check"; exit 1; }
plant store/CarListManager.cpp '#include "widgets/JRHUDManager.h"'
plant net/ApiRequest.cpp '#include "store/TSystemConfig.h"'
plant vehicle/HomeViewController.cpp '#include "app/AppDelegate.h"'
plant devices/ActivateViewController.cpp '#include "app/LoginViewController.h"'
plant map/ZVBaiduMapView.cpp '#include "devices/CarDetailInformationController.h"'
plant map/MapFence.cpp '#include "lock/QXLockVC.h"'
plant screenbase/FCBaseController.cpp '#include "vehicle/HomeViewController.h"'
plant screenbase/AppNavigator.cpp '#include "app/AppDelegate.h"'
plant widgets/JRHUDManager.cpp '#include "store/TSystemConfig.h"'
plant platform/map/MapView.cpp '#include "net/ApiRequest.h"'
plant platform/Scheduler.cpp '#include "platform/ui/Window.h"'
plant platform/media/MediaPlugin.cpp '#include "platform/ui/Camera.h"'
plant platform/Scheduler.cpp '#include "ui/Window.h"'
plant widgets/JRHUDManager.cpp '#include "../store/TSystemConfig.h"'
echo "upward includes refused"
