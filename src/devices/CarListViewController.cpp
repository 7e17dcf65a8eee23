/*
 * Requests the vehicle brands when the view loads, shows them in lettered sections and opens the
 * series list for the tapped brand. The reply goes through loaded() into m_groups, and the table
 * callbacks read from there. A section number picks a key in bFirst, and that key finds the
 * section's brands in dataDic, so the two have to match. The table must be reloaded after m_groups
 * changes, or its row counts go stale.
 */
#include "devices/DeviceStyle.h"
#include "devices/CarListViewController.h"

#include "devices/CarChoiceScreen.h"
#include "devices/SeriesCarViewController.h"
#include "net/ApiRequest.h"
#include "net/FailureText.h"
#include "platform/Localizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/Theme.h"

#include <QLabel>

CarListViewController::CarListViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void CarListViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Brand")));
    setLeftBackNavigationItem(L(QStringLiteral("Back")));
    setGreyBackground();
    // The table has to exist before the request starts, because loaded() uses it both for the
    // empty-list tip and for the reload.
    m_table = CarChoiceScreen::makeTable(this, 0);
    m_table->setSectionHeaderHeight(30);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    ApiRequest::doGetCarBrand(
        this, QStringLiteral("1"), std::nullopt, [this](const CarBrandPackage& reply) { loaded(reply.data); },
        [this](const ApiFailure& failure) { CarChoiceScreen::showLoadFailure(this, FailureText::shown(failure)); });
}

void CarListViewController::loaded(const QList<CarBrand>& brands)
{
    // An empty reply leaves m_groups untouched and skips the reload; the tip is shown instead of
    // rows.
    if (brands.isEmpty()) {
        addNoDataTipToParent(QStringLiteral("暂时没有车辆品牌！"), m_table);
        return;
    }
    m_groups = CarChoiceRules::groupBrands(brands);
    m_table->reloadData();
}

// The const hash lookup gives a temporary list that shares its data with the one in m_groups, so
// the returned reference lasts only until m_groups is next changed.
const CarBrand& CarListViewController::brandAt(const IndexPath& indexPath) const
{
    return m_groups.dataDic[m_groups.bFirst.at(indexPath.section)].at(indexPath.row);
}

int CarListViewController::numberOfSections(TableView*)
{
    return int(m_groups.bFirst.size());
}

int CarListViewController::numberOfRowsInSection(TableView*, int section)
{
    // value() gives an empty list for a key that dataDic lacks, which makes a section of zero
    // rows.
    return int(m_groups.dataDic.value(m_groups.bFirst.at(section)).size());
}

TableViewCell* CarListViewController::cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    const QString identifier = QStringLiteral("brand");
    TableViewCell* cell = tableView->dequeueReusableCell(identifier);
    if (!cell)
        cell = new TableViewCell(TableViewCell::Style::Default, identifier);
    // A reused cell drops the logo and name of its previous brand; the cell's own labels stay.
    qDeleteAll(cell->contentView()->findChildren<QWidget*>(QStringLiteral("brandItem"), Qt::FindDirectChildrenOnly));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->setAccessoryType(TableViewCell::Accessory::DisclosureIndicator);
    const CarBrand& brand = brandAt(indexPath);
    // Both labels carry the object name "brandItem", which is how the clean-up above finds them
    // when the cell is reused. A label added without that name would pile up under the next brand.
    auto* logo = new QLabel(cell->contentView());
    logo->setObjectName(QStringLiteral("brandItem"));
    logo->setGeometry(3, 3, 44, 44);
    logo->setScaledContents(true);
    CarChoiceScreen::loadLogo(logo, brand.ico);
    auto* name = new QLabel(brand.name, cell->contentView());
    name->setObjectName(QStringLiteral("brandItem"));
    name->setTextFormat(Qt::PlainText);
    name->setGeometry(60, 0, DeviceStyle::screenWidth() - 60, Theme::rowHeight);
    name->setStyleSheet(QStringLiteral("color: black; font-family: Arial; font-size: 15px;"));
    // A child added to a parent that is already visible stays hidden until shown, which is the
    // case for a reused cell.
    logo->show();
    name->show();
    return cell;
}

QWidget* CarListViewController::viewForHeaderInSection(TableView*, int section)
{
    auto* header = new QLabel(QStringLiteral("  ") + m_groups.bFirst.at(section));
    header->setTextFormat(Qt::PlainText);
    header->setAutoFillBackground(true);
    header->setPalette(QPalette(Theme::backgroundGray));
    return header;
}

void CarListViewController::didSelectRowAtIndexPath(TableView*, const IndexPath& indexPath)
{
    // The IMEI travels along with the brand, since the last step needs it to send the model.
    auto* series = new SeriesCarViewController;
    series->setImei(m_imei);
    series->setBrand(brandAt(indexPath));
    navigationController()->pushViewController(series, true);
}
