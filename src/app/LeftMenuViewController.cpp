/*
 * Lays out the user header and a fixed table of sections, and turns a tap into a section index for
 * the navigator. The two red dots are driven by flags that notices and the unread-count reply set,
 * so a dot's state is known before its row exists and is applied when the cell is built. Table
 * cells are reused, so the dots are separate widgets that move between cells and are kept at the
 * right edge by an event filter. The header has to be built first, because the separator line, the
 * table and the row height are all measured from the picture's bottom edge. A count left
 * unanswered when its session ends is requested again when the next session starts.
 */
#include "app/LeftMenuViewController.h"
#include "net/NotificationNames.h"

#include "devices/AddDeviceViewController.h"
#include "net/ApiRequest.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/FittingLabel.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "screenbase/AppNavigator.h"
#include "store/CarListManager.h"
#include "store/SOSMessageService.h"
#include "store/SessionService.h"
#include "store/TSystemConfig.h"
#include "widgets/Theme.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>

namespace {

constexpr int kDotSize = 8;
constexpr int kDotRightMargin = 10;
constexpr double kMaxRowHeight = 60;
const char* const kDotProperty = "menuDot";
// Has to match the number of titles set in viewDidLoad; it decides how many row icons are
// prepared.
constexpr int kRowCount = 7;
const QSize kRowIconSize(22, 22);

QString rowIconName(int row)
{
    return QStringLiteral("left_logo%1").arg(row);
}

QSizeF screen()
{
    return DeviceEnv::sharedInstance()->mainScreenSize();
}

QString userName()
{
    const std::optional<LoginData>& user = TSystemConfig::sharedInstance()->user();
    // No user, or a user without a name, gives an empty string, which userNameChanged replaces by
    // the default title.
    return user && user->name ? *user->name : QString();
}

// Keeps a dot at the right of its row's content, whatever width the row gets.
class DotPlacer : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The widget already has its new size when the resize event arrives, so place can measure
        // it directly. Returning false lets the content view handle the event as usual.
        if (event->type() == QEvent::Resize)
            place(static_cast<QWidget*>(watched));
        return false;
    }

public:
    static void place(QWidget* content)
    {
        // The dot is found by its property among the direct children, so the filter needs no
        // pointer to it and does nothing in rows without one. In a content view of 200 by 60 the 8
        // pixel dot goes to 182, 26.
        for (QObject* child : content->children()) {
            auto* dot = qobject_cast<QWidget*>(child);
            if (dot && dot->property(kDotProperty).toBool())
                dot->move(content->width() - kDotRightMargin - kDotSize, (content->height() - kDotSize) / 2);
        }
    }
};

QWidget* makeDot()
{
    auto* dot = new QWidget;
    dot->setProperty(kDotProperty, true);
    dot->setFixedSize(kDotSize, kDotSize);
    dot->setStyleSheet(Theme::redDotSheet(kDotSize));
    dot->setAttribute(Qt::WA_StyledBackground);
    // Clicks on the dot go through to the row beneath, so it can still be selected there.
    dot->setAttribute(Qt::WA_TransparentForMouseEvents);
    return dot;
}

} // namespace

LeftMenuViewController::LeftMenuViewController(QObject* parent)
    : ViewController(parent)
{
}

int LeftMenuViewController::pictureBottom() const
{
    // QRect::bottom() is the last row of pixels inside the rectangle, so one is added to get the
    // first row below: top 80 and height 112 give 192.
    return m_headImg->geometry().bottom() + 1;
}

void LeftMenuViewController::viewDidLoad()
{
    view()->setAttribute(Qt::WA_TranslucentBackground);
    view()->setAutoFillBackground(false);
    // The row icons are drawn side by side on worker threads while the header is built.
    for (int row = 0; row < kRowCount; ++row)
        Images::prepare(rowIconName(row), kRowIconSize);
    // Creates m_headImg, which pictureBottom reads for the line and the table below; it must run
    // before them.
    buildHeader();

    Theme::fillBackground(new QWidget(view()), QColor(128, 128, 128, 77))->setGeometry(0, pictureBottom() + 20, 270, 1);

    m_table = new TableView(TableView::Style::Plain, view());
    placeTable();
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_table->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_table->setScrollEnabled(false);
    m_table->setBackgroundColor(Qt::transparent);

    // The order is a contract: the row index is cast to AppNavigator::Section, picks the icon, and
    // gives rows 3 and 4 their dots. Moving a title means changing those too.
    m_titleArray = { L(QStringLiteral("Home")), L(QStringLiteral("Driving logs")), L(QStringLiteral("Geozones")),
        L(QStringLiteral("Alert")), L(QStringLiteral("Message")), L(QStringLiteral("Instruction record")),
        L(QStringLiteral("Setting")) };
    // Read before the reload, so that the alert row can already be built with the right dot.
    m_alarmShown = SOSMessageService::isHaveNewAlarm();
    m_table->reloadData();
    requestUnreadCount();
    observeNotices();
}

// The list follows the menu's view in width; its height comes from the screen.
void LeftMenuViewController::placeTable()
{
    const int width = qMax(0, view()->width() - 130);
    // The table starts 30 below the picture and its height leaves 10 free at the bottom: on a
    // screen 800 high with the picture ending at 192, it runs from 222 to 790.
    m_table->setGeometry(20, pictureBottom() + 30, width, int(screen().height() - (pictureBottom() + 40)));
}

void LeftMenuViewController::viewDidLayoutSubviews()
{
    // A layout pass may come before viewDidLoad has created the table.
    if (m_table)
        placeTable();
}

void LeftMenuViewController::buildHeader()
{
    const double H = screen().height();
    const int side = qRound(0.14 * H);
    m_headImg = new ImageButton(view());
    m_headImg->setGeometry(22, qRound(0.1 * H), side, side);
    m_headImg->setBackgroundImage(Images::named(QStringLiteral("头像"), QSize(side, side)));
    connect(m_headImg, &ImageButton::clicked, this, &LeftMenuViewController::UserClick);

    connect(
        TSystemConfig::sharedInstance(), &TSystemConfig::userChanged, this, &LeftMenuViewController::userNameChanged);

    m_nameBtn = new ImageButton(view());
    m_nameBtn->setGeometry(m_headImg->geometry().right() + 1, m_headImg->y(), 100, 90);
    m_nameBtn->setTitleColor(Qt::white);
    Theme::setPixelSize(m_nameBtn, 15);
    // An account number shows whole at a slightly smaller size; a longer name still ends in "…".
    m_nameBtn->setAdjustsFontSizeToFitWidth(true);
    m_nameBtn->setMinimumFontPixelSize(13);
    connect(m_nameBtn, &ImageButton::clicked, this, &LeftMenuViewController::UserClick);
    userNameChanged();
}

void LeftMenuViewController::userNameChanged()
{
    const QString name = userName();
    m_nameBtn->setText(name.isEmpty() ? L(QStringLiteral("My name")) : name);
}

// The menu outlives an expired session: a count that comes back after its session ended is not the
// next one's, which is asked again once it begins.
void LeftMenuViewController::requestUnreadCount()
{
    // Drops an earlier call first, as one flag and one session pointer serve whichever request is
    // current.
    m_countCall.cancel();
    m_countOut = true;
    // A QPointer, so it turns null by itself when the session's context object is destroyed; the
    // reply and the sessionStarted handler both test for that.
    m_countSession = SessionService::sharedInstance()->sessionContext();
    const auto answered = [this] {
        // With the session gone the reply is discarded and m_countOut stays true. That is what
        // makes the next sessionStarted ask again; clearing it here would lose the count.
        if (!m_countSession)
            return false;
        m_countOut = false;
        return true;
    };
    ApiRequest::doGetMsgUnReadCount(
        m_countCall.context(), TSystemConfig::sharedInstance()->userId(),
        [this, answered](const StringPackage& reply) {
            if (answered() && reply.data && reply.data->toInt() > 0)
                addMessageNotice();
        },
        [answered](const ApiFailure&) { answered(); });
}

void LeftMenuViewController::observeNotices()
{
    NotificationCenter* center = NotificationCenter::sharedInstance();
    center->observe(NotificationNames::addAlarmNotice, this, [this](const QVariant&) { addAlarmNotice(); });
    center->observe(NotificationNames::removeAlarmNotice, this, [this](const QVariant&) { removeAlarmNotice(); });
    center->observe(NotificationNames::noUnreadMessages, this, [this](const QVariant&) { removeSOSNotRed(); });
    // Asks again only if a count is still open and its session has gone. A request that was
    // answered, or failed within its own session, is not repeated.
    connect(SessionService::sharedInstance(), &SessionService::sessionStarted, this, [this] {
        if (m_countOut && !m_countSession)
            requestUnreadCount();
    });
}

void LeftMenuViewController::addAlarmNotice()
{
    // The flag is kept even when the dot has not been made yet; placeDot reads it once the row is
    // built.
    m_alarmShown = true;
    if (m_newAlarm)
        m_newAlarm->show();
}

void LeftMenuViewController::removeAlarmNotice()
{
    m_alarmShown = false;
    if (m_newAlarm)
        m_newAlarm->hide();
}

void LeftMenuViewController::addMessageNotice()
{
    m_messageShown = true;
    if (m_newMessage)
        m_newMessage->show();
}

void LeftMenuViewController::removeMessageNotice()
{
    m_messageShown = false;
    if (m_newMessage)
        m_newMessage->hide();
}

void LeftMenuViewController::removeSOSNotRed()
{
    // Clears the message dot only; the alert dot has its own notice.
    removeMessageNotice();
}

void LeftMenuViewController::UserClick()
{
    // Goes straight to the section, without the check for a current vehicle that
    // didSelectRowAtIndexPath makes for the rows.
    globalDelegate(kUserIndex);
}

// Rows 0 to 6 name the sections in order; kUserIndex is the user header.
void LeftMenuViewController::globalDelegate(int index)
{
    AppNavigator* navigator = AppNavigator::current();
    // The bounds are checked before the cast, so an index outside 0 to 7 is ignored and never
    // becomes a Section value.
    if (navigator && index >= 0 && index <= kUserIndex)
        navigator->showSection(AppNavigator::Section(index));
}

int LeftMenuViewController::numberOfRowsInSection(TableView*, int)
{
    return int(m_titleArray.size());
}

double LeftMenuViewController::heightForRowAtIndexPath(TableView*, const IndexPath&)
{
    // A sixth of the space below the picture less 80, but at most 60. With the picture ending at
    // 192 on a height of 800, 528 / 6 = 88 is cut to 60; ending at 96 on a height of 400, it is
    // about 37.
    return qMin((screen().height() - (pictureBottom() + 80)) / 6, kMaxRowHeight);
}

TableViewCell* LeftMenuViewController::cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    const QString identifier = QStringLiteral("cell");
    TableViewCell* cell = tableView->dequeueReusableCell(identifier);
    if (!cell) {
        cell = new TableViewCell(TableViewCell::Style::Default, identifier);
        cell->setSelectedBackgroundView(Theme::fillBackground(new QWidget, QColor(255, 255, 255, 64)));
        cell->setBackgroundColor(Qt::transparent);
        cell->setAccessoryType(TableViewCell::Accessory::DisclosureIndicator);
        Theme::setTextColor(cell->textLabel(), Qt::white);
        // The rows are narrow beside the moved content: a long section name shrinks, then wraps.
        if (auto* label = qobject_cast<FittingLabel*>(cell->textLabel()))
            label->setFit(FittingLabel::Fit::ShrinkThenWrap);
        // Installed once per new cell, not on each reuse. The cell owns the filter, so the two go
        // together.
        cell->contentView()->installEventFilter(new DotPlacer(cell));
    }
    // A reused cell may still carry a dot from the row it showed before. The dot is parked,
    // hidden, on the menu's view, so that another section does not show it; placeDot fetches it
    // back when its own row is built.
    for (QPointer<QWidget>* dot : { &m_newAlarm, &m_newMessage }) {
        if (*dot && (*dot)->parentWidget() == cell->contentView()) {
            (*dot)->hide();
            (*dot)->setParent(view());
        }
    }
    cell->textLabel()->setText(m_titleArray.value(indexPath.row));
    cell->imageView()->setPixmap(Images::named(rowIconName(indexPath.row), kRowIconSize));
    if (indexPath.row == 3)
        addAlarmObserver(cell);
    else if (indexPath.row == 4)
        addMessageObserver(cell);
    return cell;
}

void LeftMenuViewController::addAlarmObserver(TableViewCell* cell)
{
    placeDot(m_newAlarm, cell, m_alarmShown);
}

void LeftMenuViewController::addMessageObserver(TableViewCell* cell)
{
    placeDot(m_newMessage, cell, m_messageShown);
}

// One dot per kind; a reused row hands it over to the row that shows it now.
void LeftMenuViewController::placeDot(QPointer<QWidget>& dot, TableViewCell* cell, bool shown)
{
    // The QPointer is null before the first use and also after a cell was destroyed with the dot
    // in it; a new dot is made in both cases.
    if (!dot)
        dot = makeDot();
    dot->setParent(cell->contentView());
    // Has to follow setParent, which hides the widget it moves.
    dot->setVisible(shown);
    // A reused cell may keep its size and so send no resize event; the dot is therefore placed
    // here as well.
    DotPlacer::place(cell->contentView());
}

void LeftMenuViewController::didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    tableView->deselectRow(indexPath, true);
    // With no current IMEI no section is opened, whichever row was tapped: the menu goes to Home
    // and starts adding a device.
    if (!CarListManager::sharedInstance()->currentImei().isEmpty()) {
        globalDelegate(indexPath.row);
        return;
    }
    AppNavigator* navigator = AppNavigator::current();
    if (!navigator)
        return;
    // Home is brought up first, because the new screen is pushed on Home's own stack and would
    // otherwise land on one that is not showing.
    globalDelegate(0);
    auto* addDevice = new AddDeviceViewController;
    addDevice->setIsFirst(true);
    addDevice->setIsFirstAdd(true);
    navigator->sectionStack(AppNavigator::Section::Home)->pushViewController(addDevice, true);
}
