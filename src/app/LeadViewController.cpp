/*
 * Builds a horizontal strip of screen-sized pages inside a scroll area, with a page indicator over
 * it and a button on the last page. Pictures are loaded lazily: the first while the strip is
 * built, the others from the scroll bar's valueChanged signal as their pages come into view. The
 * snap positions, the labels' places and the page number worked out while scrolling all rest on a
 * page being exactly one screen wide. The button stores the flag for the guide and then asks the
 * navigator for the login screen.
 */
#include "app/LeadViewController.h"

#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/UserDefaults.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Images.h"
#include "platform/ui/PageControl.h"
#include "screenbase/AppNavigator.h"
#include "store/StorageKeys.h"
#include "widgets/ColorExtras.h"
#include "widgets/Theme.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>

namespace {

// Zero-based, so with four pages this is 3; both the button's place and the hiding of the page
// indicator depend on it.
constexpr int kLastPage = LeadViewController::kPageCount - 1;

QSize screenSize()
{
    return DeviceEnv::sharedInstance()->mainScreenSize().toSize();
}

QString pictureName(int page)
{
    // Pages count from 0 but picture names from 1: page 0 gives the name ending in 1, page 3 the
    // one ending in 4.
    return QStringLiteral("启动%1").arg(page + 1);
}

// Page by page, without bouncing past the first or the last page.
void makePaging(QScrollArea* scrollView, int pageWidth)
{
    QScroller::grabGesture(scrollView->viewport(), QScroller::LeftMouseButtonGesture);
    QScroller* scroller = QScroller::scroller(scrollView->viewport());
    // One snap position per page, in pixels: a width of 400 gives 0, 400, 800 and 1200, so a flick
    // comes to rest on a whole page.
    QList<qreal> pages;
    for (int page = 0; page < LeadViewController::kPageCount; ++page)
        pages << qreal(page * pageWidth);
    scroller->setSnapPositionsX(pages);
    QScrollerProperties properties = scroller->scrollerProperties();
    properties.setScrollMetric(
        QScrollerProperties::HorizontalOvershootPolicy, QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    properties.setScrollMetric(
        QScrollerProperties::VerticalOvershootPolicy, QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    scroller->setScrollerProperties(properties);
}

} // namespace

LeadViewController::LeadViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void LeadViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    const QSize screen = screenSize();
    const int W = screen.width();
    const int H = screen.height();

    m_imageScrollView = new QScrollArea(view());
    m_imageScrollView->setGeometry(0, 0, W, H);
    m_imageScrollView->setFrameShape(QFrame::NoFrame);
    m_imageScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_imageScrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    buildPages(screen);
    makePaging(m_imageScrollView, W);
    connect(m_imageScrollView->horizontalScrollBar(), &QScrollBar::valueChanged, this,
        &LeadViewController::scrollViewDidScroll);

    m_pageControl = new PageControl(view());
    m_pageControl->resize(50, 12);
    // Centres the 50 by 12 control on the middle of the width and on 95% of the height: on a 400
    // by 800 screen it lands at 175, 754.
    m_pageControl->move(qRound(0.5 * W - 25), qRound(0.95 * H - 6));
    m_pageControl->setNumberOfPages(kPageCount);
    m_pageControl->setCurrentPageIndicatorTintColor(Qt::black);
    m_pageControl->setPageIndicatorTintColor(Qt::gray);
    m_pageControl->raise();
}

void LeadViewController::buildPages(const QSize& screen)
{
    const int W = screen.width();
    const int H = screen.height();
    auto* pages = new QWidget;
    pages->resize(kPageCount * W, H);
    for (int page = 0; page < kPageCount; ++page) {
        auto* image = new QLabel(pages);
        image->setGeometry(page * W, 0, W, H);
        m_pageImages.append(image);
        addCaption(pages, QRect(page * W + 24, qRound(0.6 * H), W - 48, qRound(0.145 * H)), page);
    }
    // Needs the labels appended above, since showPicture finds them by page index.
    showPicture(0);
    m_experienceButton = new ImageButton(pages);
    // Placed in the strip's coordinates, centred on the last page: with a width of 400 the left
    // edge is 1200 + 73 = 1273.
    m_experienceButton->setGeometry(kLastPage * W + (W - 254) / 2, qRound(0.85 * H), 254, 44);
    m_experienceButton->setText(L(QStringLiteral("Experience")));
    m_experienceButton->setTitleColor(Qt::white);
    m_experienceButton->setBackgroundImage(ColorExtras::getImageWithColor(QColor(36, 136, 247)));
    connect(m_experienceButton, &ImageButton::clicked, this, &LeadViewController::gotoHome);
    // The scroll area takes ownership of the strip, and with it of the labels, captions and button
    // that are its children.
    m_imageScrollView->setWidget(pages);
}

void LeadViewController::scrollViewDidScroll()
{
    const int width = m_imageScrollView->viewport()->width();
    const int offset = m_imageScrollView->horizontalScrollBar()->value();
    // Whole pages scrolled past the left edge: with a width of 400, offset 500 gives page 1, and
    // the remainder of 100 means page 2 is partly visible and needs its picture too. A zero width
    // falls back to page 0 instead of dividing by it.
    const int page = width > 0 ? offset / width : 0;
    // The pages that scroll into view get their pictures now; the first frame draws only the first.
    showPicture(page);
    if (width > 0 && offset % width != 0)
        showPicture(page + 1);
    // The indicator disappears once the last page is fully reached and returns, with the right
    // page marked, as soon as the user drags back.
    m_pageControl->setVisible(page != kLastPage);
    if (page != kLastPage)
        m_pageControl->setCurrentPage(page);
}

// What the page's picture stands for, in words, just above the picture's caption bar.
void LeadViewController::addCaption(QWidget* pages, const QRect& frame, int page)
{
    auto* caption = new QLabel(pages);
    caption->setGeometry(frame);
    caption->setTextFormat(Qt::PlainText);
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    Theme::setPixelSize(caption, 17);
    // A palette, not a style sheet: the guide is the first frame and a style sheet costs a style.
    Theme::setTextColor(caption, QColor(0x3A, 0x4A, 0x5E));
    caption->setText(L(QStringLiteral("Guide caption %1").arg(page + 1)));
}

void LeadViewController::prepareFirstPicture()
{
    // Name and size have to equal those showPicture(0) asks for later; the first label is
    // screen-sized, so they do.
    Images::prepare(pictureName(0), screenSize());
}

// Each page is seen once or twice: its picture is not kept in the shared cache.
void LeadViewController::showPicture(int page)
{
    // An index outside the list yields null and is ignored. The pixmap check makes repeated scroll
    // signals cheap, as a page that has its picture is not loaded again.
    QLabel* image = m_pageImages.value(page);
    if (image && image->pixmap().isNull())
        image->setPixmap(Images::namedOnce(pictureName(page), image->size()));
}

void LeadViewController::gotoHome()
{
    // Stored and synchronised before the switch, so the flag is set even when there is no current
    // navigator.
    UserDefaults::sharedInstance()->setBool(StorageKeys::tracker, true);
    UserDefaults::sharedInstance()->synchronize();
    if (AppNavigator* navigator = AppNavigator::current())
        navigator->showLogin();
}
