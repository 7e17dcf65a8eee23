#pragma once
// What a decoded reply promises, checked against an independent reading of the same bytes: the
// reply is valid UTF-8 (checked here, not by the parser), the result code is the whole number its
// text as written stands for, required members were there and not null, a list has one record per
// object of its array, and every text is valid UTF-8 holding exactly the JSON string it came from,
// or, cut to its member's limit, as much of its start as that holds and "…"; a text kept whole is
// exactly its string and no longer than the bound of such texts (a longer one refuses the reply).
// A broken promise aborts, so the fuzzer keeps the input.

#include "net/BasePackage.h"

#include <QByteArray>
#include <QString>

#include <simdjson.h>

#include <optional>
#include <string_view>
#include <type_traits>

namespace ReplyChecks {

using Json = simdjson::dom::element;

[[noreturn]] void fail(const char* what, std::string_view key = {});

// The value of the last member named key, as a JSON object with repeated keys is read.
std::optional<Json> member(Json object, std::string_view key);
void checkCode(Json root, std::string_view body, int code);
void checkText(std::optional<Json> json, const QString& text, const FieldSpec& field);

template <typename Key> std::string_view keyOf(const Key& key)
{
    return std::string_view(key.data(), key.size());
}

template <typename T> struct IsOptional : std::false_type
{
};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type
{
};
template <typename T> struct IsList : std::false_type
{
};
template <typename T> struct IsList<QList<T>> : std::true_type
{
};

template <typename Record> void checkRecord(Json object, const Record& record);

template <typename Member> void checkMember(std::optional<Json> json, const FieldSpec& field, const Member& value)
{
    const std::string_view key = keyOf(field.key);
    const bool given = json && !json->is_null();
    if (field.required && !given)
        fail("required member absent or null", key);
    if constexpr (std::is_same_v<Member, QString>) {
        checkText(json, value, field);
    } else if constexpr (std::is_same_v<Member, std::optional<QString>>) {
        if (value)
            checkText(json, *value, field);
    } else if constexpr (std::is_arithmetic_v<Member>) {
        return;
    } else if constexpr (IsOptional<Member>::value) {
        if (value) {
            if (!given || !json->is_object())
                fail("record without a JSON object", key);
            checkRecord(*json, *value);
        }
    } else if constexpr (IsList<Member>::value) {
        if (!given) {
            if (!value.isEmpty())
                fail("records without a JSON array", key);
            return;
        }
        if (!json->is_array())
            fail("list from a value that is not an array", key);
        qsizetype index = 0;
        const simdjson::dom::array elements = json->get_array().value_unsafe();
        for (Json element : elements) {
            if (!element.is_object())
                continue;
            if (index >= value.size())
                fail("fewer records than objects in the array", key);
            checkRecord(element, value[index++]);
        }
        if (index != value.size())
            fail("more records than objects in the array", key);
    } else {
        if (!given || !json->is_object())
            fail("record without a JSON object", key);
        checkRecord(*json, value);
    }
}

// Each record's members in the order of its field table.
template <typename F> void members(const LoginData& r, F&& f)
{
    f(r.phone, r.password, r.id, r.email, r.name, r.headPicId, r.account, r.enabledFlag);
}
template <typename F> void members(const validData& r, F&& f)
{
    f(r.vehicleIcon);
}
template <typename F> void members(const CarData& r, F&& f)
{
    f(r.chipId, r.deviceName, r.imei, r.type, r.plateNum, r.status, r.carModels, r.createTime, r.url, r.vechleNumber,
        r.vehicleIcon, r.expirationStr);
}
template <typename F> void members(const CarDetailData& r, F&& f)
{
    f(r.id, r.imei, r.type, r.deviceName, r.simPhone, r.carBrand, r.brandIcon, r.carModels, r.plateNum, r.engineNum,
        r.distance, r.fortification, r.expireTime, r.createTime);
}
template <typename F> void members(const CarStateData& r, F&& f)
{
    f(r.burglar, r.engine, r.findcar, r.leftfd, r.leftfw, r.leftrd, r.leftrw, r.rightfd, r.rightfw, r.rightrd,
        r.rightrw, r.trunk, r.onlineStatus, r.relay, r.defense, r.time, r.accStatus, r.oilEleStatus, r.fortifyStatus,
        r.autodefence);
}
template <typename F> void members(const CmdData& r, F&& f)
{
    f(r.cmd, r.temp, r.DEFMODE);
}
template <typename F> void members(const SetData& r, F&& f)
{
    f(r.id, r.shock, r.sound, r.startTime, r.endTime, r.message, r.dayall, r.trunk, r.fortified);
}
template <typename F> void members(const AlarmFirstTypeData& r, F&& f)
{
    f(r.enabledFlag, r.id, r.index, r.value);
}
template <typename F> void members(const AlarmSecondTypeData& r, F&& f)
{
    f(r.enabledFlag, r.id, r.isCheck, r.index, r.parentId, r.value);
}
template <typename F> void members(const PointDate& r, F&& f)
{
    f(r.lat, r.lng);
}
template <typename F> void members(const GeomData& r, F&& f)
{
    f(r.point, r.radius);
}
template <typename F> void members(const FenceData& r, F&& f)
{
    f(r.geom);
}
template <typename F> void members(const CarBrand& r, F&& f)
{
    f(r.bFirst, r.enabledFlag, r.fid, r.ico, r.id, r.name, r.seriesOrder, r.seriesState, r.type);
}
template <typename F> void members(const CarSeries& r, F&& f)
{
    f(r.bFirst, r.enabledFlag, r.fid, r.id, r.name, r.seriesOrder, r.seriesState, r.type);
}
template <typename F> void members(const CarModels& r, F&& f)
{
    f(r.enabledFlag, r.fid, r.id, r.name, r.seriesOrder, r.seriesState, r.type);
}
template <typename F> void members(const AlarmItemData& r, F&& f)
{
    f(r.content, r.alarmType, r.geozone, r.devName, r.enabledFlag, r.geoId, r.id, r.imei, r.isRead, r.lat, r.lng,
        r.pushTime, r.status, r.statusName, r.typeName, r.updationDate, r.userId);
}
template <typename F> void members(const AlarmData& r, F&& f)
{
    f(r.result);
}
template <typename F> void members(const CarLocationData& r, F&& f)
{
    f(r.acc, r.addres, r.plateNum, r.lat, r.lng, r.status, r.time, r.direction, r.gpsSpeed, r.imei);
}
template <typename F> void members(const MessageItemData& r, F&& f)
{
    f(r.content, r.createdBy, r.creationDate, r.devName, r.enabledFlag, r.imei, r.isAlert, r.isRead, r.status,
        r.statusName, r.time, r.type, r.typeName, r.updatedBy, r.updationDate);
}
template <typename F> void members(const MessageData& r, F&& f)
{
    f(r.result);
}
template <typename F> void members(const SegmentByTimeData& r, F&& f)
{
    f(r.avgFuel, r.avgSpeed, r.distance, r.enabledFlag, r.endAddr, r.endFlag, r.endLng, r.endTime, r.fuel, r.imei,
        r.lastLat, r.lastLng, r.runTimeSecond, r.startAddr, r.startLat, r.startLng, r.startTime, r.speeding, r.rapida,
        r.rapidd, r.stopacc);
}
template <typename F> void members(const SegmentDescriptionData& r, F&& f)
{
    f(r.time, r.distance, r.avgSpeed, r.avgFuel, r.segment);
}
template <typename F> void members(const TrackByTime& r, F&& f)
{
    f(r.direction, r.gpsSpeed, r.gpsTime, r.lat, r.lng);
}
template <typename F> void members(const CommanListData& r, F&& f)
{
    f(r.code, r.codeName, r.id, r.param, r.remarks, r.isUsePwd, r.defualtCode);
}

template <typename Record> void checkRecord(Json object, const Record& record)
{
    const FieldTable fields = Record::fields();
    members(record, [&](const auto&... value) {
        if (sizeof...(value) != fields.size())
            fail("the member list is out of step with the field table");
        std::size_t i = 0;
        ((checkMember(member(object, keyOf(fields[i].key)), fields[i], value), ++i), ...);
    });
}

std::string_view withoutMark(const QByteArray& body);
// The independent reading of an accepted reply: simdjson's document of it, with every whole number
// beyond 64 bits read as its text; a reply that is not JSON, or no JSON object, fails the check.
Json parse(std::string_view bytes);
void checkEncoding(const QByteArray& body);

template <typename Package> void check(const QByteArray& body)
{
    const std::optional<Package> reply = JsonMapper::map<Package>(body);
    if (!reply)
        return;
    checkEncoding(body);
    const std::string_view bytes = withoutMark(body);
    const Json root = parse(bytes);
    const FieldTable fields = Package::fields();
    checkCode(root, bytes, reply->code);
    checkMember(member(root, "msg"), fields[1], reply->msg);
    if constexpr (!std::is_same_v<Package, BasePackage>)
        checkMember(member(root, "data"), fields[2], reply->data);
}

} // namespace ReplyChecks
