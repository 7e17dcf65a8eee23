// The shared widgets (indicator, toast, password prompt, action sheet, switch, picker) and the base
// screen with both bar styles.

#include "ScreenshotRegistry.h"

#include "alerts/AlertRules.h"
#include "platform/Localizer.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "screenbase/FCBaseController.h"
#include "widgets/AlertCell.h"
#include "widgets/HVProgressHUD.h"
#include "widgets/JRHUDManager.h"
#include "widgets/MyPopBox.h"
#include "widgets/PasswordPrompt.h"
#include "widgets/PopOperationView.h"
#include "widgets/SOSSettingPickTimeView.h"
#include "widgets/ToggleView.h"

#include <QApplication>
#include <QLabel>

namespace {

// A minimal screen for the widgets to lie over, which also serves as the subject of the two
// base-screen shots. The title and the role are kept in fields because they are applied only when
// the view loads.
class SampleScreen : public FCBaseController
{
public:
    SampleScreen(const QString& title, bool stackRoot)
        : m_name(title)
        , m_stackRoot(stackRoot)
    {
    }

protected:
    void viewDidLoad() override
    {
        // The base class goes first, so the title, background and bar items are set on a view it
        // has already prepared.
        FCBaseController::viewDidLoad();
        setTitle(m_name);
        setGreyBackground();
        // A stack's root offers the side menu, as there is nothing to go back to; a pushed screen
        // gets the back item instead.
        if (m_stackRoot)
            addSideMenuNavigationItem();
        else
            setLeftBackNavigationItem(L(QStringLiteral("Back")));
        auto* text = new QLabel(L(QStringLiteral("Status")), view());
        // The label runs from x = 20 to 355, which leaves equal margins of 20 in a view 375 wide.
        text->setGeometry(20, 40, 335, 30);
    }

private:
    QString m_name;
    bool m_stackRoot;
};

// Returns a window that is already shown and settled. stackOut may be left null; callers pass it
// when they need the stack to push on or to cover with an indicator.
Window* phone(NavigationController** stackOut = nullptr)
{
    auto* window = new Window;
    auto* stack = new NavigationController(new SampleScreen(L(QStringLiteral("Home")), true));
    window->setRootViewController(stack);
    window->makeKeyAndVisible();
    ScreenshotRegistry::settle();
    if (stackOut)
        *stackOut = stack;
    return window;
}

QLabel* imageView(const QString& name)
{
    auto* view = new QLabel;
    const QPixmap image = Images::named(name);
    view->setPixmap(image);
    // The size is in device-independent units: a 74 by 74 pixel image with a ratio of 2 gives a
    // label of 37 by 37. A missing image gets that same fixed size, so the label never collapses
    // to nothing.
    view->resize(image.isNull() ? QSize(37, 37) : image.deviceIndependentSize().toSize());
    return view;
}

// The busy state always comes first. An empty image leaves it standing, while a named one ends it
// with that icon and text, the way a finished call would.
QWidget* indicator(const QString& image, const QString& text)
{
    NavigationController* stack = nullptr;
    Window* window = phone(&stack);
    JRHUDManager* hud = JRHUDManager::sharedInstance();
    const JRHUDManager::BusyHold busy = hud->progressHUDOnView(
        stack->view(), nullptr, HVProgressHUD::Indeterminate, L(QStringLiteral("Loging in")), QString());
    // The spinner stands as long as the shot's window, as it would for a call still running.
    QObject::connect(window, &QObject::destroyed, [busy] {});
    // The indicator is dismissed into its result, so the success and error shots go through the
    // same path as a real call and not straight to the icon.
    if (!image.isEmpty())
        hud->progressHUDDismiss(true, 1.0, imageView(image), HVProgressHUD::CustomView, text, QString(), hud, {});
    ScreenshotRegistry::settle(0.4);
    return window;
}

// The result is a bare row and not a phone window. The label and the switch are children of the
// row, so they are deleted with it.
QWidget* toggleRow(int selected)
{
    auto* row = new QWidget;
    row->resize(375, 60);
    // Without this the palette's white would not be painted, since a plain QWidget does not fill
    // its own background.
    row->setAutoFillBackground(true);
    row->setPalette(QPalette(Qt::white));
    auto* label = new QLabel(L(QStringLiteral("Alert notification")), row);
    label->setGeometry(15, 16, 250, 28);
    auto* toggle = new ToggleView(QRect(0, 0, 60, 28), 1, 1, 0, row);
    // At 60 by 28 the switch spans x = 300 to 360, leaving 15 on the right to match the label's
    // left margin, and 16 above and below in the row of 60.
    toggle->move(300, 16);
    toggle->setSelectedButton(selected);
    ScreenshotRegistry::settle(0.2);
    return row;
}

// The picker is not handed a window, so the phone window is made and shown first. The title and
// mode are set before showPicker, which opens the picker with them.
QWidget* picker(qint64 mode, const QString& type)
{
    Window* window = phone();
    auto* view = new SOSSettingPickTimeView;
    view->setType(type);
    view->setNewPicTime(mode);
    view->showPicker();
    ScreenshotRegistry::settle();
    return window;
}

// The builders differ mainly in what they lay over phone(); the toggle rows are the exception and
// stand alone.
const ScreenshotGroup group([](ScreenshotRegistry& r) {
    r.add(QStringLiteral("indicator-busy"), [] { return indicator(QString(), QString()); });
    r.add(QStringLiteral("indicator-success"), [] {
        return indicator(QStringLiteral("ProgressHUD.bundle/success-white.png"), L(QStringLiteral("Logon success")));
    });
    r.add(QStringLiteral("indicator-error"), [] {
        return indicator(QStringLiteral("ProgressHUD.bundle/error-white.png"), L(QStringLiteral("Abnormal network")));
    });
    r.add(QStringLiteral("indicator-toast"), [] {
        Window* window = phone();
        JRHUDManager::totastOnView(nullptr, QStringLiteral("收到告警消息"), 2.0);
        ScreenshotRegistry::settle();
        return window;
    });
    r.add(QStringLiteral("popbox-password"), [] {
        Window* window = phone();
        MyPopBox* box = PasswordPrompt::ask(L(QStringLiteral("Enter password")), window, [] {});
        ScreenshotRegistry::settle();
        // The prompt hands back its box, and the text field is reached through the box's content.
        // The digits are typed after the prompt has settled, so the shot shows a filled field.
        if (auto* panel = qobject_cast<AlertCell*>(box->content()))
            panel->nameText()->setText(QStringLiteral("123456"));
        return window;
    });
    r.add(QStringLiteral("action-sheet"), [] {
        Window* window = phone();
        // The callback does nothing because no option is chosen; the shot is of the open sheet.
        auto* sheet = new PopOperationView(qApp, [](qint64) {});
        sheet->setArray({ L(QStringLiteral("Change the background")) });
        sheet->showSheet();
        ScreenshotRegistry::settle();
        return window;
    });
    r.add(QStringLiteral("toggle-off"), [] { return toggleRow(0); });
    r.add(QStringLiteral("toggle-on"), [] { return toggleRow(1); });
    // Titled as the notification settings and the trip list open them.
    r.add(QStringLiteral("picker-time"), [] {
        return picker(
            SOSSettingPickTimeView::TimeOfDay, L(AlertRules::settingRowTitleKey(AlertRules::SettingRow::StartTime)));
    });
    r.add(QStringLiteral("picker-date"),
        [] { return picker(SOSSettingPickTimeView::CalendarDate, L(QStringLiteral("Select time"))); });
    r.add(QStringLiteral("base-screen-root"), [] { return static_cast<QWidget*>(phone()); });
    r.add(QStringLiteral("base-screen-pushed"), [] {
        NavigationController* stack = nullptr;
        Window* window = phone(&stack);
        // The second screen goes on the stack that phone() handed out, with stackRoot false, so it
        // shows the back item while the home screen lies beneath it.
        stack->pushViewController(new SampleScreen(L(QStringLiteral("Driving logs")), false), false);
        ScreenshotRegistry::settle();
        return window;
    });
});

} // namespace
