/*
 * Declares a screen that is its own table's data source and delegate. viewDidLoad() requests the
 * brands, loaded() stores them in m_groups, and the table callbacks read them back. The IMEI is
 * only carried through to the series screen.
 */
#pragma once
// The brand list, grouped by initial; the first of the four steps of choosing a vehicle's model.

#include "devices/CarChoiceRules.h"
#include "platform/ui/TableView.h"
#include "screenbase/FCBaseController.h"

#include <QPointer>

class CarListViewController : public FCBaseController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit CarListViewController(QObject* parent = nullptr);

    QString Imei() const { return m_imei; }
    void setImei(const QString& imei) { m_imei = imei; }
    const QStringList& bFirst() const { return m_groups.bFirst; }
    const QHash<QString, QList<CarBrand>>& dataDic() const { return m_groups.dataDic; }
    TableView* table() const { return m_table; }

    int numberOfSections(TableView* tableView) override;
    int numberOfRowsInSection(TableView* tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    QWidget* viewForHeaderInSection(TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;

private:
    // Needs a section and row that exist in m_groups; neither index is checked.
    const CarBrand& brandAt(const IndexPath& indexPath) const;
    void loaded(const QList<CarBrand>& brands);

    QString m_imei;
    // Empty until a reply with brands arrives, so the table starts with no sections.
    CarChoiceRules::BrandGroups m_groups;
    // Turns null by itself when the table widget is destroyed.
    QPointer<TableView> m_table;
};
