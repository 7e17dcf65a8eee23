/*
 * Turns a device's state into plain values (image names, flags and status text) without touching a
 * widget. Both entry points read a missing state as a default-built one, so they return a picture
 * in either case. For a car, the offline text replaces the collected texts but the layer pictures
 * still follow the state. For another vehicle, an offline device leaves its badge and relay fields
 * unset.
 */
#include "vehicle/VehicleDrawing.h"

#include "platform/Localizer.h"
#include "vehicle/StateValues.h"

using StateValues::intValue;
using StateValues::isOne;
using StateValues::isZero;

namespace {

using Member = OptionalText CarStateData::*;

// Ties one door's picture to its two state fields and two texts through member pointers, so that
// one loop in car() serves all four doors.
struct Door
{
    QString CarPicture::*picture;
    const char* image;
    Member door;
    Member window;
    const char* doorText;
    const char* windowText;
};

// In the order of the status text.
const Door doors[] = {
    { &CarPicture::leftTop, "左前门", &CarStateData::leftfd, &CarStateData::leftfw, "Left front door open",
        "Left front window open" },
    { &CarPicture::rightTop, "右前门", &CarStateData::rightfd, &CarStateData::rightfw, "Right front door open",
        "Right front window open" },
    { &CarPicture::leftDown, "左后门", &CarStateData::leftrd, &CarStateData::leftrw, "Left rear door open",
        "Left rear window open" },
    { &CarPicture::rightDown, "右后门", &CarStateData::rightrd, &CarStateData::rightrw, "Right rear door open",
        "Right rear window open" },
};

// Builds the layer's image name from both states: "左前门" with the door open and the window closed
// gives "左前门_开门关窗".
QString doorImage(const char* door, bool doorOpen, bool windowOpen)
{
    return QStringLiteral("%1_%2%3").arg(QString::fromUtf8(door),
        doorOpen ? QStringLiteral("开门") : QStringLiteral("关门"),
        windowOpen ? QStringLiteral("开窗") : QStringLiteral("关窗"));
}

} // namespace

QString VehicleDrawing::offlineText()
{
    return QStringLiteral("无法获取最新状态，请检查设备是否在线");
}

CarPicture VehicleDrawing::car(const std::optional<CarStateData>& given)
{
    const CarStateData state = given.value_or(CarStateData());
    CarPicture picture;
    // The key is translated first, then two blanks are added to part it from the next text.
    const auto append
        = [&picture](const char* key) { picture.statusText += QStringLiteral("%1  ").arg(L(QString::fromUtf8(key))); };
    picture.engineRunning = !isZero(state.engine);
    if (picture.engineRunning)
        append("Engine has not stalled");
    for (const Door& door : doors) {
        const bool doorOpen = !isZero(state.*door.door);
        const bool windowOpen = !isZero(state.*door.window);
        picture.*door.picture = doorImage(door.image, doorOpen, windowOpen);
        if (doorOpen)
            append(door.doorText);
        if (windowOpen)
            append(door.windowText);
    }
    picture.trunkClosed = isZero(state.trunk);
    picture.trunk = trunkImage(picture.trunkClosed);
    if (!picture.trunkClosed)
        append("Trunk open");
    // The lock is the reverse of the doors: here the zero state is the one that adds a text.
    const bool disarmed = isZero(state.burglar);
    picture.lock = lockImage(!disarmed);
    if (disarmed)
        append("Disarm");
    picture.online = isOne(state.onlineStatus);
    // Replaces whatever was collected above, so this test has to come last.
    if (!picture.online)
        picture.statusText = offlineText();
    return picture;
}

ElecPicture VehicleDrawing::elec(const std::optional<CarStateData>& given)
{
    const CarStateData state = given.value_or(CarStateData());
    ElecPicture picture;
    picture.online = isOne(state.onlineStatus);
    if (!picture.online) {
        picture.statusText = offlineText();
        return picture;
    }
    const int fortify = intValue(state.fortifyStatus);
    const int oilEle = intValue(state.oilEleStatus);
    // Both numbers index the table below, so only 0 and 1 may pass; for other values the picture
    // stays online with its remaining fields unset.
    if ((fortify != 0 && fortify != 1) || (oilEle != 0 && oilEle != 1))
        return picture;
    static const char* const texts[2][2] = { { "Unlock and Open oil power", "Unlock and Off oil power" },
        { "Lock and Open oil power", "Lock and Off oil power" } };
    picture.armed = fortify == 1;
    picture.powerCut = oilEle == 1;
    // Row is the arming state, column the relay: fortify 1 with oilEle 0 picks "Lock and Open oil
    // power".
    picture.statusText = L(QString::fromUtf8(texts[fortify][oilEle]));
    return picture;
}

QString VehicleDrawing::lockImage(bool armed)
{
    return armed ? QStringLiteral("设备_上锁") : QStringLiteral("设备_解锁");
}

QString VehicleDrawing::trunkImage(bool closed)
{
    return closed ? QStringLiteral("后备箱_关") : QStringLiteral("后备箱_开");
}
