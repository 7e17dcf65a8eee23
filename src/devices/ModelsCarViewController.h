/*
 * Declares the screen that turns a chosen series into a chosen model, acting as its own table's
 * data source and delegate. The caller fills in the choices so far, pushes the screen, and the
 * reply to its request supplies the rows.
 */
#pragma once
// The models of the chosen series.

#include "net/Models.h"
#include "platform/ui/TableView.h"
#include "screenbase/FCBaseController.h"

#include <QPointer>

class ModelsCarViewController : public FCBaseController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit ModelsCarViewController(QObject* parent = nullptr);

    QString Imei() const { return m_imei; }
    void setImei(const QString& imei) { m_imei = imei; }
    // The chosen series.
    const CarSeries& brand() const { return m_brand; }
    void setBrand(const CarSeries& brand) { m_brand = brand; }
    QString carName() const { return m_carName; }
    void setCarName(const QString& carName) { m_carName = carName; }
    QString carId() const { return m_carId; }
    void setCarId(const QString& carId) { m_carId = carId; }
    QString carLogo() const { return m_carLogo; }
    void setCarLogo(const QString& carLogo) { m_carLogo = carLogo; }
    const QList<CarModels>& bFirst() const { return m_bFirst; }
    TableView* table() const { return m_table; }

    int numberOfRowsInSection(TableView* tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void loaded(const QList<CarModels>& models);

    QString m_imei;
    // Despite its name this is the series; the brand itself travels as m_carName, m_carId and
    // m_carLogo.
    CarSeries m_brand;
    QString m_carName;
    QString m_carId;
    QString m_carLogo;
    // Backs the rows by index, so replace it only together with a reload of the table.
    QList<CarModels> m_bFirst;
    QPointer<TableView> m_table;
};
