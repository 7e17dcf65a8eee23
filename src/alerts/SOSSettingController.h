#pragma once
// The alert notification settings, opened from the settings menu.

#include "app/FCBaseController.h"

class SOSSettingController : public FCBaseController
{
    Q_OBJECT
public:
    explicit SOSSettingController(QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
};
