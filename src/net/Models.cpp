/*
 * Supplies the field tables that JsonMapper follows when it fills a record from a JSON object.
 * JsonMapper::index calls a record's fields() once, on first use, and keeps the returned span in a
 * FieldIndex; mapping then looks up each key there and runs the matching entry's assign. A
 * required member that is absent, null or unusable fails its record, while an absent or null
 * optional one leaves the fresh record's value as it was. Required members are tracked in a 64-bit
 * mask by their place, so a table must not grow past 64 entries.
 */
#include "net/Models.h"

#include "net/TextLimits.h"

// Each table lists the members in declaration order; the key is always the member's own name. Every
// text is cut to its kind's limit (TEXT) unless it is kept whole (WHOLE) for its reason: an id, a
// code the client compares or sends, a secret, or a text a request carries back as received.
#define REQUIRED(member) Fields<R>::required<&R::member>(#member)
// Takes numbers, nested records and lists; a text member fails to compile here, by the
// static_assert in fieldOf. Every macro needs the alias R in the calling function, and makes the
// key from the member's spelling, so renaming a member also changes the key looked for in the
// reply.
#define OPTIONAL(member) Fields<R>::optional<&R::member>(#member)
// kind names a constant in TextLimits, not a member: in REQUIRED_TEXT(name, name) the first name
// is both member and key, the second is the limit.
#define REQUIRED_TEXT(member, kind) Fields<R>::requiredText<&R::member>(#member, TextLimits::kind)
#define OPTIONAL_TEXT(member, kind) Fields<R>::optionalText<&R::member>(#member, TextLimits::kind)
// Whole texts still have a ceiling: one longer than TextLimits::whole refuses the entire reply,
// even when the member is optional or lies deep in a list.
#define REQUIRED_WHOLE(member, reason) Fields<R>::requiredWhole<&R::member>(#member, WholeText::reason)
#define OPTIONAL_WHOLE(member, reason) Fields<R>::optionalWhole<&R::member>(#member, WholeText::reason)

FieldTable LoginData::fields()
{
    using R = LoginData;
    // Must be static: fields() returns a span that owns nothing, and the FieldIndex built from it
    // lasts until the program ends. enabledFlag is not a text in this record, hence the plain
    // REQUIRED, while the other tables that list it keep it as a whole text.
    static constexpr FieldSpec table[] = {
        OPTIONAL_WHOLE(phone, SentBack),
        OPTIONAL_WHOLE(password, Secret),
        REQUIRED_WHOLE(id, Id),
        OPTIONAL_TEXT(email, name),
        OPTIONAL_TEXT(name, name),
        OPTIONAL_WHOLE(headPicId, Id),
        REQUIRED_WHOLE(account, Id),
        REQUIRED(enabledFlag),
    };
    return table;
}

FieldTable validData::fields()
{
    using R = validData;
    // With no required entry, an empty JSON object maps successfully and leaves vehicleIcon unset.
    static constexpr FieldSpec table[] = {
        OPTIONAL_WHOLE(vehicleIcon, Code),
    };
    return table;
}

FieldTable CarData::fields()
{
    using R = CarData;
    // Nothing is required, so code using this record has to cope with any member missing, chipId
    // and imei included. vechleNumber is matched in exactly this spelling.
    static constexpr FieldSpec table[] = {
        OPTIONAL_WHOLE(chipId, Id),
        OPTIONAL_TEXT(deviceName, name),
        OPTIONAL_WHOLE(imei, Id),
        OPTIONAL_WHOLE(type, Code),
        OPTIONAL_TEXT(plateNum, plate),
        OPTIONAL_WHOLE(status, Code),
        OPTIONAL_TEXT(carModels, name),
        OPTIONAL_TEXT(createTime, label),
        OPTIONAL_TEXT(url, link),
        OPTIONAL_TEXT(vechleNumber, label),
        OPTIONAL_WHOLE(vehicleIcon, Code),
        OPTIONAL_TEXT(expirationStr, label),
    };
    return table;
}

FieldTable CarDetailData::fields()
{
    using R = CarDetailData;
    // distance is a text here, cut like a label, but not a text in SegmentByTimeData.
    static constexpr FieldSpec table[] = {
        OPTIONAL_WHOLE(id, Id),
        OPTIONAL_WHOLE(imei, Id),
        OPTIONAL_WHOLE(type, Code),
        OPTIONAL_TEXT(deviceName, name),
        OPTIONAL_TEXT(simPhone, label),
        OPTIONAL_TEXT(carBrand, name),
        OPTIONAL_TEXT(brandIcon, link),
        OPTIONAL_TEXT(carModels, name),
        OPTIONAL_TEXT(plateNum, plate),
        OPTIONAL_TEXT(engineNum, label),
        OPTIONAL_TEXT(distance, label),
        OPTIONAL_WHOLE(fortification, Code),
        OPTIONAL_TEXT(expireTime, label),
        OPTIONAL_TEXT(createTime, label),
    };
    return table;
}

FieldTable CarStateData::fields()
{
    using R = CarStateData;
    // Only time may be cut. The other members are states to compare with fixed values, and a
    // shortened one could match none of them or the wrong one.
    static constexpr FieldSpec table[] = {
        OPTIONAL_WHOLE(burglar, Code),
        OPTIONAL_WHOLE(engine, Code),
        OPTIONAL_WHOLE(findcar, Code),
        OPTIONAL_WHOLE(leftfd, Code),
        OPTIONAL_WHOLE(leftfw, Code),
        OPTIONAL_WHOLE(leftrd, Code),
        OPTIONAL_WHOLE(leftrw, Code),
        OPTIONAL_WHOLE(rightfd, Code),
        OPTIONAL_WHOLE(rightfw, Code),
        OPTIONAL_WHOLE(rightrd, Code),
        OPTIONAL_WHOLE(rightrw, Code),
        OPTIONAL_WHOLE(trunk, Code),
        OPTIONAL_WHOLE(onlineStatus, Code),
        OPTIONAL_WHOLE(relay, Code),
        OPTIONAL_WHOLE(defense, Code),
        OPTIONAL_TEXT(time, label),
        OPTIONAL_WHOLE(accStatus, Code),
        OPTIONAL_WHOLE(oilEleStatus, Code),
        OPTIONAL_WHOLE(fortifyStatus, Code),
        OPTIONAL_WHOLE(autodefence, Code),
    };
    return table;
}

FieldTable CmdData::fields()
{
    using R = CmdData;
    // Keys are matched byte for byte, so DEFMODE has to arrive in capitals.
    static constexpr FieldSpec table[] = {
        OPTIONAL_TEXT(cmd, message),
        OPTIONAL_TEXT(temp, label),
        OPTIONAL_WHOLE(DEFMODE, Code),
    };
    return table;
}

FieldTable SetData::fields()
{
    using R = SetData;
    // Only shock, at place 1, may be missing. The required mask therefore has bits 0 and 2 to 8
    // set: 511 - 2 = 509. The member message is a code kept whole, unrelated to the message limit
    // used in other tables.
    static constexpr FieldSpec table[] = {
        REQUIRED_WHOLE(id, Id),
        OPTIONAL_WHOLE(shock, Code),
        REQUIRED_WHOLE(sound, Code),
        REQUIRED_WHOLE(startTime, SentBack),
        REQUIRED_WHOLE(endTime, SentBack),
        REQUIRED_WHOLE(message, Code),
        REQUIRED_WHOLE(dayall, Code),
        REQUIRED_WHOLE(trunk, Code),
        REQUIRED_WHOLE(fortified, Code),
    };
    return table;
}

FieldTable AlarmFirstTypeData::fields()
{
    using R = AlarmFirstTypeData;
    static constexpr FieldSpec table[] = {
        REQUIRED_WHOLE(enabledFlag, Code),
        REQUIRED_WHOLE(id, Id),
        REQUIRED_WHOLE(index, Code),
        REQUIRED_TEXT(value, name),
    };
    return table;
}

FieldTable AlarmSecondTypeData::fields()
{
    using R = AlarmSecondTypeData;
    // parentId and id are both kept whole, since a cut id would no longer equal the one it refers
    // to.
    static constexpr FieldSpec table[] = {
        REQUIRED_WHOLE(enabledFlag, Code),
        REQUIRED_WHOLE(id, Id),
        REQUIRED_WHOLE(isCheck, Code),
        REQUIRED_WHOLE(index, Code),
        REQUIRED_WHOLE(parentId, Id),
        REQUIRED_TEXT(value, name),
    };
    return table;
}

FieldTable PointDate::fields()
{
    using R = PointDate;
    static constexpr FieldSpec table[] = {
        REQUIRED_TEXT(lat, label),
        REQUIRED_TEXT(lng, label),
    };
    return table;
}

FieldTable GeomData::fields()
{
    using R = GeomData;
    // point carries no text rule. When it cannot be filled, assign returns false and this record
    // fails, as does a record that requires this one.
    static constexpr FieldSpec table[] = {
        REQUIRED(point),
        REQUIRED_TEXT(radius, label),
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
    // All nine are required. In a list, one entry lacking a single key, such as ico, makes
    // mapArray fail, and mapList then leaves the target list untouched instead of keeping the good
    // entries.
    static constexpr FieldSpec table[] = {
        REQUIRED_TEXT(bFirst, label),
        REQUIRED_WHOLE(enabledFlag, Code),
        REQUIRED_WHOLE(fid, Id),
        REQUIRED_TEXT(ico, link),
        REQUIRED_WHOLE(id, Id),
        REQUIRED_TEXT(name, name),
        REQUIRED_WHOLE(seriesOrder, Code),
        REQUIRED_WHOLE(seriesState, Code),
        REQUIRED_WHOLE(type, Code),
    };
    return table;
}

FieldTable CarSeries::fields()
{
    using R = CarSeries;
    // Differs from CarBrand's table in having no ico.
    static constexpr FieldSpec table[] = {
        REQUIRED_TEXT(bFirst, label),
        REQUIRED_WHOLE(enabledFlag, Code),
        REQUIRED_WHOLE(fid, Id),
        REQUIRED_WHOLE(id, Id),
        REQUIRED_TEXT(name, name),
        REQUIRED_WHOLE(seriesOrder, Code),
        REQUIRED_WHOLE(seriesState, Code),
        REQUIRED_WHOLE(type, Code),
    };
    return table;
}

FieldTable CarModels::fields()
{
    using R = CarModels;
    // Has neither ico nor bFirst, so a reply without them still maps.
    static constexpr FieldSpec table[] = {
        REQUIRED_WHOLE(enabledFlag, Code),
        REQUIRED_WHOLE(fid, Id),
        REQUIRED_WHOLE(id, Id),
        REQUIRED_TEXT(name, name),
        REQUIRED_WHOLE(seriesOrder, Code),
        REQUIRED_WHOLE(seriesState, Code),
        REQUIRED_WHOLE(type, Code),
    };
    return table;
}

FieldTable AlarmItemData::fields()
{
    using R = AlarmItemData;
    // Being all optional, an item with missing keys does not fail the list that holds it; a value
    // that cannot be read as its member still does.
    static constexpr FieldSpec table[] = {
        OPTIONAL_TEXT(content, message),
        OPTIONAL_WHOLE(alarmType, Code),
        OPTIONAL_WHOLE(geozone, Code),
        OPTIONAL_TEXT(devName, name),
        OPTIONAL_WHOLE(enabledFlag, Code),
        OPTIONAL_WHOLE(geoId, Id),
        OPTIONAL_WHOLE(id, Id),
        OPTIONAL_WHOLE(imei, Id),
        OPTIONAL_WHOLE(isRead, Code),
        OPTIONAL_TEXT(lat, label),
        OPTIONAL_TEXT(lng, label),
        OPTIONAL_TEXT(pushTime, label),
        OPTIONAL_WHOLE(status, Code),
        OPTIONAL_TEXT(statusName, name),
        OPTIONAL_TEXT(typeName, name),
        OPTIONAL_TEXT(updationDate, label),
        OPTIONAL_WHOLE(userId, Id),
    };
    return table;
}

FieldTable AlarmData::fields()
{
    using R = AlarmData;
    // A null result counts as a failure, just like a missing one.
    static constexpr FieldSpec table[] = {
        REQUIRED(result),
    };
    return table;
}

FieldTable CarLocationData::fields()
{
    using R = CarLocationData;
    // addres is the key as spelled, while address is the TextLimits kind that bounds it.
    static constexpr FieldSpec table[] = {
        OPTIONAL_WHOLE(acc, Code),
        OPTIONAL_TEXT(addres, address),
        OPTIONAL_TEXT(plateNum, plate),
        OPTIONAL_TEXT(lat, label),
        OPTIONAL_TEXT(lng, label),
        OPTIONAL_WHOLE(status, Code),
        OPTIONAL_TEXT(time, label),
        OPTIONAL_TEXT(direction, label),
        OPTIONAL_TEXT(gpsSpeed, label),
        OPTIONAL_WHOLE(imei, Id),
    };
    return table;
}

FieldTable MessageItemData::fields()
{
    using R = MessageItemData;
    // createdBy and updatedBy are ids, so they stay whole, unlike the names and dates around them.
    static constexpr FieldSpec table[] = {
        OPTIONAL_TEXT(content, message),
        OPTIONAL_WHOLE(createdBy, Id),
        OPTIONAL_TEXT(creationDate, label),
        OPTIONAL_TEXT(devName, name),
        OPTIONAL_WHOLE(enabledFlag, Code),
        OPTIONAL_WHOLE(imei, Id),
        OPTIONAL_WHOLE(isAlert, Code),
        OPTIONAL_WHOLE(isRead, Code),
        OPTIONAL_WHOLE(status, Code),
        OPTIONAL_TEXT(statusName, name),
        OPTIONAL_TEXT(time, label),
        OPTIONAL_WHOLE(type, Code),
        OPTIONAL_TEXT(typeName, name),
        OPTIONAL_WHOLE(updatedBy, Id),
        OPTIONAL_TEXT(updationDate, label),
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
    // Of the 21 entries only enabledFlag, endAddr and startAddr may be missing, so a segment
    // without addresses still maps. startTime and endTime go back in a request and must keep every
    // character received, whereas gpsTime in TrackByTime is cut as a label.
    static constexpr FieldSpec table[] = {
        REQUIRED_TEXT(avgFuel, label),
        REQUIRED_TEXT(avgSpeed, label),
        REQUIRED(distance),
        OPTIONAL_WHOLE(enabledFlag, Code),
        OPTIONAL_TEXT(endAddr, address),
        REQUIRED_WHOLE(endFlag, Code),
        REQUIRED_TEXT(endLng, label),
        REQUIRED_WHOLE(endTime, SentBack),
        REQUIRED_TEXT(fuel, label),
        REQUIRED_WHOLE(imei, Id),
        REQUIRED_TEXT(lastLat, label),
        REQUIRED_TEXT(lastLng, label),
        REQUIRED_TEXT(runTimeSecond, label),
        OPTIONAL_TEXT(startAddr, address),
        REQUIRED_TEXT(startLat, label),
        REQUIRED_TEXT(startLng, label),
        REQUIRED_WHOLE(startTime, SentBack),
        REQUIRED_TEXT(speeding, label),
        REQUIRED_TEXT(rapida, label),
        REQUIRED_TEXT(rapidd, label),
        REQUIRED_TEXT(stopacc, label),
    };
    return table;
}

FieldTable SegmentDescriptionData::fields()
{
    using R = SegmentDescriptionData;
    // avgSpeed and avgFuel are not texts here, though SegmentByTimeData holds them as texts.
    // Optional lets segment be absent or null, but does not forgive bad content in a list: one
    // failing element fails this record. Only a std::optional record would be left absent instead.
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
    // Each point needs all five texts; one missing coordinate fails the point and any list being
    // filled with it.
    static constexpr FieldSpec table[] = {
        REQUIRED_TEXT(direction, label),
        REQUIRED_TEXT(gpsSpeed, label),
        REQUIRED_TEXT(gpsTime, label),
        REQUIRED_TEXT(lat, label),
        REQUIRED_TEXT(lng, label),
    };
    return table;
}

FieldTable CommanListData::fields()
{
    using R = CommanListData;
    // defualtCode is looked up under this spelling and kept uncut because a request returns it.
    // isUsePwd is the only entry that may be missing, so test for its absence before comparing it.
    static constexpr FieldSpec table[] = {
        REQUIRED_WHOLE(code, Code),
        REQUIRED_TEXT(codeName, name),
        REQUIRED_WHOLE(id, Id),
        REQUIRED_WHOLE(param, Code),
        REQUIRED_TEXT(remarks, message),
        OPTIONAL_WHOLE(isUsePwd, Code),
        REQUIRED_WHOLE(defualtCode, SentBack),
    };
    return table;
}

#undef REQUIRED
#undef OPTIONAL
#undef REQUIRED_TEXT
#undef OPTIONAL_TEXT
#undef REQUIRED_WHOLE
#undef OPTIONAL_WHOLE
