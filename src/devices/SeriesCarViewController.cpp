/*
 * Fetches the series of one car brand, lists them, and opens the list of models for the tapped
 * one. viewDidLoad requests them by the brand's id, loaded keeps the reply for the row methods,
 * and a tap passes the brand, series and IMEI on. setBrand has to be called before the view loads.
 */
#include "devices/SeriesCarViewController.h"

#include "devices/CarChoiceScreen.h"
#include "devices/ModelsCarViewController.h"
#include "net/ApiRequest.h"
#include "net/FailureText.h"
#include "platform/ui/NavigationController.h"

SeriesCarViewController::SeriesCarViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void SeriesCarViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    m_table = CarChoiceScreen::setUpStep(this, m_brand.name);
    ApiRequest::doGetCarSeries(
        this, QStringLiteral("2"), m_brand.id, [this](const CarSeriesPackage& reply) { loaded(reply.data); },
        [this](const ApiFailure& failure) { CarChoiceScreen::showLoadFailure(this, FailureText::shown(failure)); });
}

// An empty series list still lays its separators under the tip.
void SeriesCarViewController::loaded(const QList<CarSeries>& series)
{
    // Set before either branch, as both make the table read its rows again.
    m_bFirst = series;
    if (!series.isEmpty()) {
        CarChoiceScreen::showRows(m_table, series.size());
        return;
    }
    addNoDataTipToParent(QStringLiteral("暂时没有车辆！"), m_table);
    m_table->setSeparatorStyle(TableView::SeparatorStyle::SingleLine);
    m_table->reloadData();
}

int SeriesCarViewController::numberOfRowsInSection(TableView*, int)
{
    return int(m_bFirst.size());
}

TableViewCell* SeriesCarViewController::cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    return CarChoiceScreen::stepCell(tableView, m_bFirst.at(indexPath.row).name);
}

void SeriesCarViewController::didSelectRowAtIndexPath(TableView*, const IndexPath& indexPath)
{
    auto* models = new ModelsCarViewController;
    // The next screen's brand property takes the series, while this screen's brand fills its
    // carName, carId and carLogo.
    models->setBrand(m_bFirst.at(indexPath.row));
    models->setCarName(m_brand.name);
    models->setCarId(m_brand.id);
    models->setCarLogo(m_brand.ico);
    models->setImei(m_imei);
    navigationController()->pushViewController(models, true);
}
