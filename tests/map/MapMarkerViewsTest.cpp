// The marker views of each screen type: pictures by name (with the English variants of the start
// and end pictures), sizes, centre offsets, which ones can be selected, and the pictures inside.

#include "map/MapMarkerViews.h"
#include "map/ZVMapViewProtocol.h"
#include "platform/map/MapItem.h"
#include "platform/map/PointAnnotation.h"

#include <gtest/gtest.h>

using MapMarkerViews::InnerImage;
using MapMarkerViews::Look;

namespace {

// Checks which look a screen type, a marker title and the online and language flags lead to, and
// that a view built from a look carries it over. The table in cases() is put together with
// picture(), withInner() and movingVehicle(), so a row states only what departs from a default
// Look. The first test sends every row through lookFor; the others take the choice of language and
// the building of views by themselves. A row with std::nullopt stands for a type or title that has
// no look.
struct Case
{
    qint64 type;
    QString title;
    bool english;
    bool online;
    std::optional<Look> expected;
};

Look picture(const QString& name, QSizeF size, QPointF offset = {})
{
    Look look;
    look.imageName = name;
    look.size = size;
    look.centerOffset = offset;
    return look;
}

// Takes the look by value, so a caller can pass a shared or temporary one and get back a changed
// copy.
Look withInner(Look look, const InnerImage& inner, bool heading = false)
{
    look.innerImage = inner;
    look.headingImage = heading;
    return look;
}

// The outer picture has no name; what shows is the inner image, which fills the whole 25 x 40
// view. Its tag 101 is how the image is found again in a built view.
Look movingVehicle()
{
    return withInner(picture(QString(), { 25, 40 }), { QRectF(0, 0, 25, 40), QStringLiteral("跟踪_汽车"), 101 });
}

std::vector<Case> cases()
{
    const QSizeF marker(28, 35);
    // Half the marker's height of 35, upwards: the centre lies 17.5 above the position, so the
    // bottom edge touches it.
    const QPointF lifted(0, -17.5);
    // The inner frame is larger than the marker: it starts 15 down and ends at 50, where the
    // marker ends at 35, and is 35 wide against 28.
    Look phone0 = withInner(picture(QStringLiteral("导航_起点"), marker, lifted),
        { QRectF(0, 15, 35, 35), QStringLiteral("导航_当前") }, true);
    phone0.sizeBeforeImage = true;
    Look vehicleOnline = picture(QStringLiteral("行车记录定位.png"), marker);
    vehicleOnline.selectable = vehicleOnline.sizeBeforeImage = vehicleOnline.vehicleCallout = true;
    // Copied after the flags are set, so being offline changes the picture's name and nothing
    // else.
    Look vehicleOffline = vehicleOnline;
    vehicleOffline.imageName = QStringLiteral("行车轨迹_离线.png");
    Look fence = picture(QStringLiteral("围栏标注.png"), { 30, 30 });
    fence.radiusLabel = true;
    const Look phone5
        = withInner(picture(QString(), { 35, 35 }), { QRectF(0, 0, 35, 35), QStringLiteral("导航_当前.png") }, true);
    const QString start = QStringLiteral("行车轨迹_起点");
    const QString end = QStringLiteral("行车轨迹_终点");
    // The English names are written out rather than made with languageVariant, so the table checks
    // its result instead of repeating it.
    const QString startEn = QStringLiteral("行车轨迹_起点_英文");
    const QString endEn = QStringLiteral("行车轨迹_终点_英文");

    // For type 0 any title but currentLocation means the vehicle, as the "anything" row shows.
    // Type 4 draws the moving vehicle for title 3 too, while type 2 has no look for it.
    return {
        { 0, QStringLiteral("currentLocation"), false, true, phone0 },
        { 0, QStringLiteral("currentLocation"), true, true, phone0 },
        { 0, QStringLiteral("1"), false, true, vehicleOnline },
        { 0, QStringLiteral("1"), true, false, vehicleOffline },
        { 0, QStringLiteral("anything"), false, true, vehicleOnline },
        { 1, QStringLiteral("1"), true, true, picture(QStringLiteral("行车记录定位.png"), marker) },
        { 1, QStringLiteral("2"), true, true, fence },
        { 1, QStringLiteral("3"), false, false, fence },
        { 2, QStringLiteral("1"), false, true, picture(start, marker) },
        { 2, QStringLiteral("1"), true, true, picture(startEn, marker) },
        { 2, QStringLiteral("2"), true, true, movingVehicle() },
        { 2, QStringLiteral("3"), false, true, std::nullopt },
        { 3, QStringLiteral("1"), false, true, picture(start, marker) },
        { 3, QStringLiteral("2"), false, true, picture(end, marker) },
        { 3, QStringLiteral("2"), true, true, picture(endEn, marker) },
        { 3, QStringLiteral("end"), true, true, picture(endEn, marker) },
        { 4, QStringLiteral("1"), false, true, picture(start, marker, lifted) },
        { 4, QStringLiteral("1"), true, true, picture(startEn, marker, lifted) },
        { 4, QStringLiteral("2"), true, true, movingVehicle() },
        { 4, QStringLiteral("3"), false, true, movingVehicle() },
        { 5, QStringLiteral("1"), true, true, picture(QStringLiteral("导航_起点.png"), { 35, 35 }, lifted) },
        { 5, QStringLiteral("2"), true, true, picture(QStringLiteral("行车记录定位.png"), marker, lifted) },
        { 5, QStringLiteral("3"), true, true, phone5 },
        { 5, QStringLiteral("currentLocation"), false, true, std::nullopt },
        { 6, QStringLiteral("1"), false, true, std::nullopt },
        { -1, QStringLiteral("1"), false, true, std::nullopt },
    };
}

} // namespace

TEST(MapMarkerViewsTest, EachScreenTypeDrawsItsMarkersAsItsTableSays)
{
    for (const Case& test : cases()) {
        // The flags go in as online, then english, the reverse of their order in Case.
        const std::optional<Look> look = MapMarkerViews::lookFor(test.type, test.title, { test.online, test.english });
        EXPECT_EQ(look.has_value(), test.expected.has_value()) << test.type << " " << test.title.toStdString();
        // An empty optional must not be dereferenced; a mismatch in presence has already been
        // reported above.
        if (look && test.expected) {
            // The name is compared by itself first, so that a wrong picture can be read directly
            // from the failure.
            EXPECT_EQ(look->imageName, test.expected->imageName) << test.type << " " << test.title.toStdString();
            EXPECT_EQ(*look, *test.expected) << test.type << " " << test.title.toStdString();
        }
    }
}

// Only the first entry counts: zh-Hans-CN before en-US keeps the Chinese pictures, en-US before
// zh-Hans does not. An empty list counts as not Chinese.
TEST(MapMarkerViewsTest, OnlyAFirstLanguageWithoutZhTakesTheEnglishPictures)
{
    EXPECT_FALSE(MapMarkerViews::prefersEnglishImages({ QStringLiteral("zh-Hans-CN"), QStringLiteral("en-US") }));
    EXPECT_FALSE(MapMarkerViews::prefersEnglishImages({ QStringLiteral("zh-Hant") }));
    EXPECT_TRUE(MapMarkerViews::prefersEnglishImages({ QStringLiteral("en-US"), QStringLiteral("zh-Hans") }));
    EXPECT_TRUE(MapMarkerViews::prefersEnglishImages({ QStringLiteral("fr") }));
    EXPECT_TRUE(MapMarkerViews::prefersEnglishImages({}));
    EXPECT_EQ(
        MapMarkerViews::languageVariant(QStringLiteral("行车轨迹_终点"), true), QStringLiteral("行车轨迹_终点_英文"));
    EXPECT_EQ(MapMarkerViews::languageVariant(QStringLiteral("行车轨迹_终点"), false), QStringLiteral("行车轨迹_终点"));
}

TEST(MapMarkerViewsTest, ABuiltViewHasTheSizeOffsetSelectabilityAndTaggedPicture)
{
    PointAnnotation annotation(QGeoCoordinate(22.5, 114.0), QStringLiteral("2"));
    // Dereferencing needs a look to exist, which the table confirms for each type and title built
    // here.
    const std::unique_ptr<AnnotationView> moving
        = MapMarkerViews::build(*MapMarkerViews::lookFor(4, QStringLiteral("2"), {}), &annotation);
    EXPECT_EQ(moving->size(), QSizeF(25, 40));
    EXPECT_EQ(moving->centerOffset(), QPointF(0, 0));
    EXPECT_FALSE(moving->isEnabled());
    MapItem* vehicle = moving->itemWithTag(101);
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->frame(), QRectF(0, 0, 25, 40));

    // The annotation still has the title 2, but the look of title 1 decides: the view is 28 x 35,
    // not 25 x 40.
    const std::unique_ptr<AnnotationView> start
        = MapMarkerViews::build(*MapMarkerViews::lookFor(4, QStringLiteral("1"), {}), &annotation);
    EXPECT_EQ(start->size(), QSizeF(28, 35));
    EXPECT_EQ(start->centerOffset(), QPointF(0, -17.5));
    EXPECT_TRUE(start->items().isEmpty());

    // Online and not English, whose look is selectable; that flag becomes the view's enabled
    // state.
    const std::unique_ptr<AnnotationView> vehicleView
        = MapMarkerViews::build(*MapMarkerViews::lookFor(0, QStringLiteral("1"), { true, false }), &annotation);
    EXPECT_TRUE(vehicleView->isEnabled());
}
