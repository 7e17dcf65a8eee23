/*
 * Fetches the car models of one series and lists them in a table. viewDidLoad sends the request
 * with the series id, the reply goes to loaded, and the row methods then read the stored list. A
 * tap adds the model to the choices carried from the earlier steps and pushes the
 * ChooseCarViewController. The setters have to run before the view loads, because the title and
 * the request come from m_brand.
 */
#include "devices/ModelsCarViewController.h"

#include "devices/CarChoiceRules.h"
#include "devices/CarChoiceScreen.h"
#include "devices/ChooseCarViewController.h"
#include "net/ApiRequest.h"
#include "net/FailureText.h"
#include "platform/ui/NavigationController.h"

ModelsCarViewController::ModelsCarViewController(QObject* parent)
    : FCBaseController(parent)
{
}

void ModelsCarViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    m_table = CarChoiceScreen::setUpStep(this, m_brand.name);
    ApiRequest::doGetCarModels(
        this, QStringLiteral("3"), m_brand.id, [this](const CarModelsPackage& reply) { loaded(reply.data); },
        [this](const ApiFailure& failure) { CarChoiceScreen::showLoadFailure(this, FailureText::shown(failure)); });
}

// An empty model list stops at the tip, on a blank table.
void ModelsCarViewController::loaded(const QList<CarModels>& models)
{
    // Stored before showRows, since row counts and cell texts come from this list.
    m_bFirst = models;
    if (models.isEmpty()) {
        addNoDataTipToParent(QStringLiteral("暂时没有车辆！"), m_table);
        return;
    }
    CarChoiceScreen::showRows(m_table, models.size());
}

int ModelsCarViewController::numberOfRowsInSection(TableView*, int)
{
    return int(m_bFirst.size());
}

TableViewCell* ModelsCarViewController::cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
{
    return CarChoiceScreen::stepCell(tableView, m_bFirst.at(indexPath.row).name);
}

void ModelsCarViewController::didSelectRowAtIndexPath(TableView*, const IndexPath& indexPath)
{
    const CarModels& model = m_bFirst.at(indexPath.row);
    auto* choose = new ChooseCarViewController;
    choose->setCarName(m_carName);
    choose->setCarSeries(m_brand.name);
    choose->setCarModeles(model.name);
    // m_brand is the series here, so the ids go in as brand, series, model.
    choose->setCarID(CarChoiceRules::carID(m_carId, m_brand.id, model.id));
    choose->setImei(m_imei);
    choose->setCarLogo(m_carLogo);
    navigationController()->pushViewController(choose, true);
}
