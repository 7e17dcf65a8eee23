#pragma once
// The reply envelope that every server reply shares, and one reply type per kind of answer, each
// adding the optional member data. A list that is absent in the reply is an empty list.

#include "net/Models.h"
#include "net/TextLimits.h"

#include <type_traits>

struct BasePackage
{
    int code = 0;
    OptionalText msg;

    static FieldTable fields();
};

// The envelope plus the member data of type Data; Package is the reply type that derives from it.
template <typename Package, typename Data> struct DataPackage : BasePackage
{
    Data data {};

    static FieldTable fields()
    {
        using F = Fields<Package>;
        static constexpr FieldSpec table[] = {
            F::template resultCode<&Package::code>("code"),
            F::template optionalText<&Package::msg>("msg", TextLimits::message),
            dataField(),
        };
        return table;
    }

private:
    static constexpr FieldSpec dataField()
    {
        using F = Fields<Package>;
        // A text datum is a count or a state.
        if constexpr (std::is_same_v<Data, OptionalText>)
            return F::template optionalText<&Package::data>("data", TextLimits::label);
        else
            return F::template optional<&Package::data>("data");
    }
};

struct LoginPackage : DataPackage<LoginPackage, std::optional<LoginData>>
{
};

struct StringPackage : DataPackage<StringPackage, OptionalText>
{
};

struct validPackage : DataPackage<validPackage, std::optional<validData>>
{
};

struct CarPackage : DataPackage<CarPackage, QList<CarData>>
{
    // JSON objects in one reply: an account's vehicles, far more than one person follows on a
    // phone, and the reply's own object.
    static constexpr qint64 maxRecords = 10001;
};

struct CarDetailPackage : DataPackage<CarDetailPackage, std::optional<CarDetailData>>
{
};

struct CarStatePackage : DataPackage<CarStatePackage, std::optional<CarStateData>>
{
};

struct CmdDataPackage : DataPackage<CmdDataPackage, std::optional<CmdData>>
{
};

struct SetPackage : DataPackage<SetPackage, std::optional<SetData>>
{
};

struct AlarmFirstTypePackage : DataPackage<AlarmFirstTypePackage, QList<AlarmFirstTypeData>>
{
};

struct AlarmSecondTypePackage : DataPackage<AlarmSecondTypePackage, QList<AlarmSecondTypeData>>
{
};

struct FencePackage : DataPackage<FencePackage, std::optional<FenceData>>
{
};

struct CarBrandPackage : DataPackage<CarBrandPackage, QList<CarBrand>>
{
};

struct CarSeriesPackage : DataPackage<CarSeriesPackage, QList<CarSeries>>
{
};

struct CarModelsPackage : DataPackage<CarModelsPackage, QList<CarModels>>
{
};

struct AlarmPackage : DataPackage<AlarmPackage, std::optional<AlarmData>>
{
};

struct CarLocationPackage : DataPackage<CarLocationPackage, std::optional<CarLocationData>>
{
};

struct MessagePackage : DataPackage<MessagePackage, std::optional<MessageData>>
{
};

struct SegmentByTimeDataPackage : DataPackage<SegmentByTimeDataPackage, std::optional<SegmentDescriptionData>>
{
};

struct TrackByTimePackage : DataPackage<TrackByTimePackage, QList<TrackByTime>>
{
};

struct CommanListDataPackage : DataPackage<CommanListDataPackage, QList<CommanListData>>
{
};
