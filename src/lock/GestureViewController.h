#pragma once
// The gesture-lock settings, opened from the settings menu.

#include "app/FCBaseController.h"

class GestureViewController : public FCBaseController
{
    Q_OBJECT
public:
    explicit GestureViewController(QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
};
