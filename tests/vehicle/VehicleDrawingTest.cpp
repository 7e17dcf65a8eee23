// What the home screen draws for a state: a car's pictures and status text, another vehicle's badge,
// relay and text.

#include "vehicle/VehicleDrawing.h"
#include "platform/Localizer.h"

#include <gtest/gtest.h>

namespace {

using Member = OptionalText CarStateData::*;

// Baseline for the car tests: every door, window, the engine and the trunk read "0" (closed or
// off), and the car is armed and online. A test then changes only the members it is about, so any
// difference in the picture comes from those.
CarStateData closedCar()
{
    CarStateData state;
    for (Member member : { &CarStateData::engine, &CarStateData::leftfd, &CarStateData::leftfw, &CarStateData::leftrd,
             &CarStateData::leftrw, &CarStateData::rightfd, &CarStateData::rightfw, &CarStateData::rightrd,
             &CarStateData::rightrw, &CarStateData::trunk })
        state.*member = QStringLiteral("0");
    // Unlike the parts above, "1" is the quiet value here: it draws the locked device, while "0"
    // draws the unlocked one and adds "Disarm" to the text.
    state.burglar = QStringLiteral("1");
    state.onlineStatus = QStringLiteral("1");
    return state;
}

// Builds the expected status text from localization keys. Each text is followed by two spaces, the
// last one too, so a trailing pair belongs to the expected value.
QString texts(std::initializer_list<const char*> keys)
{
    QString text;
    for (const char* key : keys)
        text += L(QString::fromUtf8(key)) + QStringLiteral("  ");
    return text;
}

} // namespace

TEST(VehicleDrawingTest, AClosedArmedOnlineCarHasNoText)
{
    const CarPicture picture = VehicleDrawing::car(closedCar());
    EXPECT_EQ(picture.leftTop, QStringLiteral("左前门_关门关窗"));
    EXPECT_EQ(picture.rightDown, QStringLiteral("右后门_关门关窗"));
    EXPECT_EQ(picture.trunk, QStringLiteral("后备箱_关"));
    EXPECT_EQ(picture.lock, QStringLiteral("设备_上锁"));
    EXPECT_FALSE(picture.engineRunning);
    EXPECT_TRUE(picture.trunkClosed);
    EXPECT_TRUE(picture.online);
    EXPECT_EQ(picture.statusText, QString());
}

TEST(VehicleDrawingTest, OpenPartsAreListedInTheirOrderAndAnythingButZeroIsOpen)
{
    CarStateData state = closedCar();
    state.burglar = QStringLiteral("0");
    // "2", "x" and " 0" show that a part is closed only when its text is exactly "0": nothing is
    // trimmed or parsed as a number.
    state.trunk = QStringLiteral("2");
    state.engine = QStringLiteral("x");
    state.leftrw = QStringLiteral("1");
    state.rightfd = QStringLiteral("1");
    state.leftfw = QStringLiteral(" 0");
    const CarPicture picture = VehicleDrawing::car(state);
    EXPECT_EQ(picture.leftTop, QStringLiteral("左前门_关门开窗"));
    EXPECT_EQ(picture.rightTop, QStringLiteral("右前门_开门关窗"));
    EXPECT_EQ(picture.leftDown, QStringLiteral("左后门_关门开窗"));
    EXPECT_EQ(picture.trunk, QStringLiteral("后备箱_开"));
    EXPECT_EQ(picture.lock, QStringLiteral("设备_解锁"));
    EXPECT_TRUE(picture.engineRunning);
    EXPECT_FALSE(picture.trunkClosed);
    // The order is fixed by the drawing: engine, front left, front right, rear left, trunk, then
    // the arming state. The members were set in another order above.
    EXPECT_EQ(picture.statusText,
        texts({ "Engine has not stalled", "Left front window open", "Right front door open", "Left rear window open",
            "Trunk open", "Disarm" }));
}

TEST(VehicleDrawingTest, NoStateDrawsEverythingOpenRunningArmedAndOffline)
{
    // A missing value is not "0", so all parts count as open and the engine as running, yet a
    // missing arming value still draws the lock as closed. The text is the offline one alone,
    // without a list of open parts.
    const CarPicture picture = VehicleDrawing::car(std::nullopt);
    EXPECT_EQ(picture.leftTop, QStringLiteral("左前门_开门开窗"));
    EXPECT_EQ(picture.rightDown, QStringLiteral("右后门_开门开窗"));
    EXPECT_EQ(picture.trunk, QStringLiteral("后备箱_开"));
    EXPECT_EQ(picture.lock, QStringLiteral("设备_上锁"));
    EXPECT_TRUE(picture.engineRunning);
    EXPECT_FALSE(picture.online);
    EXPECT_EQ(picture.statusText, VehicleDrawing::offlineText());
}

// One row of the other vehicle's table: three raw state texts and the whole picture they must
// give. The picture's values run online, armed, power cut, label, as "1", "1", "0" giving true,
// true, false shows.
struct ElecCase
{
    const char* name;
    const char* online;
    const char* fortify;
    const char* oilEle;
    ElecPicture picture;
};

// GoogleTest finds this by argument lookup and prints the row's name on a failure instead of its
// bytes.
void PrintTo(const ElecCase& c, std::ostream* os)
{
    *os << c.name;
}

class VehicleDrawingElecTest : public ::testing::TestWithParam<ElecCase>
{
};

TEST_P(VehicleDrawingElecTest, DrawsTheStatesTable)
{
    const ElecCase& c = GetParam();
    CarStateData state;
    state.onlineStatus = QString::fromLatin1(c.online);
    state.fortifyStatus = QString::fromLatin1(c.fortify);
    state.oilEleStatus = QString::fromLatin1(c.oilEle);
    EXPECT_EQ(VehicleDrawing::elec(state), c.picture);
}

// The labels are localized while GoogleTest registers the suite, before a test body runs, so the
// language must be the same at both times.
INSTANTIATE_TEST_SUITE_P(States, VehicleDrawingElecTest,
    ::testing::Values(ElecCase { "DisarmedPowerOn", "1", "0", "0",
                          { true, false, false, L(QStringLiteral("Unlock and Open oil power")) } },
        ElecCase {
            "DisarmedPowerCut", "1", "0", "1", { true, false, true, L(QStringLiteral("Unlock and Off oil power")) } },
        ElecCase { "ArmedPowerOn", "1", "1", "0", { true, true, false, L(QStringLiteral("Lock and Open oil power")) } },
        ElecCase { "ArmedPowerCut", "1", "1", "1", { true, true, true, L(QStringLiteral("Lock and Off oil power")) } },
        ElecCase { "UnexpectedPairLeavesAllButTheLabel", "1", "2", "1", { true, {}, {}, {} } },
        ElecCase { "OfflineShowsTheFixedText", "0", "1", "1", { false, {}, {}, VehicleDrawing::offlineText() } },
        ElecCase { "OnlineOnlyForOne", "2", "1", "1", { false, {}, {}, VehicleDrawing::offlineText() } }),
    [](const ::testing::TestParamInfo<ElecCase>& info) { return std::string(info.param.name); });
