#include "widgets/JRHUDManager.h"

#include "platform/DeviceEnv.h"
#include "platform/ProcessWide.h"
#include "platform/Scheduler.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "widgets/ColorExtras.h"

#include <QLabel>

namespace {

constexpr double followUpSeconds = 1.5;
constexpr double resultSeconds = 1.0;

QLabel* resultPicture(const QString& name)
{
    auto* picture = new QLabel;
    picture->setPixmap(Images::named(name));
    return picture;
}

// The toast lies on the window itself, above the overlay layer: the layer takes every touch within
// its children, and a toast must let touches through to whatever lies beneath. A toast of a lock
// lies on the lock, which stands above the window's other toasts.
QWidget* toastHost(const QWidget* view = nullptr)
{
    Window* window = Window::keyWindow();
    QWidget* top = window && view ? window->topViewFor(view) : nullptr;
    return top ? top : window;
}

// The platform font of the toast is missing here; the bundled CJK face stands in for it.
QFont toastFont()
{
    QFont font;
    if (DeviceEnv::sharedInstance()->idiom() == QLatin1String("phone"))
        font.setFamilies({ QStringLiteral("FZLTHJW--GB1-0"), QStringLiteral("WenQuanYi Micro Hei") });
    font.setPixelSize(14);
    return font;
}

} // namespace

// Shared by a hold's copies: ends the indicator when the last copy goes.
class JRHUDManager::BusyHold::End
{
public:
    explicit End(HVProgressHUD* hud)
        : m_hud(hud)
    {
    }
    ~End() { JRHUDManager::sharedInstance()->releaseBusy(m_hud); }
    Q_DISABLE_COPY_MOVE(End)

private:
    QPointer<HVProgressHUD> m_hud;
};

JRHUDManager::BusyHold::BusyHold(HVProgressHUD* hud)
    : m_end(std::make_shared<End>(hud))
{
}

JRHUDManager* JRHUDManager::sharedInstance()
{
    static ProcessWide<JRHUDManager> instance([] { return new JRHUDManager; });
    return instance.get();
}

JRHUDManager::BusyHold JRHUDManager::busy(QWidget* view, const QString& title)
{
    return progressHUDOnView(view, nullptr, HVProgressHUD::Indeterminate, title, QString());
}

JRHUDManager::BusyHold JRHUDManager::busyOver(ViewController* screen, const QString& title)
{
    NavigationController* stack = screen->navigationController();
    return busy(stack ? stack->view() : screen->view(), title);
}

void JRHUDManager::succeeded(const QString& text)
{
    succeeded(text, this, {});
}

void JRHUDManager::succeeded(const QString& text, QObject* context, std::function<void()> followUp)
{
    progressHUDDismiss(true, resultSeconds, resultPicture(QStringLiteral("ProgressHUD.bundle/success-white.png")),
        HVProgressHUD::CustomView, text, QString(), context, std::move(followUp));
}

void JRHUDManager::failed(const QString& text)
{
    failed(text, this, {});
}

void JRHUDManager::failed(const QString& text, QObject* context, std::function<void()> followUp)
{
    progressHUDDismiss(true, resultSeconds, resultPicture(QStringLiteral("ProgressHUD.bundle/error-white.png")),
        HVProgressHUD::CustomView, text, QString(), context, std::move(followUp));
}

JRHUDManager::BusyHold JRHUDManager::progressHUDOnView(
    QWidget* view, QWidget* customView, HVProgressHUD::Mode mode, const QString& title, const QString& detailTitle)
{
    if (!view)
        return {}; // nothing raised, nothing to end
    delete m_progressHUD; // replaced at once: no fade, no hidden callback
    auto* hud = new HVProgressHUD(view);
    // A lock coming up covers the call's indicator but leaves it to the call.
    Window::keepThroughClosing(hud);
    ViewController::setTag(hud, kProgressHUDTag);
    hud->setDelegate(this);
    hud->setCustomView(customView);
    hud->setMode(mode);
    hud->setLabelText(title);
    hud->setDetailsLabelText(detailTitle);
    m_progressHUD = hud;
    Scheduler::sharedInstance()->post(
        [this] {
            if (m_progressHUD)
                m_progressHUD->showAnimated(true);
        },
        this);
    return BusyHold(hud);
}

void JRHUDManager::progressHUDDismiss(bool animated, double delay, QWidget* customView, HVProgressHUD::Mode mode,
    const QString& title, const QString& detailTitle, QObject* context, std::function<void()> HUDBlock)
{
    if (!m_progressHUD) {
        delete customView;
        return;
    }
    m_resultShown = m_progressHUD;
    m_progressHUD->setCustomView(customView);
    m_progressHUD->setMode(mode);
    m_progressHUD->setLabelText(title);
    m_progressHUD->setDetailsLabelText(detailTitle);
    m_progressHUD->hideAfterDelay(animated, delay);
    if (context && HUDBlock)
        Scheduler::sharedInstance()->after(followUpSeconds, context, std::move(HUDBlock));
}

void JRHUDManager::releaseBusy(HVProgressHUD* hud)
{
    if (hud && hud == m_progressHUD && hud != m_resultShown)
        hud->hideAnimated(false);
}

// Only the current indicator's hide removes it: an older box hiding late must not take a newer one
// (and with it the newer result's follow-up) away.
void JRHUDManager::hudWasHidden(HVProgressHUD* hud)
{
    if (hud != m_progressHUD)
        return;
    m_progressHUD = nullptr;
    hud->hide();
    hud->deleteLater();
}

void JRHUDManager::totastOnView(QWidget* view, const QString& message)
{
    totastOnView(view, message, 1.0);
}

void JRHUDManager::totastOnView(QWidget* view, const QString& message, double delay)
{
    sharedInstance()->totastWithMessage(message, delay, view);
}

HVProgressHUD* JRHUDManager::toast() const
{
    QWidget* host = toastHost();
    if (!host)
        return nullptr;
    // On the window or on a lock standing on it.
    for (auto* hud : host->findChildren<HVProgressHUD*>()) {
        if (ViewController::tag(hud) == kToastTag)
            return hud;
    }
    return nullptr;
}

void JRHUDManager::totastWithMessage(const QString& message, double delay, const QWidget* view)
{
    QWidget* host = toastHost(view);
    if (!host)
        return;
    if (QPointer<HVProgressHUD> old = toast()) {
        ViewController::setTag(old, 0);
        Scheduler::sharedInstance()->post([old] {
            if (old)
                old->hideAnimated(false);
        });
    }
    HVProgressHUD* hud = HVProgressHUD::showHUDAddedTo(host, true);
    hud->setAlpha(0.7);
    hud->setColor(ColorExtras::colorWithHexString(QStringLiteral("000000")));
    hud->setDetailsLabelFont(toastFont());
    hud->setMode(HVProgressHUD::Text);
    hud->setDetailsLabelText(message);
    hud->setXMargin(33);
    hud->setYMargin(14);
    hud->setYOffset(toastYOffset());
    hud->setRemoveFromSuperViewOnHide(true);
    hud->setTakesTouches(false);
    ViewController::setTag(hud, kToastTag);
    hud->hideAfterDelay(true, delay);
}

// With a 20-point status bar in portrait the toast's centre stands 191 points above the screen's bottom.
float JRHUDManager::toastYOffset()
{
    const DeviceEnv* env = DeviceEnv::sharedInstance();
    const double applicationHeight = env->mainScreenSize().height() - env->statusBarHeight();
    return static_cast<float>((applicationHeight - 44) * 0.5 - 159);
}
