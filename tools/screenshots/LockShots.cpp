// The gesture lock in each state of its grid (set, verify, change; drawing, warnings, locked out,
// unlocked), the "Forgot Pattern" prompt and a wrong password there, the log-out question, an update offer arriving under the
// lock and the gesture settings.

#include "ScreenshotRegistry.h"

#include "app/StorePresenter.h"
#include "lock/GestureViewController.h"
#include "lock/LockAttempts.h"
#include "lock/QXLockMainView.h"
#include "lock/QXLockVC.h"
#include "lock/QXLockView.h"
#include "lock/QXLockItemView.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "store/CheckVersion.h"
#include "store/StorageKeys.h"

#include "widgets/ToggleView.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>

#include <functional>

namespace {

// Serves as the stored user name and also as the key under which the pattern is kept in
// SecureStore.
const QString user = QStringLiteral("13800138000");
// Each digit is an index into the grid's items, so this drawing passes items 0, 1, 2, 5 and 8 in
// that order.
const QString pattern = QStringLiteral("01258");

void mouse(QWidget* grid, QEvent::Type type, const QPoint& at)
{
    // Qt reports the buttons still down after the event: none once the finger lifts, the left one
    // during press and move.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, grid->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the grid has handled it on return.
    QCoreApplication::sendEvent(grid, &event);
}

// Draws the digits; with lift unset the finger stays down, so the drawing shows.
void draw(QXLockView* grid, const QString& digits, bool lift = true)
{
    // Needs at least one digit, since first() and last() are taken below, and each digit must be a
    // valid item index. Item geometry is relative to the item's parent, so the points fit only
    // while the items are direct children of the grid, and only once it has been laid out.
    QList<QPoint> points;
    for (QChar digit : digits)
        points << grid->items().at(digit.digitValue())->geometry().center();
    mouse(grid, QEvent::MouseButtonPress, points.first());
    // The moves begin with the first point again: "01258" sends one press, five moves and, when
    // lifted, one release.
    for (const QPoint& point : points)
        mouse(grid, QEvent::MouseMove, point);
    if (lift)
        mouse(grid, QEvent::MouseButtonRelease, points.last());
}

// A fresh user state: the login password stored, the pattern when asked for, no attempts used.
void prepare(bool withPattern)
{
    // These stores outlive a single shot, so everything an earlier scene may have left is
    // overwritten or removed here.
    UserDefaults* defaults = UserDefaults::sharedInstance();
    defaults->setText(StorageKeys::userName, user);
    // One of the verify scenes switches this flag on; removing it keeps the drawing in later
    // scenes unaffected.
    defaults->remove(StorageKeys::showPattern);
    defaults->remove(StorageKeys::showText);
    // Wrong drawings from an earlier scene must not count towards the lock-out of this one.
    LockAttempts::reset(user);
    SecureStore::sharedInstance()->setText(StorageKeys::password, QStringLiteral("123456"));
    // The pattern is removed explicitly when not wanted, because a scene before may have stored
    // one under the same user.
    if (withPattern)
        SecureStore::sharedInstance()->setText(user, pattern);
    else
        SecureStore::sharedInstance()->remove(user);
}

Window* phone(ViewController* root)
{
    auto* window = new Window;
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    // Settled before returning, so callers can present or push on a window that is already up.
    ScreenshotRegistry::settle();
    return window;
}

using Scene = std::function<QWidget*()>;

// Builds the scene for the variant's language and screen, then puts both back for other shots.
enum class Mode { Set, Verify, Modify };

// A lock screen over a plain screen; the steps bring it into the state to show.
QWidget* lock(Mode mode, bool withPattern, const std::function<void(QXLockVC*)>& steps)
{
    // Stored values come first, so that the lock screen is created with them in place.
    prepare(withPattern);
    auto* root = new ViewController;
    Window* window = phone(root);
    // The empty braces are callbacks left unset: the scene ends at the lock's own result and
    // nothing is run afterwards.
    QXLockVC* lock = mode == Mode::Set ? QXLockVC::showSettingLockVCInVC(root, {})
        : mode == Mode::Verify         ? QXLockVC::showVerifyLockVCInVC(root, {}, {})
                                       : QXLockVC::showModifyLockVCInVC(root, {});
    // The grid needs its final geometry before the steps run, because draw() takes its points from
    // the items' positions.
    ScreenshotRegistry::settle();
    // An empty function tests false, which is how the start scenes pass no steps.
    if (steps)
        steps(lock);
    ScreenshotRegistry::settle();
    return window;
}

// The gesture settings; with turnOff the pattern switch is moved off, which asks for the pattern.
QWidget* settings(bool withPattern, bool turnOff = false)
{
    prepare(withPattern);
    auto* stack = new NavigationController(new ViewController);
    Window* window = phone(stack);
    auto* screen = new GestureViewController;
    stack->pushViewController(screen, false);
    ScreenshotRegistry::settle();
    if (turnOff) {
        // The switch is moved first and its handler is then called by hand with that same switch,
        // in place of a tap.
        screen->patternSwitch()->setSelectedButton(0);
        screen->selectLeftButton(screen->patternSwitch());
        ScreenshotRegistry::settle();
    }
    return window;
}

// Must stay above group: objects in one file are initialised in order of declaration, and group's
// function reads this table. It must likewise stay below user and pattern, which the scenes use.
const std::pair<const char*, Scene> scenes[] = {
    {"lock_set_start", [] { return lock(Mode::Set, false, {}); }},
    {"lock_set_drawing", [] { return lock(Mode::Set, false, [](QXLockVC* l) { draw(l->lockView(), pattern, false); }); }},
    {"lock_set_again", [] { return lock(Mode::Set, false, [](QXLockVC* l) { draw(l->lockView(), pattern); }); }},
    {"lock_set_mismatch", [] {
         return lock(Mode::Set, false, [](QXLockVC* l) {
             // The first drawing is the new pattern and the second is its repetition. Here they
             // differ, "01258" against "3456", which brings up the mismatch.
             draw(l->lockView(), pattern);
             draw(l->lockView(), QStringLiteral("3456"));
         });
     }},
    {"lock_set_too_short", [] { return lock(Mode::Set, false, [](QXLockVC* l) { draw(l->lockView(), QStringLiteral("012")); }); }},
    {"lock_set_done", [] {
         return lock(Mode::Set, false, [](QXLockVC* l) {
             // Drawing the same pattern twice enters it and then confirms it.
             draw(l->lockView(), pattern);
             draw(l->lockView(), pattern);
         });
     }},
    {"lock_verify_start", [] { return lock(Mode::Verify, true, {}); }},
    {"lock_verify_drawing", [] { return lock(Mode::Verify, true, [](QXLockVC* l) { draw(l->lockView(), QStringLiteral("630124"), false); }); }},
    {"lock_verify_hidden_drawing", [] {
         return lock(Mode::Verify, true, [](QXLockVC* l) {
             // Set in the steps because prepare() removes the flag before the lock is created. The
             // finger stays down afterwards, so the picture is taken in the middle of the drawing.
             UserDefaults::sharedInstance()->setBool(StorageKeys::showPattern, true);
             draw(l->lockView(), pattern, false);
         });
     }},
    {"lock_verify_wrong", [] {
         return lock(Mode::Verify, true, [](QXLockVC* l) {
             // Differs from the stored "01258", so each lifted drawing is a wrong try. Two of them
             // show the warning before the lock-out.
             draw(l->lockView(), QStringLiteral("0124"));
             draw(l->lockView(), QStringLiteral("0124"));
         });
     }},
    {"lock_verify_locked_out", [] {
         return lock(Mode::Verify, true, [](QXLockVC* l) {
             // Attempts start at zero after prepare(), so these five lifted drawings are wrong
             // tries one to five and end in the lock-out. A change to the permitted number of
             // tries needs a change here.
             for (int i = 0; i < 5; ++i)
                 draw(l->lockView(), QStringLiteral("0124"));
         });
     }},
    {"lock_verify_unlocked", [] { return lock(Mode::Verify, true, [](QXLockVC* l) { draw(l->lockView(), pattern); }); }},
    {"lock_verify_forgot_prompt", [] { return lock(Mode::Verify, true, [](QXLockVC* l) { l->forgetBtn()->click(); }); }},
    {"lock_verify_wrong_password", [] {
         return lock(Mode::Verify, true, [](QXLockVC* l) {
             l->forgetBtn()->click();
             // Lets the prompt opened by the click appear before an answer is given to it.
             ScreenshotRegistry::settle();
             // Calls the prompt's answer handler directly with a text that differs from the
             // password stored by prepare().
             l->ChengeYesFeedView(QStringLiteral("not-the-password"));
         });
     }},
    {"lock_verify_logout_question", [] { return lock(Mode::Verify, true, [](QXLockVC* l) { l->modifyBtn()->click(); }); }},
    // The offer waits beneath the lock: the lock alone shows.
    {"lock_update_offer", [] {
         return lock(Mode::Verify, true, [](QXLockVC*) {
             // Created before the result is delivered, so that it exists when the update offer
             // arrives. The key window is the one that lock() has just shown.
             new StorePresenter(Window::keyWindow());
             CheckVersion::sharedInstance()->callBack1SelectorWithDictionary(
                 {{QStringLiteral("update"), QStringLiteral("YES")},
                  {QStringLiteral("path"), QStringLiteral("https://downloads.example.com/autowatch")}});
         });
     }},
    {"lock_modify_start", [] { return lock(Mode::Modify, true, {}); }},
    {"lock_modify_new_pattern", [] { return lock(Mode::Modify, true, [](QXLockVC* l) { draw(l->lockView(), pattern); }); }},
    {"gesture_settings_off", [] { return settings(false); }},
    {"gesture_settings_on", [] { return settings(true); }},
    {"gesture_settings_verify", [] { return settings(true, true); }},
};

// Turns each table row into a registered shot, so a new scene needs only a new row above.
const ScreenshotGroup group([](ScreenshotRegistry& r) {
    for (const auto& [name, scene] : scenes)
        r.add(QLatin1String(name), scene);
});

} // namespace
