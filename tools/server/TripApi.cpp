#include "TripApi.h"

#include "DemoWorld.h"
#include "JsonRows.h"
#include "Paging.h"
#include "ResultCode.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

const QString timeFormat = u"yyyy-MM-dd HH:mm:ss"_s;
const QString dayFormat = u"yyyy-MM-dd"_s;

struct Span
{
    QDateTime start;
    QDateTime end;

    bool contains(const QString& time) const
    {
        const QDateTime moment = QDateTime::fromString(time, timeFormat);
        return moment >= start && moment <= end;
    }
};

// Start and end given as moments, or as days that the span covers whole.
std::optional<Span> spanOf(const ApiCall& call)
{
    const QString start = call.value(u"startTime"_s);
    const QString end = call.value(u"endTime"_s);
    Span span { QDateTime::fromString(start, timeFormat), QDateTime::fromString(end, timeFormat) };
    if (!span.start.isValid())
        span.start = QDate::fromString(start, dayFormat).startOfDay();
    if (!span.end.isValid())
        span.end = QDate::fromString(end, dayFormat).endOfDay();
    if (!span.start.isValid() || !span.end.isValid())
        return std::nullopt;
    return span;
}

double rounded(double value)
{
    return qRound(value * 10) / 10.0;
}

// SegmentDescriptionData: the trips with their totals.
QJsonObject description(const QList<QJsonObject>& trips)
{
    qint64 seconds = 0;
    double metres = 0;
    double litres = 0;
    for (const QJsonObject& trip : trips) {
        seconds += trip.value(u"runTimeSecond"_s).toString().toLongLong();
        metres += trip.value(u"distance"_s).toDouble();
        litres += trip.value(u"fuel"_s).toString().toDouble();
    }
    return { { u"time"_s, seconds * 1000 }, { u"distance"_s, rounded(metres) },
        { u"avgSpeed"_s, seconds > 0 ? rounded(metres / double(seconds) * 3.6) : 0.0 },
        { u"avgFuel"_s, metres > 0 ? rounded(litres / metres * 100000) : 0.0 },
        { u"segment"_s, JsonRows::toArray(trips) } };
}

} // namespace

TripApi::TripApi(DemoWorld& world)
    : m_world(world)
{
}

void TripApi::install(ApiRouter& router)
{
    using Path = ApiRouter::Path;
    router.add(Path::Base, u"segmentPage"_s, this, &TripApi::segmentPage);
    router.add(Path::Base, u"segmentByTime"_s, this, &TripApi::segmentByTime);
    router.add(Path::Base, u"trackByTime"_s, this, &TripApi::trackByTime);
}

ApiReply TripApi::segmentPage(const ApiCall& call)
{
    const DemoVehicle* vehicle = m_world.ownedVehicle(call.sessionUserId, call.value(u"imei"_s));
    if (!vehicle)
        return ApiReply::failure(ResultCode::NoImeiInformation);
    const auto page = Paging::range(vehicle->trips.size(), call);
    if (!page)
        return ApiReply::failure(ResultCode::InvalidParameters);
    return ApiReply::success(description(vehicle->trips.mid(page->first, page->count)));
}

ApiReply TripApi::segmentByTime(const ApiCall& call)
{
    const DemoVehicle* vehicle = m_world.ownedVehicle(call.sessionUserId, call.value(u"imei"_s));
    if (!vehicle)
        return ApiReply::failure(ResultCode::NoImeiInformation);
    const std::optional<Span> span = spanOf(call);
    if (!span)
        return ApiReply::failure(ResultCode::InvalidParameters);
    QList<QJsonObject> trips;
    std::copy_if(vehicle->trips.cbegin(), vehicle->trips.cend(), std::back_inserter(trips),
        [&](const QJsonObject& trip) { return span->contains(trip.value(u"startTime"_s).toString()); });
    return ApiReply::success(description(trips));
}

ApiReply TripApi::trackByTime(const ApiCall& call)
{
    const DemoVehicle* vehicle = m_world.ownedVehicle(call.sessionUserId, call.value(u"imei"_s));
    if (!vehicle)
        return ApiReply::failure(ResultCode::NoImeiInformation);
    const std::optional<Span> span = spanOf(call);
    if (!span)
        return ApiReply::failure(ResultCode::InvalidParameters);
    QJsonArray points;
    for (const QJsonObject& point : vehicle->track) {
        if (span->contains(point.value(u"gpsTime"_s).toString()))
            points.append(point);
    }
    return ApiReply::success(points);
}
