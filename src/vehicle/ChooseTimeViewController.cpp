/*
 * Lets the user choose the day whose tracks are to be listed, either from a short table of preset
 * days or with a calendar picker. Both ways write the same two fields, m_DIYdate for the day and
 * m_myIndex for where the tick belongs, so the latest choice replaces the one before. Confirming
 * passes the day on to a new track list screen.
 */
#include "vehicle/ChooseTimeViewController.h"

#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/Scheduler.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "vehicle/DayChoiceRules.h"
#include "vehicle/TrackListRules.h"
#include "vehicle/TrackListViewController.h"
#include "widgets/Theme.h"

namespace {

const QColor kText(49, 51, 53);
constexpr int kRowHeight = 45;
constexpr int kTableRowSpace = 50;

// Takes the time from the scheduler, so that the preset days, the button text and today's date all
// come from one clock.
QDateTime now()
{
    return Scheduler::sharedInstance()->now();
}

} // namespace

ChooseTimeViewController::ChooseTimeViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void ChooseTimeViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Select time")));
    setLeftBackNavigationItem(L(QStringLiteral("Cancel")));
    addNavigationRightItemWithTitle(L(QStringLiteral("Confirm")));
    setGreyBackground();
    // The titles must be there before reloadData, since the number of rows and the table's height
    // come from them.
    m_titleArray = DayChoiceRules::rowTitles();

    const int width = int(DeviceEnv::sharedInstance()->mainScreenSize().width());
    m_table = new TableView(TableView::Style::Plain, view());
    // Each row is given 50 here but is only 45 high, which leaves space below the rows; four rows
    // would make the table 200 high with 180 used.
    m_table->setGeometry(0, 20, width, kTableRowSpace * int(m_titleArray.size()));
    m_table->setScrollEnabled(false);
    m_table->setBackgroundColor(Qt::transparent);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_table->reloadData();
    buildCustomDay(m_table->geometry().bottom() + 1);

    // Today is the choice until the user makes another, so confirming at once works.
    m_DIYdate = TrackListRules::dayText(now());
    m_isday = true;
    m_myIndex = 0;
}

// Stacks the label and the white strip below the table. With tableBottom 220 the label covers 215
// to 231, and the strip starts at 231 + 1 + 13 = 245.
void ChooseTimeViewController::buildCustomDay(int tableBottom)
{
    const int width = int(DeviceEnv::sharedInstance()->mainScreenSize().width());
    auto* label = new QLabel(L(QStringLiteral("Customized")), view());
    label->setGeometry(20, tableBottom - 5, 100, 17);
    Theme::setTextColor(label, kText);

    auto* strip = new QWidget(view());
    strip->setGeometry(0, label->geometry().bottom() + 1 + 13, width, 45);
    Theme::fillBackground(strip, Qt::white);

    m_timeLable = new QPushButton(DayChoiceRules::shortDate(now()), strip);
    m_timeLable->setFlat(true);
    m_timeLable->setGeometry(0, 0, width, 44);
    m_timeLable->setStyleSheet(QStringLiteral("QPushButton{border:none;color:%1;}").arg(kText.name()));
    connect(m_timeLable, &QPushButton::clicked, this, &ChooseTimeViewController::timeClick);

    // Created after the button in the same strip, so the tick lies on top of it. It starts 30 from
    // the right edge and is 14 wide, which leaves 16 free.
    m_selectImg = new QLabel(strip);
    m_selectImg->setGeometry(strip->width() - 30, 17, 14, 10);
    m_selectImg->setPixmap(Images::named(QStringLiteral("选择时间_沟"), QSize(14, 10)));
    m_selectImg->hide();
}

int ChooseTimeViewController::numberOfRowsInSection(TableView*, int)
{
    return int(m_titleArray.size());
}

double ChooseTimeViewController::heightForRowAtIndexPath(TableView*, const IndexPath&)
{
    return kRowHeight;
}

TableViewCell* ChooseTimeViewController::cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    const QString identifier = QStringLiteral("cell");
    TableViewCell* cell = tableView->dequeueReusableCell(identifier);
    if (!cell)
        cell = new TableViewCell(TableViewCell::Style::Default, identifier);
    // value() gives an empty text for a row outside the list, where at() would not allow it.
    cell->textLabel()->setText(m_titleArray.value(indexPath.row));
    Theme::setTextColor(cell->textLabel(), kText);
    cell->setBackgroundColor(Qt::white);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    // Both cases are set because a reused cell may still carry the tick of its former row.
    cell->setAccessoryType(
        indexPath.row == m_myIndex ? TableViewCell::Accessory::Checkmark : TableViewCell::Accessory::None);
    return cell;
}

// Choosing a preset row takes the tick away from the custom day, and the reload moves the
// checkmark to the new row.
void ChooseTimeViewController::didSelectRowAtIndexPath(TableView*, const IndexPath& indexPath)
{
    m_myIndex = indexPath.row;
    m_selectImg->hide();
    m_DIYdate = DayChoiceRules::dayOfRow(indexPath.row, now());
    m_isday = true;
    m_table->reloadData();
}

// Only opens the picker; the current choice stays as it is until SOSSettingPickTimeComplete
// reports a day.
void ChooseTimeViewController::timeClick()
{
    auto* picker = new SOSSettingPickTimeView;
    picker->setDelegate(this);
    picker->setType(L(QStringLiteral("Select time")));
    picker->setNewPicTime(SOSSettingPickTimeView::CalendarDate);
    picker->showPicker();
}

void ChooseTimeViewController::SOSSettingPickTimeComplete(SOSSettingPickTimeView* picker)
{
    m_timeLable->setText(picker->time());
    // The button shows the picker's own text, while the day passed on is made separately from the
    // picked date; both must be updated together.
    m_DIYdate = TrackListRules::pickedDayText(picker->timeDate());
    // Takes the choice away from the table rows; the reload below redraws their checkmarks against
    // this index.
    m_myIndex = kPickedDay;
    m_selectImg->show();
    m_table->reloadData();
}

void ChooseTimeViewController::rightItemClick(QObject*)
{
    // Checked before the list is created, so that no screen is left without an owner.
    if (!navigationController())
        return;
    auto* list = new TrackListViewController;
    // The values are set before the push so that the list has them when it is shown.
    list->setTime(m_DIYdate);
    list->setIsDay(m_isday);
    list->setNowTime(TrackListRules::dayText(now()));
    navigationController()->pushViewController(list, true);
}
