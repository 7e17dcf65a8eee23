/*
 * Holds the values and geometry that map screens share: the stored satellite choice, the reading
 * of server coordinates and the frames of map, panorama and buttons. Apart from the stored choice
 * the functions keep no state.
 */
#include "vehicle/MapScreenRules.h"

#include "platform/CoordinateConverter.h"
#include "platform/UserDefaults.h"
#include "store/StorageKeys.h"

#include <QRegularExpression>

namespace MapScreenRules {

namespace {

constexpr int kButtonSide = 40;
constexpr int kButtonGap = 5;
constexpr int kRightMargin = 50;
constexpr int kStripHeight = 50;

} // namespace

bool storedSatellite()
{
    return UserDefaults::sharedInstance()->boolValue(StorageKeys::buttonSelected);
}

void storeSatellite(bool satellite)
{
    UserDefaults* defaults = UserDefaults::sharedInstance();
    defaults->setBool(StorageKeys::buttonSelected, satellite);
    defaults->synchronize();
}

qint64 mapTypeFor(bool satellite)
{
    return satellite ? 2 : 1;
}

float floatValue(const OptionalText& text)
{
    // Like the platform's reading of a number: the leading number counts, the rest is ignored.
    static const QRegularExpression leading(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
    const QRegularExpressionMatch match = leading.match(text.value_or(QString()));
    // The match may include leading blanks, hence the trimming. " 22.5abc" gives 22.5, while a
    // missing text or "abc" gives 0.
    return match.hasMatch() ? match.captured().trimmed().toFloat() : 0.0f;
}

QGeoCoordinate mapCoordinate(const OptionalText& lat, const OptionalText& lng)
{
    const QGeoCoordinate server(floatValue(lat), floatValue(lng));
    return CoordinateConverter::convert(server, CoordinateConverter::Gps);
}

QRect panoramaFrame(const QSize& screen)
{
    return QRect(0, 0, screen.width(), screen.height() / 4);
}

QRect splitMapFrame(const QSize& screen)
{
    // Takes the three quarters below panoramaFrame: on a screen 800 high the panorama has 200 and
    // the map starts at 200 with 600.
    return QRect(0, screen.height() / 4, screen.width(), screen.height() * 3 / 4);
}

QList<QRect> buttonColumn(int screenWidth, int top, int count)
{
    // The margin is measured from a button's left edge, which leaves 10 free on the right. With
    // width 375, top 10 and count 3, the buttons stand at x = 325 and y = 10, 55 and 100.
    QList<QRect> column;
    for (int i = 0; i < count; ++i)
        column.append(
            QRect(screenWidth - kRightMargin, top + i * (kButtonSide + kButtonGap), kButtonSide, kButtonSide));
    return column;
}

QRect stripFrame(int screenWidth, int mapTop)
{
    return QRect(0, mapTop, screenWidth, kStripHeight);
}

} // namespace MapScreenRules
