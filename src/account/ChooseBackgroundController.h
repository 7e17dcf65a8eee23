#pragma once
// Choosing the home screen's background picture; pushed from the home logo.

#include "app/FCBaseController.h"

class ChooseBackgroundController : public FCBaseController
{
    Q_OBJECT
public:
    explicit ChooseBackgroundController(QObject* parent = nullptr);

protected:
    void viewDidLoad() override;
};
