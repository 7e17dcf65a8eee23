// The trip screens' rules as tables: the list's row and header texts and day spans, the summary
// panel, the playback's step geometry, speeds, course names and texts, and the day chooser's days.

#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "vehicle/DayChoiceRules.h"
#include "vehicle/PathwaySummary.h"
#include "vehicle/PlaybackRules.h"
#include "vehicle/TrackListRules.h"
#include "widgets/DateExtras.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Checks the trip screens' rules as plain functions, with values going in and texts, days or
// positions coming out, and with no map, server or clock. Most tests run a table of cases through
// one function and print the failing case. The language lives in shared objects, so SetUp sets it
// before each test, and a test may change it without restoring it. Many expected texts are built
// with the same L lookup as the screens' captions, so these tests fix the layout around a caption
// and not its translation.
class TripRulesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DeviceEnv::sharedInstance()->setPreferredLanguages({ QStringLiteral("en-US") });
        Localizer::sharedInstance()->setLanguage(QStringLiteral("en-US"));
    }
};

// The distance is in metres. The running time is text, so that cases can also pass an empty or
// non-numeric value, and the remaining fields stay at their defaults.
SegmentByTimeData trip(float distance, const char* runTimeSecond = "0")
{
    SegmentByTimeData data;
    data.distance = distance;
    data.runTimeSecond = QString::fromLatin1(runTimeSecond);
    return data;
}

TEST_F(TripRulesTest, RowTextsPutTheWordDirectlyAfterTheTimeAndTheDistanceInKilometres)
{
    struct Case
    {
        float metres;
        const char* km;
    };
    // The distance is divided by 1000 and rounded to two decimals: 12345.6 gives 12.3456 and so
    // 12.35. The border cases depend on float: 0.005 as a float lies just below five thousandths,
    // so 5 metres gives 0.00, while 6 metres gives 0.01.
    for (const Case& c : { Case { 1500, "1.50Km" }, Case { 0, "0.00Km" }, Case { 12345.6f, "12.35Km" },
             Case { 5, "0.00Km" }, Case { 6, "0.01Km" } }) {
        SegmentByTimeData data = trip(c.metres);
        data.startTime = QStringLiteral("2024-06-12 08:07:00");
        data.endTime = QStringLiteral("2024-06-12 08:40:12");
        // Markup and Chinese characters must come out unchanged: the rule neither strips nor
        // escapes the address.
        data.startAddr = QStringLiteral("<b>福华路</b>");
        const TrackListRules::RowTexts texts = TrackListRules::rowTexts(data);
        EXPECT_EQ(texts.countKm, QString::fromLatin1(c.km)) << c.metres;
        // The word follows the time without a space, so adding one would fail here.
        EXPECT_EQ(texts.starTime, QStringLiteral("2024-06-12 08:07:00") + L(QStringLiteral("Start")));
        EXPECT_EQ(texts.endTime, QStringLiteral("2024-06-12 08:40:12") + L(QStringLiteral("End")));
        EXPECT_EQ(texts.starAddr, QStringLiteral("<b>福华路</b>"));
        EXPECT_EQ(texts.endAddr, QString()); // absent address: empty label
    }
}

TEST_F(TripRulesTest, HeaderShowsThePlateOrTheImeiWhenThePlateIsEmpty)
{
    EXPECT_EQ(TrackListRules::headerNumber(QStringLiteral("粤B12345"), QStringLiteral("8681")), QStringLiteral("粤B12345"));
    // The IMEI replaces an empty plate; it is not added next to a plate that exists.
    EXPECT_EQ(TrackListRules::headerNumber(QString(), QStringLiteral("8681")), QStringLiteral("8681"));
}

TEST_F(TripRulesTest, DaysAreShanghaiDaysAndADayQueryEndsOnTheDayOrOnNow)
{
    // 17:30 UTC is already the next day in Shanghai.
    const QDateTime late(QDate(2024, 6, 11), QTime(17, 30), QTimeZone::utc());
    // Shanghai is eight hours ahead of UTC, so this moment is 01:30 on the 12th there. Using the
    // UTC day would give the 11th.
    EXPECT_EQ(TrackListRules::dayText(late), QStringLiteral("2024-06-12"));
    // With true, the query covers one day: the end repeats the start day and the last argument has
    // no effect. With false, the last argument becomes the end.
    const auto one = TrackListRules::daySpan(true, QStringLiteral("2024-06-10"), QStringLiteral("2024-06-12"));
    EXPECT_EQ(one.startTime, QStringLiteral("2024-06-10"));
    EXPECT_EQ(one.endTime, QStringLiteral("2024-06-10"));
    const auto span = TrackListRules::daySpan(false, QStringLiteral("2024-06-10"), QStringLiteral("2024-06-12"));
    EXPECT_EQ(span.endTime, QStringLiteral("2024-06-12"));

    // The row number is how many days to go back from the Shanghai day, so rows 0, 1 and 2 give
    // the 12th, 11th and 10th.
    EXPECT_EQ(DayChoiceRules::dayOfRow(0, late), QStringLiteral("2024-06-12"));
    EXPECT_EQ(DayChoiceRules::dayOfRow(1, late), QStringLiteral("2024-06-11"));
    EXPECT_EQ(DayChoiceRules::dayOfRow(2, late), QStringLiteral("2024-06-10"));
    EXPECT_EQ(DayChoiceRules::shortDate(late), QStringLiteral("24/06/12"));
    EXPECT_EQ(DayChoiceRules::rowTitles(),
        QStringList({ L(QStringLiteral("Today")), L(QStringLiteral("Yesterday")),
            L(QStringLiteral("The day before yesterday")) }));
}

TEST_F(TripRulesTest, SummaryPanelFormatsEachValueAfterItsCaption)
{
    struct Case
    {
        float metres;
        const char* runTimeSecond;
        const char* mileage;
        const char* hours;
    };
    const QString mileage = L(QStringLiteral("Mileage")) + QStringLiteral(":  ");
    const QString consumed = L(QStringLiteral("Time consumed")) + QStringLiteral(":  ");
    // Metres become kilometres with one decimal and seconds become hours with two: 5400 / 3600 is
    // 1.50, and 36 seconds is 0.01. 999 metres rounds up to 1.0. 12350 gives 12.4 because 12.35 as
    // a float lies just above the half; as a double it would lie just below. An empty or
    // non-numeric time counts as zero.
    for (const Case& c : { Case { 12500, "5400", "12.5Km", "1.50h" }, Case { 0, "0", "0.0Km", "0.00h" },
             Case { 12345, "abc", "12.3Km", "0.00h" }, Case { 999, "36", "1.0Km", "0.01h" },
             Case { 12350, "", "12.4Km", "0.00h" } }) {
        const PathwaySummary summary = PathwaySummary::fromSegment(trip(c.metres, c.runTimeSecond));
        EXPECT_EQ(summary.driveLength, mileage + QString::fromLatin1(c.mileage)) << c.metres;
        EXPECT_EQ(summary.driveHours, consumed + QString::fromLatin1(c.hours)) << c.runTimeSecond;
    }

    // These values arrive as text and are shown unchanged, so "7.80" keeps its last zero and "45"
    // gains no decimals.
    SegmentByTimeData data = trip(1000);
    data.fuel = QStringLiteral("3.2");
    data.avgFuel = QStringLiteral("7.80");
    data.avgSpeed = QStringLiteral("45");
    data.rapida = QStringLiteral("2");
    data.rapidd = QStringLiteral("0");
    data.speeding = QStringLiteral("1");
    data.stopacc = QStringLiteral("3");
    const PathwaySummary summary = PathwaySummary::fromSegment(data);
    EXPECT_EQ(summary.oilUsed, L(QStringLiteral("Fuel Consumption")) + QStringLiteral(":  3.2L"));
    EXPECT_EQ(summary.perOilUsed, L(QStringLiteral("Avg.fuel consumption")) + QStringLiteral(":  7.80L/100Km"));
    EXPECT_EQ(summary.perSpeed, L(QStringLiteral("Avg.speed")) + QStringLiteral(":  45Km/h"));
    // The fields beginning with f_ hold the captions, and those of the same name without it hold
    // the counts.
    EXPECT_EQ(summary.f_speedUp, L(QStringLiteral("Sudden Speed up")));
    EXPECT_EQ(summary.f_speedDown, L(QStringLiteral("Sudden Speed down")));
    EXPECT_EQ(summary.f_speedOver, L(QStringLiteral("Overspeed")));
    EXPECT_EQ(summary.f_noCutoff, L(QStringLiteral("Idle")));
    // The four counts are all different, so two fields filled the wrong way round would be
    // noticed.
    EXPECT_EQ(QStringList({ summary.speedUp, summary.speedDown, summary.speedOver, summary.noCutoff }),
        QStringList({ "2", "0", "1", "3" }));
}

// One tick from base along prev -> next.
struct StepCase
{
    const char* name;
    // The leg from prev to next gives the direction of the step.
    QGeoCoordinate prev;
    QGeoCoordinate next;
    // Where the car stands now. The step is added to this position, which can already be some way
    // along the leg.
    QGeoCoordinate base;
    double speed;
    // When this is true the position is not compared, so the table leaves zeros there.
    bool reached;
    double lat; // where the car moves (when not reached)
    double lng;
};

TEST_F(TripRulesTest, StepsGoPlaySpeedDegreesTowardsTheNextPointAndStopOnReachingIt)
{
    const double s = 0.00006;
    // On a diagonal the step is shared equally, about 0.0000424 each way, so that its total length
    // is still s. Degrees are treated as a flat grid: longitude is not scaled by latitude.
    const double d = s / std::sqrt(2.0);
    // A point counts as reached when the step would pass it in both directions. The short leg is
    // 0.00001 each way, less than 0.0000424, so it ends at once. In the case that passes in
    // latitude only, the car is already level with the point but has 0.01 of longitude left, so it
    // moves on.
    const StepCase cases[] {
        { "due north: latitude only", { 22.5, 114.0 }, { 22.51, 114.0 }, { 22.5, 114.0 }, s, false, 22.5 + s, 114.0 },
        { "due south", { 22.5, 114.0 }, { 22.49, 114.0 }, { 22.5, 114.0 }, s, false, 22.5 - s, 114.0 },
        { "due east: longitude only", { 22.5, 114.0 }, { 22.5, 114.01 }, { 22.5, 114.0 }, s, false, 22.5, 114.0 + s },
        { "south-west: both negative", { 22.5, 114.0 }, { 22.49, 113.99 }, { 22.5, 114.0 }, s, false, 22.5 - d,
            114.0 - d },
        { "north-east from the car", { 22.5, 114.0 }, { 22.51, 114.01 }, { 22.502, 114.002 }, s, false, 22.502 + d,
            114.002 + d },
        { "same position: reached at once", { 22.5, 114.0 }, { 22.5, 114.0 }, { 22.5, 114.0 }, s, true, 0, 0 },
        { "a short leg is reached", { 22.5, 114.0 }, { 22.50001, 114.00001 }, { 22.5, 114.0 }, s, true, 0, 0 },
        { "passing in latitude only moves on", { 22.5, 114.0 }, { 22.5001, 114.01 }, { 22.5001, 114.0 }, s, false,
            0, 0 },
        { "slow speed is shorter", { 22.5, 114.0 }, { 22.51, 114.0 }, { 22.5, 114.0 }, 0.00002, false, 22.50002,
            114.0 },
    };
    for (const StepCase& c : cases) {
        const PlaybackRules::Step step = PlaybackRules::step(c.prev, c.next, c.base, c.speed);
        EXPECT_EQ(step.reached, c.reached) << c.name;
        // A latitude of 0 marks a case that checks just whether the point was reached, not where
        // the car goes.
        if (!c.reached && c.lat != 0) {
            EXPECT_NEAR(step.position.latitude(), c.lat, 1e-12) << c.name;
            EXPECT_NEAR(step.position.longitude(), c.lng, 1e-12) << c.name;
        }
    }
}

TEST_F(TripRulesTest, TheStepStartsFromTheCarOrFromTheStartWhileTheCarIsAbsent)
{
    const QGeoCoordinate start(22.5, 114.0);
    // The position 0, 0 stands for a car that is not on the map, and the step then begins at the
    // start point.
    EXPECT_EQ(PlaybackRules::stepBase(QGeoCoordinate(0, 0), start), start);
    EXPECT_EQ(PlaybackRules::stepBase(QGeoCoordinate(22.6, 114.1), start), QGeoCoordinate(22.6, 114.1));
}

TEST_F(TripRulesTest, SpeedsCycleThroughThreeTagsAndAnUnknownTagChangesNothing)
{
    struct Case
    {
        int tag;
        int next;
        const char* image;
        double speed;
    };
    // Each row starts from the current tag, while image and speed belong to the tag that follows:
    // from 1001 the next is 1002 with 0.00003 degrees per tick. The third row closes the circle.
    for (const Case& c : { Case { 1001, 1002, "中", 0.00003 }, Case { 1002, 1003, "慢", 0.00002 },
             Case { 1003, 1001, "快", 0.00006 } }) {
        const auto next = PlaybackRules::nextSpeed(c.tag);
        // The result may be empty, so the test stops here before reading from it.
        ASSERT_TRUE(next);
        EXPECT_EQ(next->tag, c.next);
        EXPECT_EQ(next->image, QString::fromUtf8(c.image));
        EXPECT_DOUBLE_EQ(next->degreesPerTick, c.speed);
    }
    EXPECT_FALSE(PlaybackRules::nextSpeed(7));
    EXPECT_EQ(PlaybackRules::languageImage(QStringLiteral("快")), QStringLiteral("快_英文"));
    // The device language alone is changed and the Localizer stays English, so the image name
    // follows the device setting. SetUp puts English back for the next test.
    DeviceEnv::sharedInstance()->setPreferredLanguages({ QStringLiteral("zh-Hans-CN") });
    EXPECT_EQ(PlaybackRules::languageImage(QStringLiteral("快")), QStringLiteral("快"));
}

TEST_F(TripRulesTest, CourseNamesFollowTheDirectionInWholeDegrees)
{
    // The table sits on both sides of each border. The diagonal courses span 11 to 80, 101 to 170,
    // 191 to 260 and 281 to 350, and the narrow main courses lie between them. North also takes
    // what fits nowhere else: negative values, values above 360 and text that is no number.
    const std::pair<const char*, const char*> cases[] { { "0", "North" }, { "10", "North" }, { "11", "Northeast" },
        { "80", "Northeast" }, { "81", "East" }, { "100", "East" }, { "101", "Southeast" }, { "170", "Southeast" },
        { "171", "South" }, { "190", "South" }, { "191", "Southwest" }, { "260", "Southwest" }, { "261", "West" },
        { "280", "West" }, { "281", "Northwest" }, { "350", "Northwest" }, { "351", "North" }, { "-5", "North" },
        { "400", "North" }, { "10.9", "North" }, { "east", "North" } };
    for (const auto& [direction, key] : cases)
        EXPECT_EQ(PlaybackRules::courseKey(QString::fromLatin1(direction)), QString::fromLatin1(key)) << direction;
}

TEST_F(TripRulesTest, CounterDetailAndFinishTexts)
{
    EXPECT_EQ(PlaybackRules::counterText(12, 840), QStringLiteral("12/840"));
    TrackByTime point { QStringLiteral("350"), QStringLiteral("42.5"), QStringLiteral("2024-06-12 08:10:00"),
        QStringLiteral("22.5"), QStringLiteral("114.0") };
    const SegmentByTimeData data = trip(12345, "3725");
    // Time, course and speed come from the point, while mileage and running time come from the
    // whole trip and so stay the same during playback.
    const PlaybackRules::DetailTexts texts = PlaybackRules::detailTexts(point, data);
    EXPECT_EQ(texts.time, QStringLiteral("2024-06-12 08:10:00"));
    EXPECT_EQ(texts.position, L(QStringLiteral("Course")) + QStringLiteral(": ") + L(QStringLiteral("Northwest")));
    EXPECT_EQ(texts.length, L(QStringLiteral("Mileage")) + QStringLiteral(": 12.3km"));
    EXPECT_EQ(texts.speed, L(QStringLiteral("Speed")) + QStringLiteral(": 42.5km/h"));
    // The duration text comes from the same helper as in the screens, so its wording is not fixed
    // by this test.
    const QString hours = DateExtras::getChStringWithSecond(3725);
    EXPECT_EQ(texts.runTime, L(QStringLiteral("Run")) + QStringLiteral(": ") + hours);
    // Two lines, each indented by four spaces and ended by a line break, including the last one.
    // The finish box shows this same text.
    EXPECT_EQ(PlaybackRules::finishText(data), QStringLiteral("    %1:  12.3km\n    %2:  %3\n")
                                                   .arg(L(QStringLiteral("Mileage")), L(QStringLiteral("Run")), hours));
    // The value is used as it stands, so "0" gives 0km/h and not 0.0km/h, as shown when the
    // playback ends.
    EXPECT_EQ(PlaybackRules::speedText(QStringLiteral("0")), L(QStringLiteral("Speed")) + QStringLiteral(": 0km/h"));
}

} // namespace
