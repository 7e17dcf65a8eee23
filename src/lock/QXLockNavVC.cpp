#include "lock/QXLockNavVC.h"

#include "lock/QXLockVC.h"
#include "platform/ui/KeyGuard.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Window.h"
#include "widgets/Theme.h"

#include <QLabel>

namespace {

bool contains(const QWidget* outer, const QWidget* widget)
{
    return outer && (outer == widget || outer->isAncestorOf(widget));
}

} // namespace

QXLockNavVC::QXLockNavVC(ViewController* root, QObject* parent)
    : NavigationController(root, parent)
{
    new KeyGuard(this, [this](const QWidget* widget) { return covers(widget); });
}

// The bar draws no picture of its own: it takes the colour of the screen below it.
void QXLockNavVC::loadView()
{
    NavigationController::loadView();
    NavigationBar* bar = navigationBar();
    bar->setBackgroundImage(QPixmap());
    bar->setBarTintColor(QXLockVC::kBackgroundColor);
    bar->setTitleColor(Qt::white);
    bar->titleLabel()->setFont(Theme::font(20));
}

// Everything in the lock's window except the lock itself (with what it shows on its own layer) and
// the screens presented over the lock.
bool QXLockNavVC::covers(const QWidget* widget)
{
    if (!isViewLoaded() || !view()->isVisible())
        return false;
    auto* window = qobject_cast<Window*>(view()->window());
    if (!window || widget->window() != window)
        return false;
    if (contains(view(), widget))
        return false;
    for (ViewController* above = presentedViewController(); above; above = above->presentedViewController()) {
        if (above->isViewLoaded() && contains(above->view(), widget))
            return false;
    }
    return true;
}
