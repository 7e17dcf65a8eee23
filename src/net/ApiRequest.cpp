/*
 * Turns each server operation into one request: a method name, a verb, a path and a map of text
 * parameters, handed to ApiTransport together with the caller's success and failure callbacks. No
 * state is kept between calls, so any order between them, such as verifying a phone before setting
 * its password, is up to the caller. Absent arguments are dropped in one of two ways: present()
 * skips just the missing key, while untilAbsent() stops at the first gap and so makes the order of
 * its pairs matter. Login also checks the reply's content, and the car state goes through the
 * transport's polling call instead of the ordinary one.
 */
#include "net/ApiRequest.h"

#include "net/ApiTransport.h"
#include "net/WQTimezoon.h"
#include "platform/DeviceEnv.h"

#include <initializer_list>
#include <utility>

namespace {

using Text = ApiRequest::Text;
using Verb = ApiTransport::Verb;
using Path = ApiTransport::Path;
using Pairs = std::initializer_list<std::pair<const char*, Text>>;

// Every key whose value is present.
QMap<QString, QString> present(Pairs pairs)
{
    // The map sorts by key, so the order in which callers list their pairs has no effect here.
    QMap<QString, QString> params;
    for (const auto& [key, value] : pairs) {
        // Only an absent value is skipped. An empty string counts as present and is sent as an
        // empty parameter.
        if (value)
            params.insert(QLatin1String(key), *value);
    }
    return params;
}

// The keys before the first absent value.
QMap<QString, QString> untilAbsent(Pairs pairs)
{
    // Order matters here: with userId and imei set, code absent and param "5", the result holds
    // userId and imei, and param is lost although it has a value. Put the optional keys last.
    QMap<QString, QString> params;
    for (const auto& [key, value] : pairs) {
        if (!value)
            break;
        params.insert(QLatin1String(key), *value);
    }
    return params;
}

// Takes the method name as a Latin-1 literal and moves the parameters into the call, so passing a
// temporary map costs no copy.
ApiTransport::Call call(const char* method, Verb verb, Path path, QMap<QString, QString> params)
{
    return { QLatin1String(method), verb, path, std::move(params) };
}

// Gives an empty string when the device lists no language, so callers need no check before
// comparing.
QString firstPreferredLanguage()
{
    const QStringList languages = DeviceEnv::sharedInstance()->preferredLanguages();
    return languages.isEmpty() ? QString() : languages.first();
}

// Compares the whole tag, unlike commandListLanguage(): "zh-Hans" gives "zh", while "zh-Hans-CN",
// any other language or no language at all gives "en". The result is therefore one of two values.
QString loginLanguage()
{
    return firstPreferredLanguage() == QLatin1String("zh-Hans") ? QStringLiteral("zh") : QStringLiteral("en");
}

// Looks for "zh-Hans" anywhere in the tag, so "zh-Hans-CN" also becomes "zh". Other tags pass
// through unchanged, "fr-FR" staying "fr-FR", and with no preferred language the result is empty.
QString commandListLanguage()
{
    const QString language = firstPreferredLanguage();
    return language.contains(QLatin1String("zh-Hans")) ? QStringLiteral("zh") : language;
}

} // namespace

void ApiRequest::doLogin(
    QObject* context, const Text& account, const Text& password, Success<LoginPackage> success, Failure failure)
{
    // The zone is looked up from the device's abbreviation at each login. If the lookup gives no
    // value, present() leaves the key out and the login still goes ahead.
    const Text timeZone = WQTimezoon::getTimeindex(DeviceEnv::sharedInstance()->timeZoneAbbreviation());
    // Every login caller needs the user record; a success without one is a reply that does not fit.
    ApiTransport::send<LoginPackage>(context,
        call("login", Verb::Post, Path::Registration,
            present({ { "account", account }, { "password", password }, { "tiemZones", timeZone },
                { "language", loginLanguage() } })),
        std::move(success), std::move(failure), [](const LoginPackage& reply) { return reply.data.has_value(); });
}

// Carries the phone alone. The code the user then types goes to the server through
// doCheckVerifyCode().
void ApiRequest::doVerifyCode(QObject* context, const Text& phone, Success<StringPackage> success, Failure failure)
{
    ApiTransport::send(context, call("registerValid", Verb::Get, Path::Registration, present({ { "phone", phone } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doSendForgetValidCode(
    QObject* context, const Text& phone, Success<StringPackage> success, Failure failure)
{
    // Same shape as doVerifyCode() under another method name. The code for this path is not
    // checked by a call of its own here but travels with doResetPassword().
    ApiTransport::send(context, call("forgetValid", Verb::Get, Path::Registration, present({ { "phone", phone } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doCheckVerifyCode(
    QObject* context, const Text& phone, const Text& validCode, Success<StringPackage> success, Failure failure)
{
    // The phone goes along with the code, so pass the same number that was given to
    // doVerifyCode().
    ApiTransport::send(context,
        call("registerReview", Verb::Get, Path::Registration,
            present({ { "phone", phone }, { "validCode", validCode } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doSetPassword(
    QObject* context, const Text& phone, const Text& password, Success<BasePackage> success, Failure failure)
{
    // No code is sent with this request, so a screen that needs one checked has to call
    // doCheckVerifyCode() first.
    ApiTransport::send(context,
        call("registerPhone", Verb::Get, Path::Registration, present({ { "phone", phone }, { "password", password } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doResetPassword(QObject* context, const Text& phone, const Text& password, const Text& validCode,
    Success<BasePackage> success, Failure failure)
{
    // Unlike doSetPassword(), this sends the code in the same request as the new password, so no
    // separate check has to come before it.
    ApiTransport::send(context,
        call("resetPassword", Verb::Get, Path::Registration,
            present({ { "phone", phone }, { "password", password }, { "validCode", validCode } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doSetUserInfo(QObject* context, const Text& name, const Text& address, const Text& email,
    Success<BasePackage> success, Failure failure)
{
    // No user id is among the parameters. A field left absent is not mentioned to the server,
    // while an empty string is sent as an empty value, so the two are not interchangeable when a
    // user clears a field.
    ApiTransport::send(context,
        call("editUser", Verb::Post, Path::Base,
            present({ { "name", name }, { "address", address }, { "email", email } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doValidateDevice(
    QObject* context, const Text& userId, const Text& imei, Success<validPackage> success, Failure failure)
{
    // Sends the same two keys as several calls below; the method name and the reply type are what
    // set it apart.
    ApiTransport::send(context,
        call("validateDevice", Verb::Get, Path::Base, present({ { "userId", userId }, { "imei", imei } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doAddDeviceToUser(QObject* context, const Text& userId, const Text& carModels, const Text& plateNum,
    const Text& imei, const Text& deviceName, Success<BasePackage> success, Failure failure)
{
    // The signature has imei before deviceName. All these arguments share one type, so a swapped
    // pair still compiles and is sent under the wrong keys.
    ApiTransport::send(context,
        call("addDeviceToUser", Verb::Post, Path::Base,
            present({ { "userId", userId }, { "carModels", carModels }, { "plateNum", plateNum },
                { "deviceName", deviceName }, { "imei", imei } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doGetCarList(QObject* context, const Text& userId, Success<CarPackage> success, Failure failure)
{
    // A read that goes out as a post, unlike most of the other reads here; the verb belongs to the
    // method name and the two must change together.
    ApiTransport::send(context, call("getCarList", Verb::Post, Path::Base, present({ { "userId", userId } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doEditCarInfo(QObject* context, const Text& userId, const Text& carModels, const Text& plateNum,
    const Text& deviceName, const Text& imei, Success<BasePackage> success, Failure failure)
{
    // carModels comes last in this list though it is earlier in the signature, so leaving it
    // absent drops nothing else. An absent plateNum, by contrast, ends the list after userId, and
    // deviceName, imei and carModels are not sent either.
    ApiTransport::send(context,
        call("setCarEdit", Verb::Post, Path::Base,
            untilAbsent({ { "userId", userId }, { "plateNum", plateNum }, { "deviceName", deviceName },
                { "imei", imei }, { "carModels", carModels } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doDeleteCar(
    QObject* context, const Text& userId, const Text& imei, Success<BasePackage> success, Failure failure)
{
    // Both keys are optional to present(): an absent imei still produces a request, with userId
    // alone, so callers must have a car chosen first.
    ApiTransport::send(context,
        call("deleteCar", Verb::Get, Path::Base, present({ { "userId", userId }, { "imei", imei } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doGetDeviceDetail(
    QObject* context, const Text& userId, const Text& imei, Success<CarDetailPackage> success, Failure failure)
{
    ApiTransport::send(context,
        call("getDeviceDetail", Verb::Get, Path::Base, present({ { "userId", userId }, { "imei", imei } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doGetCarState(QObject* context, const Text& userId, const Text& imei, const Text& method,
    Success<CarStatePackage> success, StateFailure failure)
{
    // The caller chooses the method name, so the call is built in place: call() accepts only a
    // literal. An absent name becomes an empty one and the request is still sent. Failures arrive
    // through StateFailure, not the Failure type of the other calls.
    ApiTransport::sendPoll<CarStatePackage>(context,
        { method.value_or(QString()), Verb::Get, Path::Base, present({ { "userId", userId }, { "imei", imei } }) },
        std::move(success), std::move(failure));
}

void ApiRequest::doSendElecOrder(QObject* context, const Text& userId, const Text& imei, const Text& order,
    const Text& param, Success<CmdDataPackage> success, Failure failure)
{
    // The order travels as "code". Since param is last, an order without one sends the other three
    // keys intact, whereas an absent order also drops param.
    ApiTransport::send(context,
        call("sendCmd", Verb::Post, Path::Base,
            untilAbsent({ { "userId", userId }, { "imei", imei }, { "code", order }, { "param", param } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doSendCarOrder(QObject* context, const Text& userId, const Text& imei, const Text& order,
    const Text& val, Success<BasePackage> success, Failure failure)
{
    // Here the order travels as "type" and its value as "val", not as "code" and "param". Gaps are
    // skipped singly, so val is sent even when order is absent.
    ApiTransport::send(context,
        call("sendDictate", Verb::Get, Path::Base,
            present({ { "userId", userId }, { "imei", imei }, { "type", order }, { "val", val } })),
        std::move(success), std::move(failure));
}

void ApiRequest::dosetCarModel(QObject* context, const Text& userId, const Text& imei, const Text& val,
    Success<StringPackage> success, Failure failure)
{
    // The model value uses the key "val", as in doSendCarOrder(), but goes out as a post.
    ApiTransport::send(context,
        call(
            "setCarModel", Verb::Post, Path::Base, present({ { "userId", userId }, { "imei", imei }, { "val", val } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doSendCarOrderWithTemp(QObject* context, const Text& userId, const Text& imei, const Text& order,
    const Text& val, const Text& temp, Success<CmdDataPackage> success, Failure failure)
{
    // Uses the same server method as doSendElecOrder() with temp added at the end. The value
    // travels as "param", and temp depends on it: with order "1", val absent and temp "20", only
    // userId, imei and code are sent.
    ApiTransport::send(context,
        call("sendCmd", Verb::Post, Path::Base,
            untilAbsent(
                { { "userId", userId }, { "imei", imei }, { "code", order }, { "param", val }, { "temp", temp } })),
        std::move(success), std::move(failure));
}

void ApiRequest::dogetCommanList(
    QObject* context, const Text& userId, const Text& imei, Success<CommanListDataPackage> success, Failure failure)
{
    // The language is always present, even if empty, because a plain string converts to a value
    // that is set.
    ApiTransport::send(context,
        call("getCommanList", Verb::Post, Path::Base,
            present({ { "userId", userId }, { "imei", imei }, { "language", commandListLanguage() } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doGetConfigure(QObject* context, const Text& userId, Success<SetPackage> success, Failure failure)
{
    ApiTransport::send(context, call("getConfigure", Verb::Get, Path::Base, present({ { "userId", userId } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doEditConfigure(QObject* context, const Text& userId, const Text& messageId, const Text& message,
    const Text& dayall, const Text& sound, const Text& shock, const Text& startTime, const Text& endTime,
    Success<StringPackage> success, Failure failure)
{
    // messageId is sent under the key "id". Settings passed as absent are left out, so a caller
    // can name just the ones it changes.
    ApiTransport::send(context,
        call("editConfigure", Verb::Get, Path::Base,
            present({ { "userId", userId }, { "id", messageId }, { "message", message }, { "dayall", dayall },
                { "sound", sound }, { "shock", shock }, { "startTime", startTime }, { "endTime", endTime } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doEditSafe(QObject* context, const Text& userId, const Text& messageId, const Text& trunk,
    const Text& fortified, Success<StringPackage> success, Failure failure)
{
    // Shares the "editConfigure" method with doEditConfigure() but sends trunk and fortified in
    // place of the message settings. A change to that method's verb or path has to be made in
    // both.
    ApiTransport::send(context,
        call("editConfigure", Verb::Get, Path::Base,
            present({ { "userId", userId }, { "id", messageId }, { "trunk", trunk }, { "fortified", fortified } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doGetOneLevelType(
    QObject* context, const Text& userId, const Text& imei, Success<AlarmFirstTypePackage> success, Failure failure)
{
    // First of two steps: an alarm type is then passed to doGetSecondLevelType() to get the types
    // below it.
    ApiTransport::send(context,
        call("getOneLevelType", Verb::Get, Path::Base, present({ { "userId", userId }, { "imei", imei } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doGetSecondLevelType(QObject* context, const Text& userId, const Text& imei, const Text& alarmType,
    Success<AlarmSecondTypePackage> success, Failure failure)
{
    // Nothing checks that alarmType is set; without it the request names just the user and the
    // car.
    ApiTransport::send(context,
        call("getChild", Verb::Get, Path::Base,
            present({ { "userId", userId }, { "imei", imei }, { "alarmType", alarmType } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doAlertgetSetting(QObject* context, const Text& userId, const Text& imei, const Text& type,
    const Text& val, Success<BasePackage> success, Failure failure)
{
    // Takes the same four keys as doSendCarOrder(), but under a method name of its own.
    ApiTransport::send(context,
        call("alertgetSetting", Verb::Get, Path::Base,
            present({ { "userId", userId }, { "imei", imei }, { "type", type }, { "val", val } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doGetAlertInfoUserId(QObject* context, const Text& userId, const Text& imei, const Text& pageNo,
    const Text& pageSize, const Text& type, Success<AlarmPackage> success, Failure failure)
{
    // The page number and size are texts passed on as they are, with no range check or default, so
    // the caller does the counting. An absent type is simply left out.
    ApiTransport::send(context,
        call("getAlertInfo", Verb::Get, Path::Base,
            present({ { "userId", userId }, { "imei", imei }, { "pageNo", pageNo }, { "pageSize", pageSize },
                { "type", type } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doGetMsgUnReadCount(
    QObject* context, const Text& userId, Success<StringPackage> success, Failure failure)
{
    // The count comes back in a StringPackage, so the caller has to turn the text into a number.
    ApiTransport::send(context, call("getMsgUnReadCount", Verb::Get, Path::Base, present({ { "userId", userId } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doGetMessageInfo(QObject* context, const Text& imei, const Text& userId, const Text& pageNo,
    const Text& pageSize, Success<MessagePackage> success, Failure failure)
{
    // imei comes before userId in this signature, the reverse of most calls here. Both are the
    // same type, so the compiler does not catch a swap.
    ApiTransport::send(context,
        call("getMessageInfo", Verb::Get, Path::Base,
            present({ { "imei", imei }, { "userId", userId }, { "pageNo", pageNo }, { "pageSize", pageSize } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doSaveGeoZone(QObject* context, const Text& userId, const Text& imei, const Text& radius,
    const Text& geom, Success<BasePackage> success, Failure failure)
{
    // The map type and zone type are fixed, so the coordinates in geom must be those of the Baidu
    // map. The signature takes radius before geom, both as text, and saveFence() relies on that
    // order.
    ApiTransport::send(context,
        call("geozoneSave", Verb::Get, Path::Base,
            present({ { "userId", userId }, { "imei", imei }, { "geom", geom }, { "radius", radius },
                { "mapType", QStringLiteral("baidu") }, { "type", QStringLiteral("obd") } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doGeoZoneInfo(
    QObject* context, const Text& userId, const Text& imei, Success<FencePackage> success, Failure failure)
{
    // Reads the fence by the same user and car that doSaveGeoZone() stores it under.
    ApiTransport::send(context,
        call("getGeozoneInfo", Verb::Get, Path::Base, present({ { "userId", userId }, { "imei", imei } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doEnabledGeozone(
    QObject* context, const Text& imei, const Text& enable, Success<StringPackage> success, Failure failure)
{
    // No user id is sent: the fence is switched by car alone, with enable passed on as the caller
    // wrote it.
    ApiTransport::send(context,
        call("enabledGeozone", Verb::Get, Path::Base, present({ { "enable", enable }, { "imei", imei } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doGetGeozoneAlarmStatus(
    QObject* context, const Text& imei, Success<StringPackage> success, Failure failure)
{
    ApiTransport::send(context, call("getGeozoneAlarmStatus", Verb::Get, Path::Base, present({ { "imei", imei } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doGetCarBrand(
    QObject* context, const Text& type, const Text&, Success<CarBrandPackage> success, Failure failure)
{
    // The second text is accepted but ignored, which keeps the signature in line with the series
    // and models calls. No parent id is sent for brands.
    ApiTransport::send(context, call("getCarBrand", Verb::Get, Path::Base, present({ { "type", type } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doGetCarSeries(
    QObject* context, const Text& type, const Text& fid, Success<CarSeriesPackage> success, Failure failure)
{
    // Asks the same server method as doGetCarBrand(), adding fid to name the parent entry.
    ApiTransport::send(context,
        call("getCarBrand", Verb::Get, Path::Base, present({ { "type", type }, { "fid", fid } })), std::move(success),
        std::move(failure));
}

void ApiRequest::doGetCarModels(
    QObject* context, const Text& type, const Text& fid, Success<CarModelsPackage> success, Failure failure)
{
    // For equal type and fid this request is identical to that of doGetCarSeries(). Only the reply
    // type differs, so type must be the one that matches the expected package.
    ApiTransport::send(context,
        call("getCarBrand", Verb::Get, Path::Base, present({ { "type", type }, { "fid", fid } })), std::move(success),
        std::move(failure));
}

void ApiRequest::doGetLocationUserId(
    QObject* context, const Text& userId, const Text& imei, Success<CarLocationPackage> success, Failure failure)
{
    // Sends the user and the car; the reply is a CarLocationPackage, not the state package that
    // doGetCarState() polls for.
    ApiTransport::send(context,
        call("getLocation", Verb::Get, Path::Base, present({ { "userId", userId }, { "imei", imei } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doGetSegmentPage(QObject* context, const Text& imei, const Text& pageNo, const Text& pageSize,
    Success<SegmentByTimeDataPackage> success, Failure failure)
{
    // Selects trips by page, while doGetSegmentByDay() selects them by time. Both give the same
    // reply type, so one handler can serve either.
    ApiTransport::send(context,
        call("segmentPage", Verb::Get, Path::Base,
            present({ { "pageNo", pageNo }, { "pageSize", pageSize }, { "imei", imei } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doGetSegmentByDay(QObject* context, const Text& imei, const Text& startTime, const Text& endTime,
    Success<SegmentByTimeDataPackage> success, Failure failure)
{
    // Despite the name, nothing here limits the span to one day: the range is whatever start and
    // end the caller formats.
    ApiTransport::send(context,
        call("segmentByTime", Verb::Get, Path::Base,
            present({ { "startTime", startTime }, { "endTime", endTime }, { "imei", imei } })),
        std::move(success), std::move(failure));
}

void ApiRequest::doTrackByTime(QObject* context, const Text& imei, const Text& startTime, const Text& endTime,
    Success<TrackByTimePackage> success, Failure failure)
{
    // Takes the same three keys as doGetSegmentByDay(), so a trip's start and end can be reused
    // here as long as they keep the text format the server expects.
    ApiTransport::send(context,
        call("trackByTime", Verb::Get, Path::Base,
            present({ { "startTime", startTime }, { "endTime", endTime }, { "imei", imei } })),
        std::move(success), std::move(failure));
}
