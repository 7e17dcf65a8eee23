#pragma once
// The settings menu, root of the settings stack.

#include "app/FCBaseController.h"

class SettingController : public FCBaseController
{
    Q_OBJECT
public:
    explicit SettingController(QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
};
