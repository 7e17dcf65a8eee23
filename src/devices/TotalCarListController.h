#pragma once
// The account's vehicles, where the current device is switched; pushed from home.

#include "app/FCBaseController.h"

class TotalCarListController : public FCBaseController
{
    Q_OBJECT
public:
    explicit TotalCarListController(QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
};
