/*
 * Gives screens a common look and behaviour: title label, bar buttons, page-view logging and a tip
 * that stands in for missing content. The bar helpers build a button, route its click to goBack(),
 * leftItemClick() or rightItemClick(), and hand it to the navigation item. The title label doubles
 * as the source of the logged page name. The tip is found again by its tag in the view's widget
 * tree, and its taps, like touches and resizes of the view, are handled in one event filter.
 */
#include "screenbase/FCBaseController.h"

#include "platform/AnalyticsClient.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/ui/FittingLabel.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "screenbase/AppNavigator.h"
#include "widgets/Theme.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>

#include <cmath>

namespace {

// Pixels. The title width is a lower bound; the item size is that of text buttons only.
constexpr int titleWidth = 100;
constexpr int itemWidth = 90;
constexpr int itemHeight = 25;
// Tells the event filter whether a tip answers taps or merely blocks them.
const char* const tappableProperty = "noDataTipTappable";

constexpr int smallestTitlePixels = 13;

} // namespace

FCBaseController::FCBaseController(QObject* parent)
    : ViewController(parent)
{
}

void FCBaseController::viewDidLoad()
{
    ViewController::viewDidLoad();
    if (NavigationController* stack = navigationController())
        stack->navigationBar()->setBackgroundImage(Images::named(QStringLiteral("导航栏")));
    // A plain widget paints its palette's background only with auto-fill on; setGreyBackground()
    // swaps the palette and relies on this.
    view()->setAutoFillBackground(true);
    view()->setPalette(QPalette(Qt::white));
}

void FCBaseController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    AnalyticsClient::sharedInstance()->beginLogPageView(pageName());
}

void FCBaseController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    AnalyticsClient::sharedInstance()->endLogPageView(pageName());
}

QString FCBaseController::pageName() const
{
    // Empty until setTitle() has run, so the title should be set before the screen appears.
    return m_titleLabel ? m_titleLabel->text() : QString();
}

void FCBaseController::setTitle(const QString& title)
{
    // One line: as wide as the title needs at full size (the standard width at least); the bar
    // narrows it to the room its items leave, and the text shrinks to that, not below a readable size.
    auto* label = new FittingLabel(FittingLabel::Fit::ShrinkThenWrap);
    QFont font(QStringLiteral("Helvetica Neue"));
    font.setPixelSize(20);
    label->setFont(font);
    label->setMinimumPixelSize(smallestTitlePixels);
    // Rounded up so a fraction of a pixel is not cut off: a title measuring 130.2 gets 131, while
    // one measuring 60 gets the standard 100.
    const int needed = int(std::ceil(QFontMetricsF(font).horizontalAdvance(title)));
    label->resize(qMax(titleWidth, needed), NavigationBar::kBarHeight);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(Theme::clearLabelSheet(Qt::white));
    label->setText(title);
    navigationItem()->setTitleView(label);
    // Each call makes a new label, so the pointer has to follow for pageName() to read the current
    // title.
    m_titleLabel = label;
}

void FCBaseController::setBackgroundImage(const QPixmap& image)
{
    // Built on the first call; later ones only change the picture. It is lowered behind the
    // widgets already in the view, and shown explicitly because a child added to a visible parent
    // stays hidden. The event filter keeps it at the view's size.
    if (!m_backgroundImage) {
        m_backgroundImage = new ImageView(ImageView::ContentMode::ScaleAspectFill, view());
        m_backgroundImage->setGeometry(view()->rect());
        m_backgroundImage->lower();
        m_backgroundImage->show();
    }
    m_backgroundImage->setPixmap(image);
}

// The button stays 90 by 25 pixels whatever the title; a longer one is left to the font
// adjustment. It has no parent until the caller passes it to the navigation item.
QAbstractButton* FCBaseController::makeTitleItem(const QString& title, Qt::Alignment alignment)
{
    auto* button = new ImageButton;
    button->resize(itemWidth, itemHeight);
    button->setFont(Theme::boldFont(17));
    button->setText(title);
    button->setTitleColor(Qt::white);
    button->setAdjustsFontSizeToFitWidth(true);
    button->setContentAlignment(alignment);
    return button;
}

QAbstractButton* FCBaseController::makeImageItem(const QPixmap& image, int width, int height)
{
    auto* button = new ImageButton;
    button->resize(width, height);
    button->setBackgroundImage(image);
    return button;
}

void FCBaseController::setLeftBackNavigationItem(const QString& title)
{
    QAbstractButton* button = makeTitleItem(title, Qt::AlignLeft);
    // With no text to show, the button gets an icon. The cast holds because makeTitleItem()
    // creates an ImageButton.
    if (title.isEmpty())
        static_cast<ImageButton*>(button)->setImageNamed(QStringLiteral("返回"));
    // Naming this as the context ends the connection with the controller, so the lambda cannot run
    // after it is gone.
    connect(button, &QAbstractButton::clicked, this, [this] { goBack(); });
    navigationItem()->setLeftItem(button);
}

void FCBaseController::addNavigationLeftItemWithTitle(const QString& title)
{
    QAbstractButton* button = makeTitleItem(title, Qt::AlignLeft);
    // The captured button is the sender itself, so it exists whenever the lambda runs.
    connect(button, &QAbstractButton::clicked, this, [this, button] { leftItemClick(button); });
    navigationItem()->setLeftItem(button);
}

void FCBaseController::addNavigationLeftItemWithImage(const QPixmap& image, int width, int height)
{
    QAbstractButton* button = makeImageItem(image, width, height);
    connect(button, &QAbstractButton::clicked, this, [this, button] { leftItemClick(button); });
    navigationItem()->setLeftItem(button);
}

void FCBaseController::addNavigationRightItemWithTitle(const QString& title)
{
    QAbstractButton* button = makeTitleItem(title, Qt::AlignRight);
    connect(button, &QAbstractButton::clicked, this, [this, button] { rightItemClick(button); });
    navigationItem()->setRightItem(button);
}

void FCBaseController::addNavigationRightItemWithImage(const QPixmap& image, int width, int height)
{
    QAbstractButton* button = makeImageItem(image, width, height);
    connect(button, &QAbstractButton::clicked, this, [this, button] { rightItemClick(button); });
    navigationItem()->setRightItem(button);
}

void FCBaseController::addSideMenuNavigationItem()
{
    // The click arrives in leftItemClick(), which opens the side menu.
    addNavigationLeftItemWithImage(Images::named(QStringLiteral("设置")), 34, 25);
}

void FCBaseController::addSideMenuOrBackNavigationItem()
{
    NavigationController* stack = navigationController();
    // At depth 1 there is no screen below to go back to; from depth 2 there is. The depth is read
    // once, so call this when the screen is already on its stack; without a stack it gets the menu
    // button.
    if (!stack || stack->depth() < 2)
        addSideMenuNavigationItem();
    else
        setLeftBackNavigationItem(L(QStringLiteral("Back")));
}

void FCBaseController::setGreyBackground()
{
    // A subclass doing this in its viewDidLoad() must call the base version first, or the white
    // set there replaces the grey.
    view()->setPalette(QPalette(Theme::backgroundGray));
}

void FCBaseController::leftItemClick(QObject*)
{
    // Without a running shell there is no navigator, and the click does nothing.
    if (AppNavigator* navigator = AppNavigator::current())
        navigator->openSideMenu();
}

void FCBaseController::rightItemClick(QObject*)
{
}

void FCBaseController::goBack()
{
    if (NavigationController* stack = navigationController())
        stack->popViewControllerAnimated(true);
}

// Returns a label without a parent, hidden until the caller places and shows it. It is sized to
// the main screen rather than to the view, and the text is centred in that area.
QLabel* FCBaseController::makeTip(const QString& text, bool tappable)
{
    auto* tip = new QLabel(text);
    tip->setGeometry(QRect(QPoint(0, 0), DeviceEnv::sharedInstance()->mainScreenSize().toSize()));
    tip->setAlignment(Qt::AlignCenter);
    tip->setWordWrap(true);
    tip->setFont(Theme::boldFont(18));
    tip->setStyleSheet(Theme::clearLabelSheet(Theme::gray));
    // Both removeNoDataTip() and the event filter recognise the tip by this tag alone.
    setTag(tip, kNoDataTipTag);
    tip->setProperty(tappableProperty, tappable);
    tip->installEventFilter(this);
    return tip;
}

void FCBaseController::addNoDataTip(const QString& text, std::function<void()> refreshBlock)
{
    // Keeps it to one tip at a time, which removal relies on, as it deletes a single match.
    removeNoDataTip();
    QLabel* tip = makeTip(text, true);
    tip->setParent(view());
    tip->show();
    // May be empty: clickTipView() tests it before calling.
    m_tipBlock = std::move(refreshBlock);
}

void FCBaseController::addNoDataTipToParent(const QString& text, QWidget* parent)
{
    removeNoDataTip();
    QLabel* tip = makeTip(text, false);
    // A given parent should lie within this screen's view, since removal searches from there.
    tip->setParent(parent ? parent : view());
    tip->show();
}

void FCBaseController::removeNoDataTip()
{
    // Without this check, view() would build the whole view just to look for a tip.
    if (!isViewLoaded())
        return;
    // With no tip up this deletes null, which does nothing.
    delete viewWithTag(view(), kNoDataTipTag);
}

void FCBaseController::clickTipView()
{
    if (m_tipBlock)
        m_tipBlock();
}

// Events of the view are only watched and still reach the base class, while presses and releases
// on a tip end here.
bool FCBaseController::eventFilter(QObject* watched, QEvent* event)
{
    if (isViewLoaded() && watched == view()) {
        if (event->type() == QEvent::MouseButtonRelease && view()->focusWidget())
            view()->focusWidget()->clearFocus(); // a touch on the screen ends editing
        if (event->type() == QEvent::Resize && m_backgroundImage)
            m_backgroundImage->setGeometry(view()->rect());
    }
    // The tip takes the touches that land on it; only the one made with an action answers a tap.
    if (ViewController::tag(qobject_cast<QWidget*>(watched)) == kNoDataTipTag) {
        // Taken as well, since a press that QLabel leaves unhandled would travel on to the parent
        // widget.
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            auto* tip = static_cast<QWidget*>(watched);
            // Qt sends the release to the widget that was pressed even when the pointer has left
            // it, so a touch dragged off the tip is not a tap. The position and rect() both use
            // the tip's own coordinates.
            if (tip->property(tappableProperty).toBool() && tip->rect().contains(mouse->position().toPoint()))
                clickTipView();
            return true;
        }
    }
    return ViewController::eventFilter(watched, event);
}
