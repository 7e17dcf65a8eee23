/*
 * Shows a vehicle's details in a table of titles and values. The titles appear at once; the values
 * stay blank until the device detail arrives, when detailLoaded combines it with the position
 * given to push and reloads. Titles and values are two lists matched by row index, so they must
 * keep the same order. A failed request shows a message and leaves the titles standing.
 */
#include "devices/CarDetailInformationController.h"

#include "devices/CarDetailRows.h"
#include "net/ApiRequest.h"
#include "net/FailureText.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "store/CarListManager.h"
#include "store/TSystemConfig.h"
#include "widgets/JRHUDManager.h"
#include "widgets/Theme.h"

#include <QFontMetricsF>
#include <QLabel>

#include <cmath>

CarDetailInformationController::CarDetailInformationController(QObject* parent)
    : FCBaseController(parent)
{
}

// The position and address are set before the push, so they are in place when the view loads and
// the reply comes.
void CarDetailInformationController::push(
    NavigationController* stack, const CarLocationData& location, const std::optional<QString>& geoAddress)
{
    auto* detail = new CarDetailInformationController;
    detail->setCurrentLocation(location);
    detail->setGeoAddress(geoAddress);
    stack->pushViewController(detail, true);
}

void CarDetailInformationController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Target info")));
    setLeftBackNavigationItem(L(QStringLiteral("Back")));
    m_tableView = new TableView(TableView::Style::Grouped, view());
    m_tableView->setRowHeight(Theme::rowHeight);
    m_tableView->setSectionHeaderHeight(20);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_dataArray = CarDetailRows::titles();
    m_tableView->reloadData();
    // Asks for the current IMEI of CarListManager, not for one taken from the position.
    ApiRequest::doGetDeviceDetail(
        this, TSystemConfig::sharedInstance()->userId(), CarListManager::sharedInstance()->currentImei(),
        [this](const CarDetailPackage& reply) { detailLoaded(reply); },
        [this](const ApiFailure& failure) { JRHUDManager::totastOnView(view(), FailureText::shown(failure)); });
}

// The view has its size only once it is laid out in the window.
void CarDetailInformationController::viewDidLayoutSubviews()
{
    if (m_tableView)
        m_tableView->setGeometry(view()->rect());
}

void CarDetailInformationController::detailLoaded(const CarDetailPackage& reply)
{
    // Must come before values(), which reads the address this may fill in.
    CarDetailRows::applyAddressRule(m_currentLocation, m_geoAddress);
    if (!reply.data)
        return;
    m_valueArray = CarDetailRows::values(*reply.data, m_currentLocation, CarListManager::sharedInstance()->currentImei());
    m_tableView->reloadData();
}

// Wide enough for the longest title in this language, so no title is cut and the values line up;
// at most two fifths of the screen, leaving the rest to the values.
int CarDetailInformationController::titleColumnWidth() const
{
    // Has to match the bold 15 style of the title label in cellForRowAtIndexPath, or titles could
    // be cut.
    const QFontMetricsF metrics(Theme::boldFont(15));
    double widest = 0;
    for (const QString& title : m_dataArray)
        widest = qMax(widest, metrics.horizontalAdvance(title));
    const double screenWidth = DeviceEnv::sharedInstance()->mainScreenSize().width();
    // On a screen 375 wide the cap is 150: a widest title of 96.4 gives 98.4, rounded up to 99,
    // while one of 170 gets 150.
    return int(std::ceil(qMin(widest + 2, screenWidth * 0.4)));
}

int CarDetailInformationController::numberOfRowsInSection(TableView*, int)
{
    return int(m_dataArray.size());
}

TableViewCell* CarDetailInformationController::cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    const QString identifier = QStringLiteral("cell");
    TableViewCell* cell = tableView->dequeueReusableCell(identifier);
    // Fixed styling is done once per cell; reused cells keep it and get only their width and texts
    // below.
    if (!cell) {
        cell = new TableViewCell(TableViewCell::Style::Value2, identifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        cell->textLabel()->setStyleSheet(
            QStringLiteral("color: %1; font-weight: bold; font-size: 15px;").arg(Theme::darkGray.name()));
        cell->detailTextLabel()->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(Theme::gray.name()));
        cell->detailTextLabel()->setWordWrap(true);
        cell->detailTextLabel()->setTextFormat(Qt::PlainText);
    }
    cell->setTextColumnWidth(titleColumnWidth());
    cell->textLabel()->setText(m_dataArray.at(indexPath.row));
    // Before the reply m_valueArray is empty, and the row reads blank instead of being indexed out
    // of range.
    cell->detailTextLabel()->setText(indexPath.row < m_valueArray.size() ? m_valueArray.at(indexPath.row) : QString());
    return cell;
}
