#include "net/Models.h"

#include "net/TextLimits.h"

// Each table lists the members in declaration order; the key is always the member's own name. A
// text that screens only show, and that no request carries back, is cut to its kind's limit.
#define REQUIRED(member) Fields<R>::required<&R::member>(#member)
#define OPTIONAL(member) Fields<R>::optional<&R::member>(#member)
#define REQUIRED_SHOWN(member, kind) Fields<R>::requiredShown<&R::member, TextLimits::kind>(#member)
#define OPTIONAL_SHOWN(member, kind) Fields<R>::optionalShown<&R::member, TextLimits::kind>(#member)

FieldTable LoginData::fields()
{
    using R = LoginData;
    static constexpr FieldSpec table[] = {
        OPTIONAL(phone),
        OPTIONAL(password),
        REQUIRED(id),
        OPTIONAL(email),
        OPTIONAL_SHOWN(name, name),
        OPTIONAL(headPicId),
        REQUIRED(account),
        REQUIRED(enabledFlag),
    };
    return table;
}

FieldTable validData::fields()
{
    using R = validData;
    static constexpr FieldSpec table[] = {
        OPTIONAL(vehicleIcon),
    };
    return table;
}

FieldTable CarData::fields()
{
    using R = CarData;
    static constexpr FieldSpec table[] = {
        OPTIONAL(chipId),
        OPTIONAL_SHOWN(deviceName, name),
        OPTIONAL(imei),
        OPTIONAL(type),
        OPTIONAL_SHOWN(plateNum, plate),
        OPTIONAL(status),
        OPTIONAL_SHOWN(carModels, name),
        OPTIONAL(createTime),
        OPTIONAL(url),
        OPTIONAL(vechleNumber),
        OPTIONAL(vehicleIcon),
        OPTIONAL(expirationStr),
    };
    return table;
}

FieldTable CarDetailData::fields()
{
    using R = CarDetailData;
    static constexpr FieldSpec table[] = {
        OPTIONAL(id),
        OPTIONAL(imei),
        OPTIONAL(type),
        OPTIONAL_SHOWN(deviceName, name),
        OPTIONAL_SHOWN(simPhone, label),
        OPTIONAL_SHOWN(carBrand, name),
        OPTIONAL(brandIcon),
        OPTIONAL_SHOWN(carModels, name),
        OPTIONAL_SHOWN(plateNum, plate),
        OPTIONAL_SHOWN(engineNum, label),
        OPTIONAL(distance),
        OPTIONAL(fortification),
        OPTIONAL(expireTime),
        OPTIONAL(createTime),
    };
    return table;
}

FieldTable CarStateData::fields()
{
    using R = CarStateData;
    static constexpr FieldSpec table[] = {
        OPTIONAL(burglar),
        OPTIONAL(engine),
        OPTIONAL(findcar),
        OPTIONAL(leftfd),
        OPTIONAL(leftfw),
        OPTIONAL(leftrd),
        OPTIONAL(leftrw),
        OPTIONAL(rightfd),
        OPTIONAL(rightfw),
        OPTIONAL(rightrd),
        OPTIONAL(rightrw),
        OPTIONAL(trunk),
        OPTIONAL(onlineStatus),
        OPTIONAL(relay),
        OPTIONAL(defense),
        OPTIONAL(time),
        OPTIONAL(accStatus),
        OPTIONAL(oilEleStatus),
        OPTIONAL(fortifyStatus),
        OPTIONAL(autodefence),
    };
    return table;
}

FieldTable CmdData::fields()
{
    using R = CmdData;
    static constexpr FieldSpec table[] = {
        OPTIONAL(cmd),
        OPTIONAL(temp),
        OPTIONAL(DEFMODE),
    };
    return table;
}

FieldTable SetData::fields()
{
    using R = SetData;
    static constexpr FieldSpec table[] = {
        REQUIRED(id),
        OPTIONAL(shock),
        REQUIRED(sound),
        REQUIRED(startTime),
        REQUIRED(endTime),
        REQUIRED(message),
        REQUIRED(dayall),
        REQUIRED(trunk),
        REQUIRED(fortified),
    };
    return table;
}

FieldTable AlarmFirstTypeData::fields()
{
    using R = AlarmFirstTypeData;
    static constexpr FieldSpec table[] = {
        REQUIRED(enabledFlag),
        REQUIRED(id),
        REQUIRED(index),
        REQUIRED_SHOWN(value, name),
    };
    return table;
}

FieldTable AlarmSecondTypeData::fields()
{
    using R = AlarmSecondTypeData;
    static constexpr FieldSpec table[] = {
        REQUIRED(enabledFlag),
        REQUIRED(id),
        REQUIRED(isCheck),
        REQUIRED(index),
        REQUIRED(parentId),
        REQUIRED_SHOWN(value, name),
    };
    return table;
}

FieldTable PointDate::fields()
{
    using R = PointDate;
    static constexpr FieldSpec table[] = {
        REQUIRED(lat),
        REQUIRED(lng),
    };
    return table;
}

FieldTable GeomData::fields()
{
    using R = GeomData;
    static constexpr FieldSpec table[] = {
        REQUIRED(point),
        REQUIRED(radius),
    };
    return table;
}

FieldTable FenceData::fields()
{
    using R = FenceData;
    static constexpr FieldSpec table[] = {
        REQUIRED(geom),
    };
    return table;
}

FieldTable CarBrand::fields()
{
    using R = CarBrand;
    static constexpr FieldSpec table[] = {
        REQUIRED(bFirst),
        REQUIRED(enabledFlag),
        REQUIRED(fid),
        REQUIRED(ico),
        REQUIRED(id),
        REQUIRED_SHOWN(name, name),
        REQUIRED(seriesOrder),
        REQUIRED(seriesState),
        REQUIRED(type),
    };
    return table;
}

FieldTable CarSeries::fields()
{
    using R = CarSeries;
    static constexpr FieldSpec table[] = {
        REQUIRED(bFirst),
        REQUIRED(enabledFlag),
        REQUIRED(fid),
        REQUIRED(id),
        REQUIRED_SHOWN(name, name),
        REQUIRED(seriesOrder),
        REQUIRED(seriesState),
        REQUIRED(type),
    };
    return table;
}

FieldTable CarModels::fields()
{
    using R = CarModels;
    static constexpr FieldSpec table[] = {
        REQUIRED(enabledFlag),
        REQUIRED(fid),
        REQUIRED(id),
        REQUIRED_SHOWN(name, name),
        REQUIRED(seriesOrder),
        REQUIRED(seriesState),
        REQUIRED(type),
    };
    return table;
}

FieldTable AlarmItemData::fields()
{
    using R = AlarmItemData;
    static constexpr FieldSpec table[] = {
        OPTIONAL_SHOWN(content, message),
        OPTIONAL(alarmType),
        OPTIONAL(geozone),
        OPTIONAL_SHOWN(devName, name),
        OPTIONAL(enabledFlag),
        OPTIONAL(geoId),
        OPTIONAL(id),
        OPTIONAL(imei),
        OPTIONAL(isRead),
        OPTIONAL(lat),
        OPTIONAL(lng),
        OPTIONAL_SHOWN(pushTime, label),
        OPTIONAL(status),
        OPTIONAL_SHOWN(statusName, name),
        OPTIONAL_SHOWN(typeName, name),
        OPTIONAL(updationDate),
        OPTIONAL(userId),
    };
    return table;
}

FieldTable AlarmData::fields()
{
    using R = AlarmData;
    static constexpr FieldSpec table[] = {
        REQUIRED(result),
    };
    return table;
}

FieldTable CarLocationData::fields()
{
    using R = CarLocationData;
    static constexpr FieldSpec table[] = {
        OPTIONAL(acc),
        OPTIONAL_SHOWN(addres, address),
        OPTIONAL_SHOWN(plateNum, plate),
        OPTIONAL(lat),
        OPTIONAL(lng),
        OPTIONAL(status),
        OPTIONAL_SHOWN(time, label),
        OPTIONAL(direction),
        OPTIONAL(gpsSpeed),
        OPTIONAL(imei),
    };
    return table;
}

FieldTable MessageItemData::fields()
{
    using R = MessageItemData;
    static constexpr FieldSpec table[] = {
        OPTIONAL_SHOWN(content, message),
        OPTIONAL(createdBy),
        OPTIONAL(creationDate),
        OPTIONAL_SHOWN(devName, name),
        OPTIONAL(enabledFlag),
        OPTIONAL(imei),
        OPTIONAL(isAlert),
        OPTIONAL(isRead),
        OPTIONAL(status),
        OPTIONAL_SHOWN(statusName, name),
        OPTIONAL_SHOWN(time, label),
        OPTIONAL(type),
        OPTIONAL_SHOWN(typeName, name),
        OPTIONAL(updatedBy),
        OPTIONAL(updationDate),
    };
    return table;
}

FieldTable MessageData::fields()
{
    using R = MessageData;
    static constexpr FieldSpec table[] = {
        REQUIRED(result),
    };
    return table;
}

FieldTable SegmentByTimeData::fields()
{
    using R = SegmentByTimeData;
    static constexpr FieldSpec table[] = {
        REQUIRED(avgFuel),
        REQUIRED(avgSpeed),
        REQUIRED(distance),
        OPTIONAL(enabledFlag),
        OPTIONAL_SHOWN(endAddr, address),
        REQUIRED(endFlag),
        REQUIRED(endLng),
        REQUIRED(endTime),
        REQUIRED(fuel),
        REQUIRED(imei),
        REQUIRED(lastLat),
        REQUIRED(lastLng),
        REQUIRED(runTimeSecond),
        OPTIONAL_SHOWN(startAddr, address),
        REQUIRED(startLat),
        REQUIRED(startLng),
        REQUIRED(startTime),
        REQUIRED(speeding),
        REQUIRED(rapida),
        REQUIRED(rapidd),
        REQUIRED(stopacc),
    };
    return table;
}

FieldTable SegmentDescriptionData::fields()
{
    using R = SegmentDescriptionData;
    static constexpr FieldSpec table[] = {
        REQUIRED(time),
        REQUIRED(distance),
        REQUIRED(avgSpeed),
        REQUIRED(avgFuel),
        OPTIONAL(segment),
    };
    return table;
}

FieldTable TrackByTime::fields()
{
    using R = TrackByTime;
    static constexpr FieldSpec table[] = {
        REQUIRED(direction),
        REQUIRED(gpsSpeed),
        REQUIRED(gpsTime),
        REQUIRED(lat),
        REQUIRED(lng),
    };
    return table;
}

FieldTable CommanListData::fields()
{
    using R = CommanListData;
    static constexpr FieldSpec table[] = {
        REQUIRED(code),
        REQUIRED_SHOWN(codeName, name),
        REQUIRED(id),
        REQUIRED(param),
        REQUIRED_SHOWN(remarks, message),
        OPTIONAL(isUsePwd),
        REQUIRED(defualtCode),
    };
    return table;
}

#undef REQUIRED
#undef OPTIONAL
#undef REQUIRED_SHOWN
#undef OPTIONAL_SHOWN
