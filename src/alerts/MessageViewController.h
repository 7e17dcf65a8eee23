#pragma once
// The list of the server's messages; root of the message stack and also pushed from home.

#include "app/FCBaseController.h"

class MessageViewController : public FCBaseController
{
    Q_OBJECT
public:
    explicit MessageViewController(QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
};
