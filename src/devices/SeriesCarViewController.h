/*
 * Declares the step between choosing a brand and choosing a model, with the controller serving as
 * its table's data source and delegate. It needs the brand up front and merely carries the IMEI
 * along to the next step.
 */
#pragma once
// The series of the chosen brand.

#include "net/Models.h"
#include "platform/ui/TableView.h"
#include "screenbase/FCBaseController.h"

#include <QPointer>

class SeriesCarViewController : public FCBaseController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit SeriesCarViewController(QObject* parent = nullptr);

    QString Imei() const { return m_imei; }
    void setImei(const QString& imei) { m_imei = imei; }
    const CarBrand& brand() const { return m_brand; }
    void setBrand(const CarBrand& brand) { m_brand = brand; }
    const QList<CarSeries>& bFirst() const { return m_bFirst; }
    TableView* table() const { return m_table; }

    int numberOfRowsInSection(TableView* tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void loaded(const QList<CarSeries>& series);

    QString m_imei;
    CarBrand m_brand;
    // Empty until the request succeeds, so before that, and after a failure, the table has no
    // rows.
    QList<CarSeries> m_bFirst;
    QPointer<TableView> m_table;
};
