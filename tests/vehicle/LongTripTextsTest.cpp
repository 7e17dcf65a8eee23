// A trip's values, a track point's time and a tracked position's speed as long as a reply under the
// byte limit carries reach the trip path's summary, the playback's detail panel and the tracking
// strip cut to their kind: each screen opens at once and draws no more of the text than the cut.

#include "MapScreenFixture.h"
#include "TripsFixture.h"

#include "net/BasePackage.h"
#include "net/JsonMapper.h"
#include "net/TextLimits.h"
#include "support/CostlyReplies.h"
#include "vehicle/CarPathWayController.h"
#include "vehicle/CarPathwayPlaybakController.h"
#include "vehicle/CarTrackLineController.h"

#include <QAbstractButton>
#include <QLabel>

namespace {

// The letter the long text repeats; no fixed text of these screens holds a run of it.
constexpr char kLetter = 'Z';
const QString kRun(8, QLatin1Char(kLetter));

// before + the longest text that keeps the reply under the byte limit + after.
QByteArray longestReply(const QByteArray& before, const QByteArray& after)
{
    return before + QByteArray(CostlyReplies::kLimitBytes - before.size() - after.size(), kLetter) + after;
}

// Every text the window draws that holds the long text.
QStringList shownLongTexts(const QWidget* window)
{
    QStringList texts;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->isVisible() && label->text().contains(kRun))
            texts.append(label->text());
    }
    return texts;
}

void expectCut(const QStringList& shown, qsizetype limit)
{
    ASSERT_FALSE(shown.isEmpty()) << "the long text is not shown";
    for (const QString& text : shown) {
        // A caption and a unit may stand beside the text, never more of it.
        EXPECT_LE(text.count(QLatin1Char(kLetter)), limit);
        EXPECT_LE(text.size(), limit + 40) << text.left(40).toStdString();
    }
}

// A trip with every member the server sends, one of them (key) the long text.
SegmentByTimeData tripWithLong(const char* key)
{
    QByteArray members = R"("avgFuel":"5","avgSpeed":"40","distance":1000,"endFlag":"1","endLng":"113.9",)"
                         R"("endTime":"2024-06-12 09:30:00","fuel":"1","imei":"1","lastLat":"22.5",)"
                         R"("lastLng":"113.9","runTimeSecond":"1800","startLat":"22.5","startLng":"113.9",)"
                         R"("startTime":"2024-06-12 09:00:00","speeding":"0","rapida":"0","rapidd":"0",)"
                         R"("stopacc":"0",)";
    const QByteArray reply
        = longestReply(R"({"code":0,"data":{"time":0,"distance":0,"avgSpeed":0,"avgFuel":0,"segment":[{)" + members
                + '"' + key + R"(":")",
            R"("}]}})");
    const auto trip = JsonMapper::map<SegmentByTimeDataPackage>(reply);
    EXPECT_TRUE(trip && trip->data && trip->data->segment.size() == 1);
    return trip->data->segment.at(0);
}

class LongTripTexts : public TripsFixture, public ::testing::WithParamInterface<const char*>
{
};

class LongPlaybackTexts : public TripsFixture
{
};

class LongTrackingTexts : public MapScreenFixture
{
};

} // namespace

TEST_P(LongTripTexts, TheTripPathSummaryShowsTheValueCut)
{
    auto* path = new CarPathWayController;
    path->setSegment(tripWithLong(GetParam()));
    show(path);
    QStringList shown;
    EXPECT_TRUE(waitUntil([&] { return !(shown = shownLongTexts(m_window.get())).isEmpty(); }));
    expectCut(shown, TextLimits::label);
}

INSTANTIATE_TEST_SUITE_P(Values, LongTripTexts,
    ::testing::Values("avgSpeed", "avgFuel", "fuel", "rapida", "rapidd", "speeding", "stopacc"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_F(LongPlaybackTexts, TheDetailPanelShowsAPointsTimeCut)
{
    const auto track = JsonMapper::map<TrackByTimePackage>(
        longestReply(R"({"code":0,"data":[{"direction":"0","gpsSpeed":"30","lat":"22.5","lng":"114.0","gpsTime":")",
            R"("},{"direction":"0","gpsSpeed":"30","lat":"22.5003","lng":"114.0","gpsTime":"2024-06-12 08:00:10"}]})"));
    ASSERT_TRUE(track);
    auto* playback = new CarPathwayPlaybakController;
    playback->setSegment(tripWithLong("fuel"));
    playback->setAllArray(track->data);
    show(playback);
    processPostedEvents();
    expectCut(shownLongTexts(m_window.get()), TextLimits::label);
}

TEST_F(LongTrackingTexts, TheStripShowsTheSpeedCut)
{
    m_server->forceBody(QStringLiteral("getLocation"),
        longestReply(R"({"code":0,"data":{"imei":"868120145233604","lat":"22.5","lng":"114.0","status":"1",)"
                     R"("time":"2024-06-12 20:00:00","direction":"0","gpsSpeed":")",
            R"("}})"));
    show(new CarTrackLineController);
    QStringList shown;
    EXPECT_TRUE(waitUntil([&] { return !(shown = shownLongTexts(m_window.get())).isEmpty(); }));
    expectCut(shown, TextLimits::label);
}
