#pragma once
// The local history of the commands sent from the server's list, root of its stack.

#include "app/FCBaseController.h"

class NoticeListViewController : public FCBaseController
{
    Q_OBJECT
public:
    explicit NoticeListViewController(QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
};
