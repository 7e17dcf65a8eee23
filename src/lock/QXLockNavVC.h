#pragma once
// The lock screen's own navigation stack: white titles on a bar in the lock's colour. While it is
// on screen the keyboard reaches only the lock and what is shown above it (prompts, alerts), so
// neither Escape nor any other key acts on the screens it covers.

#include "platform/ui/NavigationController.h"

class QXLockNavVC : public NavigationController
{
    Q_OBJECT
public:
    explicit QXLockNavVC(ViewController* root, QObject* parent = nullptr);

protected:
    void loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool covers(const QWidget* widget);
};
