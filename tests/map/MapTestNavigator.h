#pragma once
// The navigator of the map tests, which run without a shell: it opens the vehicle's detail as the
// shell does; the side menu and its sections are not the map's to test.

#include "devices/CarDetailInformationController.h"
#include "screenbase/AppNavigator.h"

class MapTestNavigator : public AppNavigator
{
public:
    MapTestNavigator() { setCurrent(this); }

    void showContainer() override {}
    void showLogin() override {}
    void openSideMenu() override {}
    NavigationController* sectionStack(Section) override { return nullptr; }
    void showSection(Section) override {}
    void showVehicleDetail(
        NavigationController* stack, const CarLocationData& location, const std::optional<QString>& address) override
    {
        CarDetailInformationController::push(stack, location, address);
    }
};
