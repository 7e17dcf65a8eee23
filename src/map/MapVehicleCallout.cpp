#include "map/MapVehicleCallout.h"

#include "map/PaoPaoView.h"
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

PaoPaoView* MapVehicleCallout::callout() const
{
    return m_callout;
}

void MapVehicleCallout::geoCodeFind(float latitude, float longitude)
{
    const bool sent = ReverseGeocoder::reverseGeocode(QGeoCoordinate(latitude, longitude), this,
        [this](const ReverseGeocodeResult& result) { addressFound(result); });
    if (sent)
        qCDebug(lcMap) << "反geo检索发送成功";
    else
        qCInfo(lcMap) << "反geo检索发送失败";
}

void MapVehicleCallout::addressFound(const ReverseGeocodeResult& result)
{
    if (result.error != MapSearchError::NoError)
        return;
    m_address = result.address;
    // Addresses tell where someone is: only the debug category may carry them.
    qCDebug(lcMap) << "地址:" << result.address;
    if (m_callout)
        m_callout->setAddress(result.address);
}
