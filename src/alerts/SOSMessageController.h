#pragma once
// The list of the account's alerts; root of the alert stack and also pushed from home.

#include "app/FCBaseController.h"

class SOSMessageController : public FCBaseController
{
    Q_OBJECT
public:
    explicit SOSMessageController(QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
};
