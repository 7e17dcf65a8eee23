#include "net/Models.h"

// Each table lists the members in declaration order; the key is always the member's own name.
#define REQUIRED(member) Fields<R>::required<&R::member>(#member)
#define OPTIONAL(member) Fields<R>::optional<&R::member>(#member)

FieldTable LoginData::fields()
{
    using R = LoginData;
    static constexpr FieldSpec table[] = {
        OPTIONAL(phone),
        OPTIONAL(password),
        REQUIRED(id),
        OPTIONAL(email),
        OPTIONAL(name),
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
        OPTIONAL(deviceName),
        OPTIONAL(imei),
        OPTIONAL(type),
        OPTIONAL(plateNum),
        OPTIONAL(status),
        OPTIONAL(carModels),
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
        OPTIONAL(deviceName),
        OPTIONAL(simPhone),
        OPTIONAL(carBrand),
        OPTIONAL(brandIcon),
        OPTIONAL(carModels),
        OPTIONAL(plateNum),
        OPTIONAL(engineNum),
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
        REQUIRED(value),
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
        REQUIRED(value),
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
        REQUIRED(name),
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
        REQUIRED(name),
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
        REQUIRED(name),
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
        OPTIONAL(content),
        OPTIONAL(alarmType),
        OPTIONAL(geozone),
        OPTIONAL(devName),
        OPTIONAL(enabledFlag),
        OPTIONAL(geoId),
        OPTIONAL(id),
        OPTIONAL(imei),
        OPTIONAL(isRead),
        OPTIONAL(lat),
        OPTIONAL(lng),
        OPTIONAL(pushTime),
        OPTIONAL(status),
        OPTIONAL(statusName),
        OPTIONAL(typeName),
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
        OPTIONAL(addres),
        OPTIONAL(plateNum),
        OPTIONAL(lat),
        OPTIONAL(lng),
        OPTIONAL(status),
        OPTIONAL(time),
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
        OPTIONAL(content),
        OPTIONAL(createdBy),
        OPTIONAL(creationDate),
        OPTIONAL(devName),
        OPTIONAL(enabledFlag),
        OPTIONAL(imei),
        OPTIONAL(isAlert),
        OPTIONAL(isRead),
        OPTIONAL(status),
        OPTIONAL(statusName),
        OPTIONAL(time),
        OPTIONAL(type),
        OPTIONAL(typeName),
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
        OPTIONAL(endAddr),
        REQUIRED(endFlag),
        REQUIRED(endLng),
        REQUIRED(endTime),
        REQUIRED(fuel),
        REQUIRED(imei),
        REQUIRED(lastLat),
        REQUIRED(lastLng),
        REQUIRED(runTimeSecond),
        OPTIONAL(startAddr),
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
        REQUIRED(codeName),
        REQUIRED(id),
        REQUIRED(param),
        REQUIRED(remarks),
        OPTIONAL(isUsePwd),
        REQUIRED(defualtCode),
    };
    return table;
}

#undef REQUIRED
#undef OPTIONAL
