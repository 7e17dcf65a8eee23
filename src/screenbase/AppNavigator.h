#pragma once
// What screens may ask of the shell: the window's root, the side menu and its sections, and the
// release of every screen at a log-out. The application delegate implements it; screens never
// reach the delegate itself, and a screen pushes the screens of its own subsystem itself.

#include <QString>

#include <optional>

class NavigationController;
struct CarLocationData;

class AppNavigator
{
public:
    // The side menu's sections, in the order of its rows; Account is the user header.
    enum class Section { Home, DrivingRecord, Fence, Alerts, Messages, Commands, Settings, Account };

    // The running shell's navigator; null while no shell runs (a screen tested on its own).
    static AppNavigator* current();

    virtual ~AppNavigator();

    virtual void showContainer() = 0;
    virtual void showLogin() = 0;
    virtual void openSideMenu() = 0;
    // The section's stack, built on first use.
    virtual NavigationController* sectionStack(Section section) = 0;
    // Puts the section's stack into the container and closes the side menu.
    virtual void showSection(Section section) = 0;
    // Pushes the vehicle's detail onto the stack: the map's call-out opens it without knowing the screen.
    virtual void showVehicleDetail(
        NavigationController* stack, const CarLocationData& location, const std::optional<QString>& address) = 0;

protected:
    // The shell registers itself while it runs.
    static void setCurrent(AppNavigator* navigator);
};
