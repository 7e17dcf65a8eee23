#include "account/RegisterViewController.h"

#include "platform/Localizer.h"

RegisterViewController::RegisterViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void RegisterViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    if (m_isForget)
        setTitle(L(QStringLiteral("Forget password")));
    else if (m_isPass)
        setTitle(L(QStringLiteral("Change password")));
    else
        setTitle(L(QStringLiteral("Register")));
    setLeftBackNavigationItem(L(QStringLiteral("Back")));
    setGreyBackground();
}
