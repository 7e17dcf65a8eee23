#pragma once
// Placing and sizing the current vehicle's circular geo-fence on the map.

#include "app/FCBaseController.h"

class CarSettingFenceController : public FCBaseController
{
    Q_OBJECT
public:
    explicit CarSettingFenceController(QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
};
