#pragma once
// The account screen, root of the account stack.

#include "app/FCBaseController.h"

class UserInformationViewController : public FCBaseController
{
    Q_OBJECT
public:
    explicit UserInformationViewController(QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
};
