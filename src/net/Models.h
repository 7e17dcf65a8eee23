#pragma once
// The records that the tracking server's replies carry. Members are named exactly as the JSON keys
// (misspellings included: they are the wire format). Optional texts are std::optional so that an
// absent value and an empty one stay apart; flags and states travel as texts, as a rule "1"/"0".

#include "net/JsonMapper.h"

#include <QList>
#include <QString>

#include <optional>

using OptionalText = std::optional<QString>;

// The logged-in user.
struct LoginData
{
    OptionalText phone;
    OptionalText password;
    QString id;
    OptionalText email;
    OptionalText name;
    OptionalText headPicId;
    QString account;
    int enabledFlag = 0;

    static FieldTable fields();
};

// The answer to a device check; vehicleIcon "mtc" marks a vehicle that is not a car.
struct validData
{
    OptionalText vehicleIcon;

    static FieldTable fields();
};

// One vehicle of the account.
struct CarData
{
    OptionalText chipId;
    OptionalText deviceName;
    OptionalText imei;
    OptionalText type;
    OptionalText plateNum;
    OptionalText status;
    OptionalText carModels;
    OptionalText createTime;
    OptionalText url;
    OptionalText vechleNumber;
    OptionalText vehicleIcon;
    OptionalText expirationStr;

    static FieldTable fields();
};

// The detail of one vehicle; plate number and device name start empty rather than absent.
struct CarDetailData
{
    OptionalText id;
    OptionalText imei;
    OptionalText type;
    OptionalText deviceName = QStringLiteral("");
    OptionalText simPhone;
    OptionalText carBrand;
    OptionalText brandIcon;
    OptionalText carModels;
    OptionalText plateNum = QStringLiteral("");
    OptionalText engineNum;
    OptionalText distance;
    OptionalText fortification;
    OptionalText expireTime;
    OptionalText createTime;

    static FieldTable fields();
};

// The state of a device; "0" is closed, off or disarmed.
struct CarStateData
{
    OptionalText burglar;
    OptionalText engine;
    OptionalText findcar;
    OptionalText leftfd;
    OptionalText leftfw;
    OptionalText leftrd;
    OptionalText leftrw;
    OptionalText rightfd;
    OptionalText rightfw;
    OptionalText rightrd;
    OptionalText rightrw;
    OptionalText trunk;
    OptionalText onlineStatus;
    OptionalText relay;
    OptionalText defense;
    OptionalText time;
    OptionalText accStatus;
    OptionalText oilEleStatus;
    OptionalText fortifyStatus;
    OptionalText autodefence;

    static FieldTable fields();
};

// The answer to a command.
struct CmdData
{
    OptionalText cmd;
    OptionalText temp;
    OptionalText DEFMODE;

    static FieldTable fields();
};

// The notification and safety configuration.
struct SetData
{
    QString id;
    OptionalText shock;
    QString sound;
    QString startTime;
    QString endTime;
    QString message;
    QString dayall;
    QString trunk;
    QString fortified;

    static FieldTable fields();
};

// One alert kind that the server offers.
struct AlarmFirstTypeData
{
    QString enabledFlag;
    QString id;
    QString index;
    QString value;

    static FieldTable fields();
};

// One alert sub-kind; isCheck "1" is switched on.
struct AlarmSecondTypeData
{
    QString enabledFlag;
    QString id;
    QString isCheck;
    QString index;
    QString parentId;
    QString value;

    static FieldTable fields();
};

struct PointDate
{
    QString lat;
    QString lng;

    static FieldTable fields();
};

// The fence's shape: the first point is its centre, the radius is in metres.
struct GeomData
{
    QList<PointDate> point;
    QString radius;

    static FieldTable fields();
};

struct FenceData
{
    GeomData geom;

    static FieldTable fields();
};

struct CarBrand
{
    QString bFirst;
    QString enabledFlag;
    QString fid;
    QString ico;
    QString id;
    QString name;
    QString seriesOrder;
    QString seriesState;
    QString type;

    static FieldTable fields();
};

struct CarSeries
{
    QString bFirst;
    QString enabledFlag;
    QString fid;
    QString id;
    QString name;
    QString seriesOrder;
    QString seriesState;
    QString type;

    static FieldTable fields();
};

struct CarModels
{
    QString enabledFlag;
    QString fid;
    QString id;
    QString name;
    QString seriesOrder;
    QString seriesState;
    QString type;

    static FieldTable fields();
};

// One alert, from the alert list or built from a push payload.
struct AlarmItemData
{
    OptionalText content;
    OptionalText alarmType;
    OptionalText geozone;
    OptionalText devName;
    OptionalText enabledFlag;
    OptionalText geoId;
    OptionalText id;
    OptionalText imei;
    OptionalText isRead;
    OptionalText lat;
    OptionalText lng;
    OptionalText pushTime;
    OptionalText status;
    OptionalText statusName;
    OptionalText typeName;
    OptionalText updationDate;
    OptionalText userId;

    static FieldTable fields();
};

struct AlarmData
{
    QList<AlarmItemData> result;

    static FieldTable fields();
};

// The position of a device, in the server's coordinates.
struct CarLocationData
{
    OptionalText acc;
    OptionalText addres;
    OptionalText plateNum;
    OptionalText lat;
    OptionalText lng;
    OptionalText status;
    OptionalText time;
    OptionalText direction;
    OptionalText gpsSpeed;
    OptionalText imei;

    static FieldTable fields();
};

struct MessageItemData
{
    OptionalText content;
    OptionalText createdBy;
    OptionalText creationDate;
    OptionalText devName;
    OptionalText enabledFlag;
    OptionalText imei;
    OptionalText isAlert;
    OptionalText isRead;
    OptionalText status;
    OptionalText statusName;
    OptionalText time;
    OptionalText type;
    OptionalText typeName;
    OptionalText updatedBy;
    OptionalText updationDate;

    static FieldTable fields();
};

struct MessageData
{
    QList<MessageItemData> result;

    static FieldTable fields();
};

// One trip. The trip's end has a longitude and no latitude: that is the format.
struct SegmentByTimeData
{
    QString avgFuel;
    QString avgSpeed;
    float distance = 0;
    OptionalText enabledFlag;
    OptionalText endAddr;
    QString endFlag;
    QString endLng;
    QString endTime;
    QString fuel;
    QString imei;
    QString lastLat;
    QString lastLng;
    QString runTimeSecond;
    OptionalText startAddr;
    QString startLat;
    QString startLng;
    QString startTime;
    QString speeding;
    QString rapida;
    QString rapidd;
    QString stopacc;

    static FieldTable fields();
};

// The summary of a list of trips: time in milliseconds, distance in metres.
struct SegmentDescriptionData
{
    qint64 time = 0;
    float distance = 0;
    float avgSpeed = 0;
    float avgFuel = 0;
    QList<SegmentByTimeData> segment;

    static FieldTable fields();
};

// One point of a trip's track.
struct TrackByTime
{
    QString direction;
    QString gpsSpeed;
    QString gpsTime;
    QString lat;
    QString lng;

    static FieldTable fields();
};

// One command that the device offers.
struct CommanListData
{
    QString code;
    QString codeName;
    QString id;
    QString param;
    QString remarks;
    OptionalText isUsePwd;
    QString defualtCode;

    static FieldTable fields();
};
