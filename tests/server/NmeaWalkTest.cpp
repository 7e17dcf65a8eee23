// The phone's walk that the demo server writes: RMC sentences that Qt's NMEA source reads, one fix a
// second at walking pace, a few hundred metres from the car.

#include "server/NmeaWalk.h"

#include <QNmeaPositionInfoSource>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Feeds each line of the generated walk to Qt's own NMEA parser and checks the fixes that come
// out. The parser is a protected method of the position source, so this subclass opens it up; no
// device is attached and no updates are started. The walk test compares neighbouring fixes for
// time and pace, and a separate test fixes the checksum of one sentence.
class Reader : public QNmeaPositionInfoSource
{
public:
    Reader()
        : QNmeaPositionInfoSource(QNmeaPositionInfoSource::RealTimeMode)
    {
    }

    // A sentence can parse and still carry no fix; both cases give no position.
    std::optional<QGeoPositionInfo> read(const QByteArray& line)
    {
        QGeoPositionInfo info;
        bool hasFix = false;
        if (!parsePosInfoFromNmeaData(line.constData(), int(line.size()), &info, &hasFix) || !hasFix)
            return std::nullopt;
        return info;
    }
};

} // namespace

TEST(NmeaWalkTest, AWalkOfAFixASecondNearThePlace)
{
    const QGeoCoordinate car(22.5410, 114.0620);
    const QDateTime start(QDate(2024, 6, 12), QTime(20, 0), QTimeZone("Asia/Shanghai"));
    // The log ends its last sentence with a line break, so the split leaves an empty piece that
    // the loop passes over. It also removes the line feed, which is put back before parsing.
    const QList<QByteArray> lines = NmeaWalk::log(car, start, 600).split('\n');
    Reader reader;
    std::optional<QGeoPositionInfo> previous;
    int fixes = 0;
    double farthest = 0;
    for (const QByteArray& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const std::optional<QGeoPositionInfo> fix = reader.read(line + '\n');
        ASSERT_TRUE(fix.has_value()) << line.toStdString();
        const double away = fix->coordinate().distanceTo(car);
        EXPECT_GT(away, 150);
        EXPECT_LT(away, 600);
        if (previous) {
            EXPECT_EQ(previous->timestamp().secsTo(fix->timestamp()), NmeaWalk::kFixSeconds);
            // Consecutive fixes are one second apart, so 2 m between them means at most 2 m/s.
            EXPECT_LE(previous->coordinate().distanceTo(fix->coordinate()), 2.0);
        } else {
            EXPECT_EQ(fix->timestamp(), start);
        }
        previous = fix;
        // Measured from the first fix, not from the car: circling at a steady distance from the
        // car still counts as walking.
        farthest = std::max(farthest, fix->coordinate().distanceTo(reader.read(lines.first() + '\n')->coordinate()));
        ++fixes;
    }
    // 600 seconds with a fix at both ends make 601 fixes.
    EXPECT_EQ(fixes, 601);
    EXPECT_GT(farthest, 200); // it walks
}

TEST(NmeaWalkTest, SentencesCarryTheirChecksum)
{
    // The two hex digits after the star are the exclusive or of the characters between the dollar
    // sign and the star.
    EXPECT_EQ(NmeaWalk::sentence("GPRMC,,V,,,,,,,,,,N"), QByteArray("$GPRMC,,V,,,,,,,,,,N*53\r\n"));
}
