#pragma once
// The current vehicle's trips, page by page or of one picked day.

#include "app/FCBaseController.h"

class TrackListViewController : public FCBaseController
{
    Q_OBJECT
public:
    explicit TrackListViewController(QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
};
