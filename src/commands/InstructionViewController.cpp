#include "commands/InstructionViewController.h"

#include "platform/Localizer.h"

InstructionViewController::InstructionViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void InstructionViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Command")));
    setLeftBackNavigationItem(L(QStringLiteral("Back")));
    setGreyBackground();
}
