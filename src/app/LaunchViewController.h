#pragma once
// The launch splash: shown at start when credentials are stored, it logs in silently and then
// switches to home, or to the login screen when the login fails.

#include "platform/ui/ViewController.h"

#include <functional>

class LaunchViewController : public ViewController
{
    Q_OBJECT
public:
    explicit LaunchViewController(QObject* parent = nullptr);

    // Starts drawing the splash picture ahead of the screen (see Images::prepare).
    static void preparePicture();

    // The silent login with the stored credentials; finished runs once the login is over (the root
    // switched, or the server refused the login's own request as expired). Its handlers never touch
    // the splash, which may be gone by then.
    static void login(std::function<void()> finished = {});

protected:
    void viewDidLoad() override;
};
