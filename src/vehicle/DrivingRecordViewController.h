#pragma once
// The live-position screen of the current vehicle, root of the driving-record stack.

#include "app/FCBaseController.h"

class DrivingRecordViewController : public FCBaseController
{
    Q_OBJECT
public:
    explicit DrivingRecordViewController(QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
};
