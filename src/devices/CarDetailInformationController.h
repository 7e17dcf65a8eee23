#pragma once
// The vehicle detail ("Target info"): name and plate from the server, state, time and address of
// the position the map's call-out showed, and the current IMEI.

#include "net/BasePackage.h"
#include "platform/ui/TableView.h"
#include "screenbase/FCBaseController.h"

#include <QPointer>
#include <QStringList>

class CarDetailInformationController : public FCBaseController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit CarDetailInformationController(QObject* parent = nullptr);

    // Pushes the detail of the vehicle at the location, with the address looked up for it if any.
    static void push(
        NavigationController* stack, const CarLocationData& location, const std::optional<QString>& geoAddress);

    const CarLocationData& currentLocation() const { return m_currentLocation; }
    void setCurrentLocation(const CarLocationData& location) { m_currentLocation = location; }
    const std::optional<QString>& geoAddress() const { return m_geoAddress; }
    void setGeoAddress(const std::optional<QString>& address) { m_geoAddress = address; }

    const QStringList& dataArray() const { return m_dataArray; }
    // Empty until the detail reply with its data has come.
    const QStringList& valueArray() const { return m_valueArray; }
    TableView* tableView() const { return m_tableView; }

    int numberOfRowsInSection(TableView* tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void detailLoaded(const CarDetailPackage& reply);
    int titleColumnWidth() const;

    CarLocationData m_currentLocation;
    std::optional<QString> m_geoAddress;
    QStringList m_dataArray;
    QStringList m_valueArray;
    QPointer<TableView> m_tableView;
};
