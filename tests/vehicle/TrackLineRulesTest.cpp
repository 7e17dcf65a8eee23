// The live-tracking rules as tables: the reply-time comparison, the course names and the strip texts.

#include "vehicle/TrackLineRules.h"

#include "platform/Localizer.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// seconds is b minus a, so it is negative when b is the earlier time.
struct IntervalCase
{
    const char* a;
    const char* b;
    qint64 seconds;
};

TEST(TrackLineRules, IntervalIsSecondsOfTheSecondMinusTheFirst)
{
    // The fractions are cut, not rounded: from 20:00:00.900 to 20:00:01.100 is 0.2 s in truth, yet
    // the result is 1. The last row crosses midnight, so the date has to take part in the
    // difference.
    const IntervalCase cases[] = {
        { "2024-06-12 20:00:00", "2024-06-12 20:00:20", 20 },
        { "2024-06-12 20:00:20", "2024-06-12 20:00:00", -20 },
        { "2024-06-12 20:00:00", "2024-06-12 20:00:00", 0 },
        // Only the part before the first "." is read.
        { "2024-06-12 20:00:00.900", "2024-06-12 20:00:01.100", 1 },
        { "2024-06-11 23:59:59", "2024-06-12 00:00:00", 1 },
    };
    for (const IntervalCase& c : cases)
        EXPECT_EQ(TrackLineRules::intervalFromLastDate(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.seconds)
            << c.a << " -> " << c.b;
}

TEST(TrackLineRules, UnreadableTimeCountsAsTheMomentZero)
{
    const QString time = QStringLiteral("2024-06-12 20:00:00");
    // The text is read as local time, so its distance from the epoch depends on the machine's
    // zone. It is computed here because a fixed number would hold in one zone only.
    const qint64 epoch = QDateTime::fromString(time, QStringLiteral("yyyy-MM-dd HH:mm:ss")).toSecsSinceEpoch();
    EXPECT_EQ(TrackLineRules::intervalFromLastDate(QString(), time), epoch);
    EXPECT_EQ(TrackLineRules::intervalFromLastDate(QStringLiteral("yesterday"), time), epoch);
    // Month 13 makes the second time unreadable, so it counts as 0 and the result is 0 minus
    // epoch.
    EXPECT_EQ(TrackLineRules::intervalFromLastDate(time, QStringLiteral("2024-13-40 99:00:00")), -epoch);
    EXPECT_EQ(TrackLineRules::intervalFromLastDate(QString(), QString()), 0);
}

// last is the latest time seen before the reply arrived, and collected tells whether the reply is
// added to the path.
struct CollectCase
{
    const char* reply;
    const char* last;
    bool collected;
};

TEST(TrackLineRules, ReplyJoinsThePathUnlessItIsOlderThanTheLastTimeSeen)
{
    // The outcomes match an interval from last to reply of zero or more. An empty reply counts as
    // moment 0, which lies far before 2024 and is rejected; with last empty too the interval is 0
    // and the reply is taken.
    const CollectCase cases[] = {
        { "2015-01-01 11:59:59", "2015-01-01 11:59:59", true }, // the first reply may equal the start
        { "2015-01-01 11:59:58", "2015-01-01 11:59:59", false },
        { "2024-06-12 20:00:20", "2024-06-12 20:00:00", true },
        { "2024-06-12 20:00:00", "2024-06-12 20:00:00", true }, // an unchanged fix is collected again
        { "2024-06-12 19:59:40", "2024-06-12 20:00:00", false },
        { "", "2024-06-12 20:00:00", false }, // no readable time
        { "", "", true }, // unless the time before was unreadable too
        { "2024-06-12 20:00:00", "", true },
    };
    for (const CollectCase& c : cases)
        EXPECT_EQ(TrackLineRules::isCollected(QString::fromLatin1(c.reply), QString::fromLatin1(c.last)), c.collected)
            << "reply " << c.reply << " after " << c.last;
}

// name is the untranslated key, as getDirectionWithJiaodu() returns it. Translation happens later,
// in courseText().
struct CourseCase
{
    qint64 degrees;
    const char* name;
};

TEST(TrackLineRules, CourseNamesByWholeDegreesBothBoundsIncluded)
{
    // Each pair of rows pins the first and last degree of a band. The diagonal bands are the wide
    // ones: Northeast runs from 11 to 80, East from 81 to 100. North lies on both sides of zero,
    // 351 to 360 and 0 to 10, and the values outside the circle, 720 and -5, give North as well.
    const CourseCase cases[] = {
        { 0, "North" },
        { 10, "North" },
        { 11, "Northeast" },
        { 80, "Northeast" },
        { 81, "East" },
        { 100, "East" },
        { 101, "Southeast" },
        { 170, "Southeast" },
        { 171, "South" },
        { 190, "South" },
        { 191, "Southwest" },
        { 260, "Southwest" },
        { 261, "West" },
        { 280, "West" },
        { 281, "Northwest" },
        { 350, "Northwest" },
        { 351, "North" },
        { 360, "North" },
        { 720, "North" },
        { -5, "North" },
    };
    for (const CourseCase& c : cases)
        EXPECT_EQ(TrackLineRules::getDirectionWithJiaodu(c.degrees), QString::fromLatin1(c.name)) << c.degrees;
}

TEST(TrackLineRules, StripTextsNameTheirValue)
{
    CarLocationData record;
    record.lat = QStringLiteral("22.543961");
    record.lng = QStringLiteral("114.073790");
    record.direction = QStringLiteral("95");
    record.gpsSpeed = QStringLiteral("42");
    // Builds the expected strip text: translated label, colon, space, value. The caller translates
    // the value itself where needed, as for the course name; numbers go in as they are.
    const auto line = [](const char* key, const QString& value) {
        return L(QString::fromLatin1(key)) + QStringLiteral(": ") + value;
    };
    // 95 lies in the band from 81 to 100, hence East.
    EXPECT_EQ(TrackLineRules::courseText(record), line("Course", L(QStringLiteral("East"))));
    EXPECT_EQ(TrackLineRules::latitudeText(record), line("Latitude", QStringLiteral("22.543961")));
    EXPECT_EQ(TrackLineRules::longitudeText(record), line("Longitude", QStringLiteral("114.073790")));
    EXPECT_EQ(TrackLineRules::speedText(record), line("Speed", QStringLiteral("42km/h")));

    // A course that is no number reads as 0; a missing speed leaves only the unit.
    record.direction = QStringLiteral("north-east");
    // Makes the speed missing rather than empty. The course text above contains a direction in
    // words, but it is read as a number, so the result is North and not Northeast.
    record.gpsSpeed.reset();
    EXPECT_EQ(TrackLineRules::courseText(record), line("Course", L(QStringLiteral("North"))));
    EXPECT_EQ(TrackLineRules::speedText(record), line("Speed", QStringLiteral("km/h")));
}

} // namespace
