#include "lock/QXLockVC.h"
#include "store/StorageKeys.h"

#include "platform/Localizer.h"
#include "platform/Scheduler.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"
#include "platform/ui/NavigationController.h"

QXLockVC::QXLockVC(QObject* parent)
    : ViewController(parent)
{
}

// The pattern lives in the secure store under the user name.
bool QXLockVC::hasPwd()
{
    const std::optional<QString> user = UserDefaults::sharedInstance()->text(StorageKeys::userName);
    if (!user || user->isEmpty())
        return false;
    const std::optional<QString> pattern = SecureStore::sharedInstance()->text(*user);
    return pattern && !pattern->isEmpty();
}

void QXLockVC::showVerifyLockVCInVC(ViewController* presenter, ForgetPwdBlock forgetPwdBlock, SuccessBlock successBlock)
{
    auto* lock = new QXLockVC;
    lock->m_forgetPwdBlock = std::move(forgetPwdBlock);
    lock->m_successBlock = std::move(successBlock);
    presenter->presentViewController(new NavigationController(lock), true);
}

void QXLockVC::viewDidLoad()
{
    setTitle(L(QStringLiteral("Pattern")));
    view()->setAutoFillBackground(true);
    view()->setPalette(QPalette(QColor(240, 240, 240)));
}

void QXLockVC::dismiss(double delay)
{
    Scheduler::sharedInstance()->after(delay, this, [this] { dismissViewControllerAnimated(true); });
}
