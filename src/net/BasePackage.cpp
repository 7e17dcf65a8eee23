#include "net/BasePackage.h"

// Every reply is the envelope plus an optional data member.
#define OPTIONAL(member) Fields<R>::optional<&R::member>(#member)

FieldTable BasePackage::fields()
{
    using R = BasePackage;
    static constexpr FieldSpec table[] = {
        Fields<R>::resultCode<&R::code>("code"),
        OPTIONAL(msg),
    };
    return table;
}

FieldTable LoginPackage::fields()
{
    using R = LoginPackage;
    static constexpr FieldSpec table[] = {
        Fields<R>::resultCode<&R::code>("code"),
        OPTIONAL(msg),
        OPTIONAL(data),
    };
    return table;
}

FieldTable StringPackage::fields()
{
    using R = StringPackage;
    static constexpr FieldSpec table[] = {
        Fields<R>::resultCode<&R::code>("code"),
        OPTIONAL(msg),
        OPTIONAL(data),
    };
    return table;
}

FieldTable validPackage::fields()
{
    using R = validPackage;
    static constexpr FieldSpec table[] = {
        Fields<R>::resultCode<&R::code>("code"),
        OPTIONAL(msg),
        OPTIONAL(data),
    };
    return table;
}

FieldTable CarPackage::fields()
{
    using R = CarPackage;
    static constexpr FieldSpec table[] = {
        Fields<R>::resultCode<&R::code>("code"),
        OPTIONAL(msg),
        OPTIONAL(data),
    };
    return table;
}

FieldTable CarDetailPackage::fields()
{
    using R = CarDetailPackage;
    static constexpr FieldSpec table[] = {
        Fields<R>::resultCode<&R::code>("code"),
        OPTIONAL(msg),
        OPTIONAL(data),
    };
    return table;
}

FieldTable CarStatePackage::fields()
{
    using R = CarStatePackage;
    static constexpr FieldSpec table[] = {
        Fields<R>::resultCode<&R::code>("code"),
        OPTIONAL(msg),
        OPTIONAL(data),
    };
    return table;
}

FieldTable CmdDataPackage::fields()
{
    using R = CmdDataPackage;
    static constexpr FieldSpec table[] = {
        Fields<R>::resultCode<&R::code>("code"),
        OPTIONAL(msg),
        OPTIONAL(data),
    };
    return table;
}

FieldTable SetPackage::fields()
{
    using R = SetPackage;
    static constexpr FieldSpec table[] = {
        Fields<R>::resultCode<&R::code>("code"),
        OPTIONAL(msg),
        OPTIONAL(data),
    };
    return table;
}

FieldTable AlarmFirstTypePackage::fields()
{
    using R = AlarmFirstTypePackage;
    static constexpr FieldSpec table[] = {
        Fields<R>::resultCode<&R::code>("code"),
        OPTIONAL(msg),
        OPTIONAL(data),
    };
    return table;
}

FieldTable AlarmSecondTypePackage::fields()
{
    using R = AlarmSecondTypePackage;
    static constexpr FieldSpec table[] = {
        Fields<R>::resultCode<&R::code>("code"),
        OPTIONAL(msg),
        OPTIONAL(data),
    };
    return table;
}

FieldTable FencePackage::fields()
{
    using R = FencePackage;
    static constexpr FieldSpec table[] = {
        Fields<R>::resultCode<&R::code>("code"),
        OPTIONAL(msg),
        OPTIONAL(data),
    };
    return table;
}

FieldTable CarBrandPackage::fields()
{
    using R = CarBrandPackage;
    static constexpr FieldSpec table[] = {
        Fields<R>::resultCode<&R::code>("code"),
        OPTIONAL(msg),
        OPTIONAL(data),
    };
    return table;
}

FieldTable CarSeriesPackage::fields()
{
    using R = CarSeriesPackage;
    static constexpr FieldSpec table[] = {
        Fields<R>::resultCode<&R::code>("code"),
        OPTIONAL(msg),
        OPTIONAL(data),
    };
    return table;
}

FieldTable CarModelsPackage::fields()
{
    using R = CarModelsPackage;
    static constexpr FieldSpec table[] = {
        Fields<R>::resultCode<&R::code>("code"),
        OPTIONAL(msg),
        OPTIONAL(data),
    };
    return table;
}

FieldTable AlarmPackage::fields()
{
    using R = AlarmPackage;
    static constexpr FieldSpec table[] = {
        Fields<R>::resultCode<&R::code>("code"),
        OPTIONAL(msg),
        OPTIONAL(data),
    };
    return table;
}

FieldTable CarLocationPackage::fields()
{
    using R = CarLocationPackage;
    static constexpr FieldSpec table[] = {
        Fields<R>::resultCode<&R::code>("code"),
        OPTIONAL(msg),
        OPTIONAL(data),
    };
    return table;
}

FieldTable MessagePackage::fields()
{
    using R = MessagePackage;
    static constexpr FieldSpec table[] = {
        Fields<R>::resultCode<&R::code>("code"),
        OPTIONAL(msg),
        OPTIONAL(data),
    };
    return table;
}

FieldTable SegmentByTimeDataPackage::fields()
{
    using R = SegmentByTimeDataPackage;
    static constexpr FieldSpec table[] = {
        Fields<R>::resultCode<&R::code>("code"),
        OPTIONAL(msg),
        OPTIONAL(data),
    };
    return table;
}

FieldTable TrackByTimePackage::fields()
{
    using R = TrackByTimePackage;
    static constexpr FieldSpec table[] = {
        Fields<R>::resultCode<&R::code>("code"),
        OPTIONAL(msg),
        OPTIONAL(data),
    };
    return table;
}

FieldTable CommanListDataPackage::fields()
{
    using R = CommanListDataPackage;
    static constexpr FieldSpec table[] = {
        Fields<R>::resultCode<&R::code>("code"),
        OPTIONAL(msg),
        OPTIONAL(data),
    };
    return table;
}

#undef OPTIONAL
