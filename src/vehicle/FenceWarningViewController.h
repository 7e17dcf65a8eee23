#pragma once
// The geo-fence alert switch of the current vehicle, root of the fence stack.

#include "app/FCBaseController.h"

class FenceWarningViewController : public FCBaseController
{
    Q_OBJECT
public:
    explicit FenceWarningViewController(QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
};
