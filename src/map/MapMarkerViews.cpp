#include "map/MapMarkerViews.h"

#include "map/ZVMapViewProtocol.h"
#include "platform/map/MapItem.h"
#include "platform/ui/Images.h"

namespace MapMarkerViews {

namespace {

const QSizeF markerSize(28, 35);
const QPointF liftedHalf(0, -17.5);

QString startImage(const Context& context)
{
    return languageVariant(QStringLiteral("行车轨迹_起点"), context.englishImages);
}

QString endImage(const Context& context)
{
    return languageVariant(QStringLiteral("行车轨迹_终点"), context.englishImages);
}

Spec picture(const QString& name, const QSizeF& size, const QPointF& offset = QPointF())
{
    Spec spec;
    spec.imageName = name;
    spec.size = size;
    spec.centerOffset = offset;
    return spec;
}

Spec movingVehicle()
{
    Spec spec;
    spec.size = QSizeF(25, 40);
    spec.innerImage = InnerImage { QRectF(0, 0, 25, 40), QStringLiteral("跟踪_汽车"), kVehicleImageTag };
    return spec;
}

Spec livePosition(const QString& title, const Context& context)
{
    if (title == MapMarkerTitle::CurrentLocation) {
        Spec spec = picture(QStringLiteral("导航_起点"), markerSize, liftedHalf);
        spec.innerImage = InnerImage { QRectF(0, 15, 35, 35), QStringLiteral("导航_当前") };
        spec.headingImage = true;
        spec.sizeBeforeImage = true;
        return spec;
    }
    Spec spec = picture(
        context.vehicleOnline ? QStringLiteral("行车记录定位.png") : QStringLiteral("行车轨迹_离线.png"), markerSize);
    spec.selectable = true;
    spec.sizeBeforeImage = true;
    spec.vehicleCallout = true;
    return spec;
}

Spec fenceSetting(const QString& title)
{
    if (title == MapMarkerTitle::First)
        return picture(QStringLiteral("行车记录定位.png"), markerSize);
    Spec spec = picture(QStringLiteral("围栏标注.png"), QSizeF(30, 30));
    spec.radiusLabel = true;
    return spec;
}

std::optional<Spec> liveTracking(const QString& title, const Context& context)
{
    if (title == MapMarkerTitle::First)
        return picture(startImage(context), markerSize);
    if (title == MapMarkerTitle::Last)
        return movingVehicle();
    return std::nullopt;
}

Spec tripPath(const QString& title, const Context& context)
{
    return picture(title == MapMarkerTitle::First ? startImage(context) : endImage(context), markerSize);
}

Spec tripPlayback(const QString& title, const Context& context)
{
    if (title == MapMarkerTitle::First)
        return picture(startImage(context), markerSize, liftedHalf);
    return movingVehicle();
}

std::optional<Spec> findCar(const QString& title)
{
    if (title == MapMarkerTitle::First)
        return picture(QStringLiteral("导航_起点.png"), QSizeF(35, 35), liftedHalf);
    if (title == MapMarkerTitle::Last)
        return picture(QStringLiteral("行车记录定位.png"), markerSize, liftedHalf);
    if (title == MapMarkerTitle::Phone) {
        Spec spec;
        spec.size = QSizeF(35, 35);
        spec.innerImage = InnerImage { QRectF(0, 0, 35, 35), QStringLiteral("导航_当前.png") };
        spec.headingImage = true;
        return spec;
    }
    return std::nullopt;
}

} // namespace

std::optional<Spec> specFor(qint64 screenType, const QString& title, const Context& context)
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
    return english ? QStringLiteral("%1_英文").arg(name) : name;
}

bool prefersEnglishImages(const QStringList& preferredLanguages)
{
    return !preferredLanguages.value(0).contains(QStringLiteral("zh"));
}

std::unique_ptr<AnnotationView> build(const Spec& spec, PointAnnotation* annotation)
{
    auto view = std::make_unique<AnnotationView>(annotation);
    const QPixmap image = spec.imageName.isEmpty() ? QPixmap() : Images::named(spec.imageName);
    if (spec.sizeBeforeImage) {
        view->setSize(spec.size);
        // A picture that is missing leaves the frame as it was set.
        if (!image.isNull())
            view->setImage(image);
    } else {
        if (!image.isNull())
            view->setImage(image);
        view->setSize(spec.size);
    }
    view->setCenterOffset(spec.centerOffset);
    view->setEnabled(spec.selectable);
    if (spec.innerImage) {
        auto* item = new MapImageItem(spec.innerImage->frame, Images::named(spec.innerImage->imageName));
        item->setTag(spec.innerImage->tag);
        view->addItem(item);
    }
    return view;
}

} // namespace MapMarkerViews
