/*
 * Runs a table of one fixed row and two that are listed only while the gesture lock is on. A
 * switch reports to selectLeftButton or selectRightButton, which change the drawing flag directly
 * but open a lock screen to turn the lock on or off. The titles in m_gestureArray decide the row
 * count, so each change to them is followed by a reload once the table is in use. viewWillAppear
 * brings switches and rows back in line with what is stored.
 */
#include "lock/GestureViewController.h"

#include "lock/CoreArchive.h"
#include "lock/QXLockVC.h"
#include "platform/ContextBound.h"
#include "platform/Localizer.h"
#include "platform/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "store/SessionService.h"
#include "store/StorageKeys.h"

namespace {

const QString kCellId = QStringLiteral("gestureCellId");
constexpr double kLockDismissDelay = 0.5;
constexpr int kSwitchOn = 1;
constexpr int kSwitchOff = 0;

// True means the drawing is hidden, the reverse of what the key's name suggests. For a visible
// drawing the key is removed instead of being stored as false.
void setShowPatternFlag(bool hidden)
{
    UserDefaults* defaults = UserDefaults::sharedInstance();
    if (hidden)
        defaults->setBool(StorageKeys::showPattern, true);
    else
        defaults->remove(StorageKeys::showPattern);
    defaults->synchronize();
}

} // namespace

GestureViewController::GestureViewController(QObject* parent)
    : FCBaseController(parent)
{
}

QString GestureViewController::userName()
{
    // Without a stored user name the key is empty, and CoreArchive ignores calls with an empty
    // key.
    return SessionService::sharedInstance()->storedUserName().value_or(QString());
}

// Makes the table on first use. m_tableView is a QPointer, so a table deleted along with its view
// is made anew at the next call.
TableView* GestureViewController::tableView()
{
    if (!m_tableView) {
        m_tableView = new TableView(TableView::Style::Grouped, view());
        m_tableView->setGeometry(view()->rect());
        m_tableView->show();
    }
    return m_tableView;
}

void GestureViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Gesture")));
    addNavigationLeftItemWithTitle(L(QStringLiteral("Back")));
    setGreyBackground();
    m_gestureArray = {L(QStringLiteral("Pattern"))};
    m_array = {L(QStringLiteral("Show Pattern")), L(QStringLiteral("Change Pattern"))};
    // Both switches must exist before the table gets its data source, because the cells for rows 0
    // and 1 take them in.
    m_patternSwitch = makeSwitch(kPatternSwitchTag);
    m_showPatternSwitch = makeSwitch(kShowPatternSwitchTag);
    if (QXLockVC::hasPwd())
        appendPatternRows();
    tableView()->setDelegate(this);
    tableView()->setDataSource(this);
    tableView()->setScrollEnabled(false);
}

ToggleView* GestureViewController::makeSwitch(int tag)
{
    auto* toggle = new ToggleView(QRect(0, 0, 60, 28), 1, 1, 0, view());
    toggle->setToggleDelegate(this);
    // The tag is how the two toggle callbacks tell which switch was moved.
    setTag(toggle, tag);
    // Hidden until accessoryFor puts it into a cell; otherwise it would show in the corner of the
    // screen's view.
    toggle->hide();
    return toggle;
}

// The lock's state is read from the pattern store each time, so a lock screen left with "Back"
// shows here as it really is.
void GestureViewController::viewWillAppear(bool animated)
{
    FCBaseController::viewWillAppear(animated);
    if (QXLockVC::hasPwd()) {
        m_patternSwitch->setSelectedButton(kSwitchOn);
    } else {
        m_patternSwitch->setSelectedButton(kSwitchOff);
        removePatternRows();
    }
    const bool hidden = UserDefaults::sharedInstance()->boolValue(StorageKeys::showPattern);
    // The flag says hidden while the switch says shown, so the value is turned round here.
    m_showPatternSwitch->setSelectedButton(hidden ? kSwitchOff : kSwitchOn);
    tableView()->reloadData();
}

void GestureViewController::viewDidLayoutSubviews()
{
    FCBaseController::viewDidLayoutSubviews();
    // Tests the member instead of calling tableView(), so that a layout pass does not create the
    // table.
    if (m_tableView)
        m_tableView->setGeometry(view()->rect());
}

void GestureViewController::leftItemClick(QObject*)
{
    if (NavigationController* stack = navigationController())
        stack->popViewControllerAnimated(true);
}

void GestureViewController::appendPatternRows()
{
    for (const QString& title : std::as_const(m_array)) {
        // Makes a repeated call harmless: the list grows from 1 to 3 titles and stays at 3, where
        // a plain append would give 5.
        if (!m_gestureArray.contains(title))
            m_gestureArray.append(title);
    }
}

void GestureViewController::removePatternRows()
{
    for (const QString& title : std::as_const(m_array))
        m_gestureArray.removeAll(title);
}

int GestureViewController::numberOfRowsInSection(TableView*, int)
{
    return int(m_gestureArray.size());
}

double GestureViewController::heightForHeaderInSection(TableView*, int)
{
    return 0.0001;
}

TableViewCell* GestureViewController::cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    TableViewCell* cell = tableView->dequeueReusableCell(kCellId);
    // A reused cell may still hold a switch inside its old accessory, so the switch is taken out
    // before setAccessoryView deletes that holder.
    if (cell)
        parkSwitchesOf(cell);
    else
        cell = new TableViewCell(TableViewCell::Style::Default, kCellId);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->textLabel()->setText(m_gestureArray.value(indexPath.row));
    cell->setAccessoryType(TableViewCell::Accessory::None);
    // Row numbers, not titles, choose the accessory, so the order of m_gestureArray must match
    // these cases and kChangePatternRow: 0 is the lock, 1 the visibility of the drawing, 2 the
    // change of the pattern.
    switch (indexPath.row) {
    case 0:
        cell->setAccessoryView(accessoryFor(m_patternSwitch));
        break;
    case 1:
        cell->setAccessoryView(accessoryFor(m_showPatternSwitch));
        break;
    default:
        cell->setAccessoryView(nullptr);
        cell->setAccessoryType(TableViewCell::Accessory::DisclosureIndicator);
        break;
    }
    return cell;
}

// A cell deletes its accessory when it gets another one; the switches live as long as the screen,
// so each sits in a holder of its own and leaves it before the cell is filled again.
QWidget* GestureViewController::accessoryFor(ToggleView* toggle)
{
    auto* holder = new QWidget;
    holder->resize(toggle->size());
    // Reparenting also takes the switch out of any other holder it was in. Qt hides a widget when
    // its parent changes, hence the show() below.
    toggle->setParent(holder);
    toggle->move(0, 0);
    toggle->show();
    return holder;
}

void GestureViewController::parkSwitchesOf(TableViewCell* cell)
{
    for (ToggleView* toggle : {m_patternSwitch.data(), m_showPatternSwitch.data()}) {
        if (toggle && cell->isAncestorOf(toggle)) {
            // The screen's view becomes the parent again, so the switch outlives the holder it
            // came from.
            toggle->setParent(view());
            toggle->hide();
        }
    }
}

void GestureViewController::didSelectRowAtIndexPath(TableView*, const IndexPath& indexPath)
{
    // Rows 0 and 1 are worked by their switches, so a tap on the row itself does nothing there.
    if (indexPath.section != 0 || indexPath.row != kChangePatternRow)
        return;
    QXLockVC::showModifyLockVCInVC(this, [](QXLockVC* lock, const QString&) { lock->dismiss(kLockDismissDelay); });
}

// The left side means off: the drawing becomes hidden, or the lock is to be turned off.
void GestureViewController::selectLeftButton(ToggleView* toggleView)
{
    if (tag(toggleView) == kShowPatternSwitchTag)
        setShowPatternFlag(true);
    else if (tag(toggleView) == kPatternSwitchTag)
        turnLockOff();
}

void GestureViewController::selectRightButton(ToggleView* toggleView)
{
    if (tag(toggleView) == kShowPatternSwitchTag)
        setShowPatternFlag(false);
    else if (tag(toggleView) == kPatternSwitchTag)
        turnLockOn();
}

// Turning the lock off asks for the current pattern first.
void GestureViewController::turnLockOff()
{
    // Set before the verify screen opens, since with this flag LockTexts asks for the original
    // pattern rather than "your pattern".
    UserDefaults::sharedInstance()->setBool(StorageKeys::showText, true);
    UserDefaults::sharedInstance()->synchronize();
    // The lock is off whatever becomes of this screen; the rows follow while it lives.
    const std::function<void()> showLockOff = ContextBound::handler(this, std::function<void()>([this] {
        // Matches the flag cleared just before this runs: with the lock removed, the drawing goes
        // back to visible.
        m_showPatternSwitch->setSelectedButton(kSwitchOn);
        removePatternRows();
        tableView()->reloadData();
    }));
    // The pattern is removed only in the success handler. That handler captures showLockOff but
    // not this, and uses only static or free functions besides, so it can still finish after the
    // screen has gone. If the check is abandoned, the pattern stays and viewWillAppear sets the
    // switch back to on.
    QXLockVC::showVerifyLockVCInVC(
        this, [] { qInfo("忘记密码"); },
        [showLockOff](QXLockVC* lock, const QString&) {
            qInfo("密码正确");
            lock->dismiss(kLockDismissDelay);
            CoreArchive::removeStrForKey(userName());
            setShowPatternFlag(false);
            showLockOff();
        });
}

// The rows show at once, behind the set screen; leaving that screen with "Back" takes them away.
void GestureViewController::turnLockOn()
{
    // Nothing is stored here; whether the rows stay is decided by hasPwd() at the next
    // viewWillAppear.
    QXLockVC::showSettingLockVCInVC(this, [](QXLockVC* lock, const QString&) { lock->dismiss(kLockDismissDelay); });
    appendPatternRows();
    tableView()->reloadData();
}
