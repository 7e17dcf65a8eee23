/*
 * Holds what the earlier steps picked and feeds it to a small fixed table of which it is the data
 * source and delegate. The setters come first, then the view loads, then nextClick() sends m_carID
 * for m_imei. returnToForm() counts kLevelsAboveForm screens back to find the form, so adding or
 * removing a step means changing that constant.
 */
#pragma once
// Confirms the chosen model: sends it to the device and, once the device has taken it, hands it
// back to the vehicle form.

#include "platform/ui/TableView.h"
#include "screenbase/FCBaseController.h"

#include <QPointer>
#include <QPushButton>


class ChooseCarViewController : public FCBaseController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    // Form, brand list, series list, model list, confirmation.
    static constexpr int kLevelsAboveForm = 4;

    explicit ChooseCarViewController(QObject* parent = nullptr);

    QString Imei() const { return m_imei; }
    void setImei(const QString& imei) { m_imei = imei; }
    QString carName() const { return m_carName; }
    void setCarName(const QString& carName) { m_carName = carName; }
    QString carSeries() const { return m_carSeries; }
    void setCarSeries(const QString& carSeries) { m_carSeries = carSeries; }
    QString carModeles() const { return m_carModeles; }
    void setCarModeles(const QString& carModeles) { m_carModeles = carModeles; }
    QString carID() const { return m_carID; }
    void setCarID(const QString& carID) { m_carID = carID; }
    QString carLogo() const { return m_carLogo; }
    void setCarLogo(const QString& carLogo) { m_carLogo = carLogo; }

    TableView* table() const { return m_table; }
    QPushButton* nextBtn() const { return m_nextBtn; }

    int numberOfRowsInSection(TableView* tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void nextClick();
    void returnToForm();

    QString m_imei;
    // Serves as the screen's title and first row, and is also handed back to the form.
    QString m_carName;
    QString m_carSeries;
    QString m_carModeles;
    // Not displayed; it is sent as the model and then handed to the form.
    QString m_carID;
    QString m_carLogo;
    // True from the tap until the success message's follow-up or a failure, so one send runs at a
    // time.
    bool m_sending = false;
    QPointer<TableView> m_table;
    QPointer<QPushButton> m_nextBtn;
};
