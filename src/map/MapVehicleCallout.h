#pragma once
// The live-position map's vehicle call-out: built into each new vehicle marker view with the bound
// record, it looks up the address of the marker and keeps the last address found for the detail
// screen.

#include "net/Models.h"
#include "net/RequestScope.h"
#include "platform/map/MapSearchResults.h"

#include <QGeoCoordinate>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class AnnotationView;
class PaoPaoView;

class MapVehicleCallout : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCalloutWidth = 260;
    static constexpr int kCalloutHeight = 160;
    static constexpr int kCalloutTag = 1;

    explicit MapVehicleCallout(QObject* parent);

    // Gives the view a call-out showing data with the two actions, and looks up its address.
    void attach(
        AnnotationView* view, const CarLocationData& data, std::function<void()> close, std::function<void()> detail);

    // The last address found; none before the first lookup that succeeded since the last clear.
    std::optional<QString> address() const { return m_address; }
    void clearAddress() { m_address.reset(); }

private:
    // The lookup runs on the position in single precision, as the vehicle's record carries it.
    void geoCodeFind(float latitude, float longitude);
    void addressFound(const ReverseGeocodeResult& result);

    std::optional<QString> m_address;
    QPointer<PaoPaoView> m_callout;
    RequestScope m_lookups;
};
