#pragma once
// The rules of the trip playback: the step of the car along a leg, the three speeds, the course
// names and the texts of the counter, the detail panel and the finish box.

#include "net/Models.h"

#include <QGeoCoordinate>
#include <QString>

#include <optional>

namespace PlaybackRules {

// A point's position as its texts read.
QGeoCoordinate positionOf(const TrackByTime& point);

struct Step
{
    bool reached = false;   // the next point is reached: nothing moves this tick
    QGeoCoordinate position; // where the car moves to while the point is still ahead
};
// One tick along the leg prev -> next from base, speed degrees long.
Step step(const QGeoCoordinate& prev, const QGeoCoordinate& next, const QGeoCoordinate& base, double speed);
// The coordinate of the car, or of the start marker while the car is not on the map.
QGeoCoordinate stepBase(const QGeoCoordinate& car, const QGeoCoordinate& start);

struct Speed
{
    int tag;
    QString image;
    double degreesPerTick;
};
// The speed of a button tag (none for an unknown tag) and the next one on a tap.
std::optional<Speed> speedOfTag(int tag);
std::optional<Speed> nextSpeed(int tag);
constexpr int kFirstSpeedTag = 1001;
// An image name in the user's language: "%@_英文" unless the first language is Chinese.
QString languageImage(const QString& name);

// The course of a direction in whole degrees, as a localisation key.
QString courseKey(const QString& direction);
// A number text cut to its whole part (0 when it is no number).
int wholeNumber(const QString& text);

// "k/N".
QString counterText(int reached, qsizetype total);

struct DetailTexts
{
    QString time;
    QString position;
    QString length;
    QString speed;
    QString runTime;
};
DetailTexts detailTexts(const TrackByTime& point, const SegmentByTimeData& trip);
QString speedText(const QString& speed);
QString finishText(const SegmentByTimeData& trip);

} // namespace PlaybackRules
