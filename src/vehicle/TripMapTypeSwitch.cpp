/*
 * Keeps three things in step: the button's selected look, the stored flag and the shared map's
 * type, where selected means satellite and unselected means standard.
 */
#include "vehicle/TripMapTypeSwitch.h"

#include "map/MapViewManager.h"
#include "map/ZVBaiduMapView.h"
#include "platform/UserDefaults.h"
#include "platform/ui/ImageButton.h"
#include "store/StorageKeys.h"

namespace TripMapTypeSwitch {

ImageButton* makeButton(QWidget* parent)
{
    auto* button = new ImageButton(parent);
    button->setImageNamed(QStringLiteral("3D@2x_03"));
    button->setImageNamed(QStringLiteral("平面@2x_03"), ImageButton::State::Selected);
    button->resize(40, 40);
    return button;
}

void restore(ImageButton* button)
{
    // Sets only the button's look; the map's type is not touched here.
    button->setSelected(UserDefaults::sharedInstance()->boolValue(StorageKeys::buttonSelected));
}

void toggle(ImageButton* button)
{
    button->setSelected(!button->isSelected());
    UserDefaults* defaults = UserDefaults::sharedInstance();
    // Stored after the flip, so the flag and the map type below both follow the new state.
    defaults->setBool(StorageKeys::buttonSelected, button->isSelected());
    defaults->synchronize();
    MapViewManager::sharedInstance()->manager()->changeMapType(
        button->isSelected() ? MapTypeCode::Satellite : MapTypeCode::Standard);
}

} // namespace TripMapTypeSwitch
