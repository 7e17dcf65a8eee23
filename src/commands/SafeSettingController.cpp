/*
 * Shows two switches in a table and saves their positions, either on the server or in the phone's
 * user defaults, depending on the kind of the current vehicle. viewDidLoad creates the switches
 * and sets them from the stored values, each appearance refills the row titles, and a row's cell
 * takes its switch when it is first created. Row number, switch order and setting key must stay
 * matched: row 0 is the first switch and the fortified setting, row 1 the second and the trunk
 * setting. The right navigation item saves both positions together.
 */
#include "commands/SafeSettingController.h"

#include "commands/SafetyRules.h"
#include "net/FailureText.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "store/CarListManager.h"
#include "store/SettingService.h"
#include "store/StorageKeys.h"
#include "widgets/JRHUDManager.h"
#include "widgets/StringSize.h"
#include "widgets/Theme.h"
#include "widgets/ToggleView.h"

#include <QLabel>

#include <cmath>

namespace {

// This text is also what buildNote passes to L for the localised version, so changing its wording
// changes the lookup as well.
const char* const noteText
    = "After the command to open the password, enter the password authentication to execute the instruction after "
      "instruction password closed, direct instruction execution, safety reasons, we recommend opening command "
      "password.";
constexpr int noteFontSize = 14;

bool isCar()
{
    return CarListManager::sharedInstance()->isCar();
}

} // namespace

SafeSettingController::SafeSettingController(QObject* parent)
    : FCBaseController(parent)
{
}

QList<ToggleView*> SafeSettingController::switchArray() const
{
    // The index is the table row; loadPositions and the cells both rely on this order. Before
    // viewDidLoad both entries are null.
    return { m_switch1, m_switch2 };
}

double SafeSettingController::heightForString(const QString& text, int fontSize, double width)
{
    return std::ceil(StringSize::boundingWithSize(text, QSizeF(width, 1e6), Theme::font(fontSize)).height());
}

void SafeSettingController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Instruction password")));
    addNavigationLeftItemWithTitle(L(QStringLiteral("Back")));
    addNavigationRightItemWithTitle(L(QStringLiteral("Compete")));
    // The table comes first: the note is a later child of the same view and so is stacked above
    // it. The switches must exist before loadPositions sets them.
    m_tableView = new TableView(TableView::Style::Grouped, view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_switch1 = makeSwitch(1);
    m_switch2 = makeSwitch(2);
    loadPositions();
    buildNote();
}

// Skips the base screen's appearance step on purpose: this screen reports no page-view start.
void SafeSettingController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    const QStringList titles = SafetyRules::rowTitles(isCar());
    // The second title depends on the kind of vehicle, so the titles are built anew on each
    // appearance. The row count is the size of this list, so the table has no rows until the first
    // one.
    m_dateArray.clear();
    for (const QString& title : titles)
        m_dateArray.append(L(title));
    m_tableView->reloadData();
}

void SafeSettingController::viewDidLayoutSubviews()
{
    if (m_tableView)
        m_tableView->setGeometry(view()->rect());
}

ToggleView* SafeSettingController::makeSwitch(int tag)
{
    // Kept by the screen until its row's cell takes it.
    auto* toggle = new ToggleView(QRect(0, 0, 60, 28), 1, 1, 0, view());
    // The switch is a child of the screen's view at this point and would otherwise show at its top
    // left corner.
    toggle->hide();
    toggle->setSelectedButton(0);
    setTag(toggle, tag);
    return toggle;
}

void SafeSettingController::loadPositions()
{
    const bool car = isCar();
    const SettingService* settings = SettingService::sharedInstance();
    const UserDefaults* defaults = UserDefaults::sharedInstance();
    const QList<ToggleView*> switches = switchArray();
    for (int row = 0; row < SafetyRules::kRowCount; ++row) {
        const QString key = SafetyRules::key(row);
        // For a car the values come from the settings service, row 0 from fortified and row 1 from
        // trunk. For another vehicle the row's key is looked up in the user defaults, the same
        // keys saveSOSSetting writes.
        const std::optional<QString> value = !car ? defaults->text(key)
            : row == 0                            ? settings->fortified()
                                                  : settings->trunk();
        switches.at(row)->setSelectedButton(SafetyRules::position(value));
    }
}

void SafeSettingController::buildNote()
{
    // The 40 points are the margins, 20 on each side: a 375-point screen gives a note 335 wide.
    const double width = DeviceEnv::sharedInstance()->mainScreenSize().width() - 40;
    const QString text = L(QString::fromUtf8(noteText));
    m_promptLable = new QLabel(view());
    m_promptLable->setFont(Theme::font(noteFontSize));
    m_promptLable->setStyleSheet(Theme::clearLabelSheet(Theme::promptGray));
    m_promptLable->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_promptLable->setWordWrap(true);
    m_promptLable->setText(text);
    // The top is fixed at 3 * 28 + 10 = 94 and does not follow the table's real row heights, so a
    // change to the rows may call for a new value here.
    m_promptLable->setGeometry(20, 3 * 28 + 10, int(width), int(heightForString(text, noteFontSize, width)));
}

int SafeSettingController::numberOfRowsInSection(TableView*, int)
{
    return int(m_dateArray.size());
}

double SafeSettingController::heightForHeaderInSection(TableView*, int)
{
    return 0;
}

// A cell keeps its row's switch for good: each row reuses only its own cell.
TableViewCell* SafeSettingController::cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    // The row is part of the identifier ("cell0", "cell1"). With a shared one, a cell could come
    // back for the other row with the wrong switch in it.
    const QString identifier = QStringLiteral("cell%1").arg(indexPath.row);
    TableViewCell* cell = tableView->dequeueReusableCell(identifier);
    if (!cell) {
        cell = new TableViewCell(TableViewCell::Style::Value1, identifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        cell->textLabel()->setFont(Theme::font(16));
        cell->textLabel()->setStyleSheet(Theme::colorSheet(Qt::black));
        // The switch is handed over only when the cell is created; a reused cell already has it.
        cell->setAccessoryView(switchArray().value(indexPath.row));
    }
    // Unlike the switch, the title is set on every call, because the same cell may need the other
    // wording after a change of vehicle.
    cell->textLabel()->setText(m_dateArray.value(indexPath.row));
    return cell;
}

void SafeSettingController::leftItemClick(QObject*)
{
    if (NavigationController* stack = navigationController())
        stack->popViewControllerAnimated(true);
}

void SafeSettingController::rightItemClick(QObject*)
{
    saveSOSSetting();
}

void SafeSettingController::saveSOSSetting()
{
    const QString fortified = SafetyRules::savedValue(m_switch1->selectedButton());
    const QString trunk = SafetyRules::savedValue(m_switch2->selectedButton());
    // The kind of vehicle is read at the moment of saving, and a car's values go to the server
    // without touching the user defaults.
    if (isCar()) {
        saveOnServer(fortified, trunk);
        return;
    }
    UserDefaults* defaults = UserDefaults::sharedInstance();
    defaults->setText(StorageKeys::fortified, fortified);
    defaults->setText(StorageKeys::trunk, trunk);
    // The values are written out before the message says they are saved.
    defaults->synchronize();
    JRHUDManager::totastOnView(view(), L(QStringLiteral("Saved")));
}

void SafeSettingController::saveOnServer(const QString& fortified, const QString& trunk)
{
    // Nothing is announced until the server answers. A reply that arrives but is not confirmed
    // shows "Save failed", while a request that fails shows the text of its own failure.
    SettingService::sharedInstance()->saveSafetySettings(
        this, fortified, trunk,
        [this](const StringPackage& reply) {
            JRHUDManager::totastOnView(
                view(), L(SettingService::confirmed(reply) ? QStringLiteral("Saved") : QStringLiteral("Save failed")));
        },
        [this](const ApiFailure& failure) { JRHUDManager::totastOnView(view(), FailureText::shown(failure)); });
}
