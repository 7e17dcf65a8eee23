#pragma once
// The lock screen's own navigation stack: white titles on a bar in the lock's colour. It owns the
// top of the window: while it is on screen the keyboard reaches only the lock and what the lock
// shows above itself (prompts, alerts), so no key acts on the screens or pop-ups it covers.

#include "platform/ui/NavigationController.h"

class QXLockNavVC : public NavigationController
{
    Q_OBJECT
public:
    explicit QXLockNavVC(ViewController* root, QObject* parent = nullptr);

    bool ownsWindowTop() const override { return true; }

protected:
    void loadView() override;

private:
    bool covers(const QWidget* widget);
};
