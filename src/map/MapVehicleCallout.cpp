#include "map/MapVehicleCallout.h"

#include "map/PaoPaoView.h"
#include "net/TextLimits.h"
#include "platform/map/AnnotationView.h"
#include "platform/map/CalloutView.h"
#include "platform/map/MapLog.h"
#include "platform/map/PointAnnotation.h"
#include "platform/map/ReverseGeocoder.h"
#include "platform/ui/ViewController.h"

MapVehicleCallout::MapVehicleCallout(QObject* parent)
    : QObject(parent)
{
}

void MapVehicleCallout::attach(
    AnnotationView* view, const CarLocationData& data, std::function<void()> close, std::function<void()> detail)
{
    auto* callout = new PaoPaoView(QRect(0, 0, kCalloutWidth, kCalloutHeight));
    callout->addRemoveAction(this, std::move(close));
    callout->addDetailAction(this, std::move(detail));
    ViewController::setTag(callout, kCalloutTag);
    callout->setItem(data);
    view->setCalloutView(new CalloutView(callout));
    m_callout = callout;
    const QGeoCoordinate at = view->annotation()->coordinate();
    geoCodeFind(float(at.latitude()), float(at.longitude()));
}

// The answer counts only for the call-out it was asked for, while that is shown: a lookup for a
// vehicle shown before is dropped, so that its answer does not land on the one shown now.
void MapVehicleCallout::geoCodeFind(float latitude, float longitude)
{
    m_lookups.cancel();
    const bool sent = ReverseGeocoder::reverseGeocode(
        QGeoCoordinate(latitude, longitude), m_lookups.context(), [this](const ReverseGeocodeResult& result) {
            if (m_callout)
                addressFound(result);
        });
    if (sent)
        qCDebug(lcMap) << "反geo检索发送成功";
    else
        qCInfo(lcMap) << "反geo检索发送失败";
}

void MapVehicleCallout::addressFound(const ReverseGeocodeResult& result)
{
    if (result.error != MapSearchError::NoError)
        return;
    // The geocoder's address is cut as the server's addresses are.
    const QString address = TextLimits::cut(result.address, TextLimits::address);
    m_address = address;
    // Addresses tell where someone is: only the debug category may carry them.
    qCDebug(lcMap) << "地址:" << address;
    m_callout->setAddress(address);
}
