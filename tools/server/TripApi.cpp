/*
 * Answers three read-only queries on the trips and track points stored with a vehicle. Each first
 * checks that the session's user owns the vehicle, then reads a page or a time span from the call,
 * and only then selects rows. Trips are returned inside a summary whose totals cover just the
 * selected rows, while track points are returned as a plain array. The two queries by time share
 * their checks through answerInSpan and differ only in the function they pass to it.
 */
#include "TripApi.h"

#include "DemoWorld.h"
#include "JsonRows.h"
#include "Paging.h"
#include "ResultCode.h"

#include <QJsonArray>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString timeFormat = u"yyyy-MM-dd HH:mm:ss"_s;
const QString dayFormat = u"yyyy-MM-dd"_s;

// A stretch of time that includes both its ends.
struct Span
{
    QDateTime start;
    QDateTime end;

    bool contains(const QString& time) const
    {
        const QDateTime moment = QDateTime::fromString(time, timeFormat);
        return moment >= start && moment <= end;
    }

    // The rows of a list in time order whose time under timeKey falls in the span: a track holds
    // thousands of points, so the span's ends are searched, not every row read.
    QList<QJsonObject> selectSorted(const QList<QJsonObject>& rows, const QString& timeKey) const
    {
        // The time format sorts as text.
        const auto timeOf = [&](const QJsonObject& row) { return row.value(timeKey).toString(); };
        // Finds the first row not before the start, then the first row after the end, so rows
        // exactly on either end are included. With points at 10:00:00, 10:00:10 and 10:00:20, a
        // span from 10:00:10 to 10:00:20 gives the last two.
        const auto first = std::lower_bound(rows.cbegin(), rows.cend(), start.toString(timeFormat),
            [&](const QJsonObject& row, const QString& time) { return timeOf(row) < time; });
        // Searching onwards from first keeps the range valid: if the end lies before the start,
        // both searches stop at the same row and the result is empty.
        const auto last = std::upper_bound(first, rows.cend(), end.toString(timeFormat),
            [&](const QString& time, const QJsonObject& row) { return time < timeOf(row); });
        return QList<QJsonObject>(first, last);
    }

    // The rows whose time under timeKey falls in the span, in their order.
    QList<QJsonObject> select(const QList<QJsonObject>& rows, const QString& timeKey) const
    {
        QList<QJsonObject> selected;
        // Tests every row, so unlike selectSorted it does not depend on the order of the list.
        std::copy_if(rows.cbegin(), rows.cend(), std::back_inserter(selected),
            [&](const QJsonObject& row) { return contains(row.value(timeKey).toString()); });
        return selected;
    }
};

// Start and end given as moments, or as days that the span covers whole.
std::optional<Span> spanOf(const ApiCall& call)
{
    const QString start = call.value(u"startTime"_s);
    const QString end = call.value(u"endTime"_s);
    // Text that does not match the format gives an invalid time, which leads to the day format
    // below. Each end is tried separately, so a moment and a day can be mixed.
    Span span { QDateTime::fromString(start, timeFormat), QDateTime::fromString(end, timeFormat) };
    if (!span.start.isValid())
        span.start = QDate::fromString(start, dayFormat).startOfDay();
    // The last millisecond of the day, so the same day given for both ends covers it from midnight
    // to 23:59:59.999.
    if (!span.end.isValid())
        span.end = QDate::fromString(end, dayFormat).endOfDay();
    if (!span.start.isValid() || !span.end.isValid())
        return std::nullopt;
    return span;
}

double rounded(double value)
{
    // Keeps one decimal: 12.36 becomes 124 and then 12.4. qRound returns an int, so the value must
    // stay below about 214 million.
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
    // Averages come from the totals, so long trips weigh more than short ones. For 3000 m in 300 s
    // with 0.25 litres, the time is 300000 ms, the speed 10 m/s * 3.6 = 36 km/h and the fuel 8.3
    // litres per 100 km. Without time or distance the averages are 0 rather than a division by
    // zero.
    return { { u"time"_s, seconds * 1000 }, { u"distance"_s, rounded(metres) },
        { u"avgSpeed"_s, seconds > 0 ? rounded(metres / double(seconds) * 3.6) : 0.0 },
        { u"avgFuel"_s, metres > 0 ? rounded(litres / metres * 100000) : 0.0 },
        { u"segment"_s, JsonRows::toArray(trips) } };
}

// The time queries answer for an owned vehicle and a readable span only.
ApiReply answerInSpan(
    DemoWorld& world, const ApiCall& call, const std::function<QJsonValue(const DemoVehicle&, const Span&)>& answer)
{
    // Checked before the span, so a vehicle the user does not own gives the same code whatever
    // times were sent.
    const DemoVehicle* vehicle = world.ownedVehicle(call.sessionUserId, call.value(u"imei"_s));
    if (!vehicle)
        return ApiReply::failure(ResultCode::NoImeiInformation);
    const std::optional<Span> span = spanOf(call);
    if (!span)
        return ApiReply::failure(ResultCode::InvalidParameters);
    return ApiReply::success(answer(*vehicle, *span));
}

} // namespace

TripApi::TripApi(DemoWorld& world)
    : m_world(world)
{
}

void TripApi::install(ApiRouter& router)
{
    using Path = ApiRouter::Path;
    // Registered under the base path, where TrackServer has already checked the session and filled
    // in sessionUserId.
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
    // The totals are those of this page, not of all the vehicle's trips.
    return ApiReply::success(description(vehicle->trips.mid(page->first, page->count)));
}

ApiReply TripApi::segmentByTime(const ApiCall& call)
{
    return answerInSpan(m_world, call, [](const DemoVehicle& vehicle, const Span& span) {
        // A trip counts by its start alone: one that began before the span is left out even if it
        // ended inside it.
        return description(span.select(vehicle.trips, u"startTime"_s));
    });
}

ApiReply TripApi::trackByTime(const ApiCall& call)
{
    return answerInSpan(m_world, call, [](const DemoVehicle& vehicle, const Span& span) {
        // The binary search needs the track in ascending order of gpsTime.
        return JsonRows::toArray(span.selectSorted(vehicle.track, u"gpsTime"_s));
    });
}
