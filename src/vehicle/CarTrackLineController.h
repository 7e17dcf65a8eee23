#pragma once
// Live tracking: follows the current vehicle on the map while open.

#include "app/FCBaseController.h"

class CarTrackLineController : public FCBaseController
{
    Q_OBJECT
public:
    explicit CarTrackLineController(QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
};
