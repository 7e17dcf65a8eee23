/*
 * Chooses a marker's appearance in two steps: lookFor picks a plain description from the screen
 * type and title, and build makes the view from it. The heading, radius label and call-out flags
 * are not acted on in build; the map view reads them from the same description afterwards and adds
 * those parts to the finished view.
 */
#include "map/MapMarkerViews.h"

#include "map/ZVMapViewProtocol.h"
#include "platform/map/MapItem.h"
#include "platform/ui/Images.h"

namespace MapMarkerViews {

namespace {

const QSizeF markerSize(28, 35);
// Half of the 35-point picture height, upwards; the 35 x 35 find-car picture has the same height
// and shares it.
const QPointF liftedHalf(0, -17.5);

QString startImage(const Context& context)
{
    return languageVariant(QStringLiteral("行车轨迹_起点"), context.englishImages);
}

QString endImage(const Context& context)
{
    return languageVariant(QStringLiteral("行车轨迹_终点"), context.englishImages);
}

Look picture(const QString& name, const QSizeF& size, const QPointF& offset = QPointF())
{
    Look look;
    look.imageName = name;
    look.size = size;
    look.centerOffset = offset;
    return look;
}

Look movingVehicle()
{
    Look look;
    look.size = QSizeF(25, 40);
    // The vehicle is an inner item rather than the view's own picture, so that changeCarDirection
    // can find it by its tag and turn it alone.
    look.innerImage = InnerImage { QRectF(0, 0, 25, 40), QStringLiteral("跟踪_汽车"), kVehicleImageTag };
    return look;
}

Look livePosition(const QString& title, const Context& context)
{
    if (title == MapMarkerTitle::CurrentLocation) {
        Look look = picture(QStringLiteral("导航_起点"), markerSize, liftedHalf);
        look.innerImage = InnerImage { QRectF(0, 15, 35, 35), QStringLiteral("导航_当前") };
        look.headingImage = true;
        look.sizeBeforeImage = true;
        return look;
    }
    // Every title but the current location counts as the vehicle here.
    Look look = picture(
        context.vehicleOnline ? QStringLiteral("行车记录定位.png") : QStringLiteral("行车轨迹_离线.png"), markerSize);
    // The map view selects this marker as soon as it is added on this screen, which is why it is
    // enabled while the others are not.
    look.selectable = true;
    look.sizeBeforeImage = true;
    look.vehicleCallout = true;
    return look;
}

Look fenceSetting(const QString& title)
{
    if (title == MapMarkerTitle::First)
        return picture(QStringLiteral("行车记录定位.png"), markerSize);
    Look look = picture(QStringLiteral("围栏标注.png"), QSizeF(30, 30));
    look.radiusLabel = true;
    return look;
}

std::optional<Look> liveTracking(const QString& title, const Context& context)
{
    if (title == MapMarkerTitle::First)
        return picture(startImage(context), markerSize);
    if (title == MapMarkerTitle::Last)
        return movingVehicle();
    // Other titles get no description, so the map view returns null for them; tripPlayback instead
    // draws every title but the first as the vehicle.
    return std::nullopt;
}

Look tripPath(const QString& title, const Context& context)
{
    return picture(title == MapMarkerTitle::First ? startImage(context) : endImage(context), markerSize);
}

Look tripPlayback(const QString& title, const Context& context)
{
    if (title == MapMarkerTitle::First)
        return picture(startImage(context), markerSize, liftedHalf);
    return movingVehicle();
}

std::optional<Look> findCar(const QString& title)
{
    if (title == MapMarkerTitle::First)
        return picture(QStringLiteral("导航_起点.png"), QSizeF(35, 35), liftedHalf);
    if (title == MapMarkerTitle::Last)
        return picture(QStringLiteral("行车记录定位.png"), markerSize, liftedHalf);
    // The phone's picture fills the view as an inner item, so the heading turns it without turning
    // the view.
    if (title == MapMarkerTitle::Phone) {
        Look look;
        look.size = QSizeF(35, 35);
        look.innerImage = InnerImage { QRectF(0, 0, 35, 35), QStringLiteral("导航_当前.png") };
        look.headingImage = true;
        return look;
    }
    return std::nullopt;
}

} // namespace

std::optional<Look> lookFor(qint64 screenType, const QString& title, const Context& context)
{
    switch (screenType) {
    case MapScreenType::LivePosition:
        return livePosition(title, context);
    case MapScreenType::FenceSetting:
        return fenceSetting(title);
    case MapScreenType::LiveTracking:
        return liveTracking(title, context);
    case MapScreenType::TripPath:
        return tripPath(title, context);
    case MapScreenType::TripPlayback:
        return tripPlayback(title, context);
    case MapScreenType::FindCar:
        return findCar(title);
    default:
        return std::nullopt;
    }
}

QString languageVariant(const QString& name, bool english)
{
    // For example "行车轨迹_起点" becomes "行车轨迹_起点_英文".
    return english ? QStringLiteral("%1_英文").arg(name) : name;
}

bool prefersEnglishImages(const QStringList& preferredLanguages)
{
    // Only the first language decides: "zh-Hans" gives false, while "en" followed by "zh-Hans"
    // gives true. An empty list yields an empty string, which has no "zh", and so also gives true.
    return !preferredLanguages.value(0).contains(QStringLiteral("zh"));
}

std::unique_ptr<AnnotationView> build(const Look& look, PointAnnotation* annotation)
{
    auto view = std::make_unique<AnnotationView>(annotation);
    const QPixmap image = look.imageName.isEmpty() ? QPixmap() : Images::named(look.imageName);
    // The order decides which size stays, since setting a picture also sizes the view. Size first
    // lets the picture's own size replace the frame; size last forces the frame, so a start marker
    // is 28 x 35 whatever its picture measures.
    if (look.sizeBeforeImage) {
        view->setSize(look.size);
        // A picture that is missing leaves the frame as it was set.
        if (!image.isNull())
            view->setImage(image);
    } else {
        if (!image.isNull())
            view->setImage(image);
        view->setSize(look.size);
    }
    view->setCenterOffset(look.centerOffset);
    view->setEnabled(look.selectable);
    if (look.innerImage) {
        // This is the only item added here, so the map view can take the first item as the one
        // that turns with the heading.
        auto* item = new MapImageItem(look.innerImage->frame, Images::named(look.innerImage->imageName));
        item->setTag(look.innerImage->tag);
        view->addItem(item);
    }
    return view;
}

} // namespace MapMarkerViews
