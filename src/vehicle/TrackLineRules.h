#pragma once
// The live-tracking screen's rules: which replies join the path, the course names and the texts of
// the information strip.

#include "net/Models.h"

#include <QString>

namespace TrackLineRules {

// The time the screen compares its first reply with.
inline const QString kStartTime = QStringLiteral("2015-01-01 11:59:59");

// Seconds of b minus seconds of a; each read up to its first "." as "yyyy-MM-dd HH:mm:ss" in the
// phone's time zone, an unreadable or missing text counting as the moment 0.
qint64 intervalFromLastDate(const QString& a, const QString& b);

// A reply joins the path unless its time is earlier than the last time seen.
bool isCollected(const QString& replyTime, const QString& lastTime);

// The localisation key of the course name for whole degrees.
QString getDirectionWithJiaodu(qint64 degrees);

// The strip's lines, localised.
QString courseText(const CarLocationData& record);
QString latitudeText(const CarLocationData& record);
QString longitudeText(const CarLocationData& record);
QString speedText(const CarLocationData& record);

} // namespace TrackLineRules
