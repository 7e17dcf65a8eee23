#pragma once
// The reply envelope that every server reply shares, and one reply type per kind of answer, each
// adding the optional member data. A list that is absent in the reply is an empty list.

#include "net/Models.h"

struct BasePackage
{
    int code = 0;
    OptionalText msg;

    static FieldTable fields();
};

struct LoginPackage : BasePackage
{
    std::optional<LoginData> data;
    static FieldTable fields();
};

struct StringPackage : BasePackage
{
    OptionalText data;
    static FieldTable fields();
};

struct validPackage : BasePackage
{
    std::optional<validData> data;
    static FieldTable fields();
};

struct CarPackage : BasePackage
{
    QList<CarData> data;
    static FieldTable fields();
};

struct CarDetailPackage : BasePackage
{
    std::optional<CarDetailData> data;
    static FieldTable fields();
};

struct CarStatePackage : BasePackage
{
    std::optional<CarStateData> data;
    static FieldTable fields();
};

struct CmdDataPackage : BasePackage
{
    std::optional<CmdData> data;
    static FieldTable fields();
};

struct SetPackage : BasePackage
{
    std::optional<SetData> data;
    static FieldTable fields();
};

struct AlarmFirstTypePackage : BasePackage
{
    QList<AlarmFirstTypeData> data;
    static FieldTable fields();
};

struct AlarmSecondTypePackage : BasePackage
{
    QList<AlarmSecondTypeData> data;
    static FieldTable fields();
};

struct FencePackage : BasePackage
{
    std::optional<FenceData> data;
    static FieldTable fields();
};

struct CarBrandPackage : BasePackage
{
    QList<CarBrand> data;
    static FieldTable fields();
};

struct CarSeriesPackage : BasePackage
{
    QList<CarSeries> data;
    static FieldTable fields();
};

struct CarModelsPackage : BasePackage
{
    QList<CarModels> data;
    static FieldTable fields();
};

struct AlarmPackage : BasePackage
{
    std::optional<AlarmData> data;
    static FieldTable fields();
};

struct CarLocationPackage : BasePackage
{
    std::optional<CarLocationData> data;
    static FieldTable fields();
};

struct MessagePackage : BasePackage
{
    std::optional<MessageData> data;
    static FieldTable fields();
};

struct SegmentByTimeDataPackage : BasePackage
{
    std::optional<SegmentDescriptionData> data;
    static FieldTable fields();
};

struct TrackByTimePackage : BasePackage
{
    QList<TrackByTime> data;
    static FieldTable fields();
};

struct CommanListDataPackage : BasePackage
{
    QList<CommanListData> data;
    static FieldTable fields();
};
