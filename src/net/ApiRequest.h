#pragma once
// The catalogue of tracking-server calls: one class-level operation per call. Each builds the
// call's parameters, picks the verb and the path, and hands them to the shared transport, which
// ends in exactly one of: the success handler, the failure handler, or (code 405, all but the
// status poll) the notification "zuvosessionOut" and no handler.
//
// Arguments: every text argument is a std::optional<QString>. An empty text is sent as an empty
// value; an absent one (std::nullopt) leaves its key out. For the three list operations
// (doEditCarInfo, doSendElecOrder, doSendCarOrderWithTemp) the first absent value also drops every
// key after it in the call's order. Handlers run later on the main thread. A call belongs to its
// context object: destroyed while the call is in flight, the context aborts it and no handler runs.

#include "net/ApiFailure.h"
#include "net/BasePackage.h"

class QObject;

#include <functional>
#include <optional>

class ApiRequest
{
public:
    using Text = std::optional<QString>;
    template <typename Package> using Success = std::function<void(const Package&)>;
    using Failure = std::function<void(const ApiFailure& failure)>;
    // The status poll's failure also carries the failed reply (nullptr when there is none).
    using StateFailure = std::function<void(const ApiFailure& failure, const CarStatePackage* reply)>;

    // Registration path
    static void doLogin(
        QObject* context, const Text& account, const Text& password, Success<LoginPackage> success, Failure failure);
    static void doVerifyCode(QObject* context, const Text& phone, Success<StringPackage> success, Failure failure);
    static void doSendForgetValidCode(
        QObject* context, const Text& phone, Success<StringPackage> success, Failure failure);
    static void doCheckVerifyCode(
        QObject* context, const Text& phone, const Text& validCode, Success<StringPackage> success, Failure failure);
    static void doSetPassword(
        QObject* context, const Text& phone, const Text& password, Success<BasePackage> success, Failure failure);
    static void doResetPassword(QObject* context, const Text& phone, const Text& password, const Text& validCode,
        Success<BasePackage> success, Failure failure);

    // Account and vehicles
    static void doSetUserInfo(QObject* context, const Text& name, const Text& address, const Text& email,
        Success<BasePackage> success, Failure failure);
    static void doValidateDevice(
        QObject* context, const Text& userId, const Text& imei, Success<validPackage> success, Failure failure);
    static void doAddDeviceToUser(QObject* context, const Text& userId, const Text& carModels, const Text& plateNum,
        const Text& imei, const Text& deviceName, Success<BasePackage> success, Failure failure);
    static void doGetCarList(QObject* context, const Text& userId, Success<CarPackage> success, Failure failure);
    static void doEditCarInfo(QObject* context, const Text& userId, const Text& carModels, const Text& plateNum,
        const Text& deviceName, const Text& imei, Success<BasePackage> success, Failure failure);
    static void doDeleteCar(
        QObject* context, const Text& userId, const Text& imei, Success<BasePackage> success, Failure failure);
    static void doGetDeviceDetail(
        QObject* context, const Text& userId, const Text& imei, Success<CarDetailPackage> success, Failure failure);

    // Status poll: method is "getCarDeviceState" (car) or "getHeartbeat" (other vehicle).
    static void doGetCarState(QObject* context, const Text& userId, const Text& imei, const Text& method,
        Success<CarStatePackage> success, StateFailure failure);

    // Commands
    static void doSendElecOrder(QObject* context, const Text& userId, const Text& imei, const Text& order,
        const Text& param, Success<CmdDataPackage> success, Failure failure);
    static void doSendCarOrder(QObject* context, const Text& userId, const Text& imei, const Text& order,
        const Text& val, Success<BasePackage> success, Failure failure);
    static void dosetCarModel(QObject* context, const Text& userId, const Text& imei, const Text& val,
        Success<StringPackage> success, Failure failure);
    static void doSendCarOrderWithTemp(QObject* context, const Text& userId, const Text& imei, const Text& order,
        const Text& val, const Text& temp, Success<CmdDataPackage> success, Failure failure);
    static void dogetCommanList(QObject* context, const Text& userId, const Text& imei,
        Success<CommanListDataPackage> success, Failure failure);

    // Settings and alerts
    static void doGetConfigure(QObject* context, const Text& userId, Success<SetPackage> success, Failure failure);
    static void doEditConfigure(QObject* context, const Text& userId, const Text& messageId, const Text& message,
        const Text& dayall, const Text& sound, const Text& shock, const Text& startTime, const Text& endTime,
        Success<StringPackage> success, Failure failure);
    static void doEditSafe(QObject* context, const Text& userId, const Text& messageId, const Text& trunk,
        const Text& fortified, Success<StringPackage> success, Failure failure);
    static void doGetOneLevelType(QObject* context, const Text& userId, const Text& imei,
        Success<AlarmFirstTypePackage> success, Failure failure);
    static void doGetSecondLevelType(QObject* context, const Text& userId, const Text& imei, const Text& alarmType,
        Success<AlarmSecondTypePackage> success, Failure failure);
    static void doAlertgetSetting(QObject* context, const Text& userId, const Text& imei, const Text& type,
        const Text& val, Success<BasePackage> success, Failure failure);
    static void doGetAlertInfoUserId(QObject* context, const Text& userId, const Text& imei, const Text& pageNo,
        const Text& pageSize, const Text& type, Success<AlarmPackage> success, Failure failure);
    static void doGetMsgUnReadCount(
        QObject* context, const Text& userId, Success<StringPackage> success, Failure failure);
    static void doGetMessageInfo(QObject* context, const Text& imei, const Text& userId, const Text& pageNo,
        const Text& pageSize, Success<MessagePackage> success, Failure failure);

    // Geo-fence
    static void doSaveGeoZone(QObject* context, const Text& userId, const Text& imei, const Text& radius,
        const Text& geom, Success<BasePackage> success, Failure failure);
    static void doGeoZoneInfo(
        QObject* context, const Text& userId, const Text& imei, Success<FencePackage> success, Failure failure);
    static void doEnabledGeozone(
        QObject* context, const Text& imei, const Text& enable, Success<StringPackage> success, Failure failure);
    static void doGetGeozoneAlarmStatus(
        QObject* context, const Text& imei, Success<StringPackage> success, Failure failure);

    // Brands, series, models: type "1" (fid not sent), "2" with a brand id, "3" with a series id.
    static void doGetCarBrand(
        QObject* context, const Text& type, const Text& fid, Success<CarBrandPackage> success, Failure failure);
    static void doGetCarSeries(
        QObject* context, const Text& type, const Text& fid, Success<CarSeriesPackage> success, Failure failure);
    static void doGetCarModels(
        QObject* context, const Text& type, const Text& fid, Success<CarModelsPackage> success, Failure failure);

    // Position, trips and tracks
    static void doGetLocationUserId(
        QObject* context, const Text& userId, const Text& imei, Success<CarLocationPackage> success, Failure failure);
    static void doGetSegmentPage(QObject* context, const Text& imei, const Text& pageNo, const Text& pageSize,
        Success<SegmentByTimeDataPackage> success, Failure failure);
    static void doGetSegmentByDay(QObject* context, const Text& imei, const Text& startTime, const Text& endTime,
        Success<SegmentByTimeDataPackage> success, Failure failure);
    static void doTrackByTime(QObject* context, const Text& imei, const Text& startTime, const Text& endTime,
        Success<TrackByTimePackage> success, Failure failure);
};
