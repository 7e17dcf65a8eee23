#pragma once
// The instruction-password (safety) setting, opened from the settings menu.

#include "app/FCBaseController.h"

class SafeSettingController : public FCBaseController
{
    Q_OBJECT
public:
    explicit SafeSettingController(QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
};
