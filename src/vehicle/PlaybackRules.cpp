/*
 * Keeps no state between calls: the caller passes in the car's position and the speed each time. A
 * tick takes its start from stepBase and its length from a Speed, and step then says where to move
 * or that the next point is reached. The text functions format a trip and a point with localised
 * captions.
 */
#include "vehicle/PlaybackRules.h"

#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "widgets/DateExtras.h"

#include <QtMath>

#include <array>

namespace PlaybackRules {

namespace {

const std::array<Speed, 3> speeds { {
    { 1001, QStringLiteral("快"), 0.00006 },
    { 1002, QStringLiteral("中"), 0.00003 },
    { 1003, QStringLiteral("慢"), 0.00002 },
} };

double sign(double value)
{
    return value < 0 ? -1.0 : 1.0;
}

QString mileage(const SegmentByTimeData& trip)
{
    return QString::asprintf("%.1fkm", double(trip.distance / 1000.0f));
}

QString runTime(const SegmentByTimeData& trip)
{
    return DateExtras::getChStringWithSecond(wholeNumber(trip.runTimeSecond));
}

} // namespace

QGeoCoordinate positionOf(const TrackByTime& point)
{
    return QGeoCoordinate(point.lat.toDouble(), point.lng.toDouble());
}

Step step(const QGeoCoordinate& prev, const QGeoCoordinate& next, const QGeoCoordinate& base, double speed)
{
    const double dLat = next.latitude() - prev.latitude();
    const double dLng = next.longitude() - prev.longitude();
    // With no longitude difference to divide by, the angle is set to 90 degrees.
    const double theta = dLng == 0 ? M_PI / 2 : qAtan(qAbs(dLat) / qAbs(dLng));
    const double candLat = base.latitude() + sign(dLat) * speed * qSin(theta);
    const double candLng = base.longitude() + sign(dLng) * speed * qCos(theta);
    // Progress is measured from prev, and both axes must have covered the leg. With a leg of
    // 0.00003 by 0.00004 and a speed of 0.00002, a tick adds 0.000012 and 0.000016; the third
    // candidate, at 0.000036 and 0.000048, counts as reached. Two equal points are reached at
    // once.
    if (qAbs(candLat - prev.latitude()) >= qAbs(dLat) && qAbs(candLng - prev.longitude()) >= qAbs(dLng))
        return { true, {} };
    return { false, QGeoCoordinate(candLat, candLng) };
}

QGeoCoordinate stepBase(const QGeoCoordinate& car, const QGeoCoordinate& start)
{
    return car.latitude() == 0 && car.longitude() == 0 ? start : car;
}

std::optional<Speed> speedOfTag(int tag)
{
    for (const Speed& speed : speeds) {
        if (speed.tag == tag)
            return speed;
    }
    return std::nullopt;
}

std::optional<Speed> nextSpeed(int tag)
{
    for (size_t i = 0; i < speeds.size(); ++i) {
        // The remainder wraps the last speed to the first: 1003 is followed by 1001.
        if (speeds[i].tag == tag)
            return speeds[(i + 1) % speeds.size()];
    }
    return std::nullopt;
}

QString languageImage(const QString& name)
{
    const QString language = DeviceEnv::sharedInstance()->preferredLanguages().value(0);
    return language.contains(QStringLiteral("zh")) ? name : name + QStringLiteral("_英文");
}

int wholeNumber(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? int(value) : 0;
}

QString courseKey(const QString& direction)
{
    const int degrees = wholeNumber(direction);
    struct Range
    {
        int low;
        int high;
        const char* key;
    };
    // The inclusive bounds leave no gaps because the fraction is cut first: 80.7 becomes 80 and is
    // Northeast. Values outside, such as 5 or 355, and texts that are no number fall through to
    // North.
    static constexpr Range ranges[] { { 11, 80, "Northeast" }, { 81, 100, "East" }, { 101, 170, "Southeast" },
        { 171, 190, "South" }, { 191, 260, "Southwest" }, { 261, 280, "West" }, { 281, 350, "Northwest" } };
    for (const Range& range : ranges) {
        if (degrees >= range.low && degrees <= range.high)
            return QString::fromLatin1(range.key);
    }
    return QStringLiteral("North");
}

QString counterText(int reached, qsizetype total)
{
    return QStringLiteral("%1/%2").arg(reached).arg(total);
}

DetailTexts detailTexts(const TrackByTime& point, const SegmentByTimeData& trip)
{
    // The order must follow the fields of DetailTexts; position receives the course text.
    return { point.gpsTime, L(QStringLiteral("Course")) + QStringLiteral(": ") + L(courseKey(point.direction)),
        L(QStringLiteral("Mileage")) + QStringLiteral(": ") + mileage(trip), speedText(point.gpsSpeed),
        L(QStringLiteral("Run")) + QStringLiteral(": ") + runTime(trip) };
}

QString speedText(const QString& speed)
{
    return L(QStringLiteral("Speed")) + QStringLiteral(": ") + speed + QStringLiteral("km/h");
}

QString finishText(const SegmentByTimeData& trip)
{
    // One arg call fills all four places in a single pass, so a percent sign in an inserted text
    // is not taken for a placeholder.
    return QStringLiteral("    %1:  %2\n    %3:  %4\n")
        .arg(L(QStringLiteral("Mileage")), mileage(trip), L(QStringLiteral("Run")), runTime(trip));
}

} // namespace PlaybackRules
