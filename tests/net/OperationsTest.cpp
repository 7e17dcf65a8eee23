// What the server receives for every operation: method, verb, path and the exact parameters.

#include "net/ApiTransport.h"
#include "platform/DeviceEnv.h"

#include "NetTestSupport.h"

namespace {

using Params = QMap<QString, QString>;
using Call = std::function<void(const ApiRequest::Failure&)>;
constexpr auto none = std::nullopt;

// Package appears in no argument, so each use has to name it. The callback captures nothing, so a
// reply that arrives after its row is done touches no dead local.
template <typename Package> ApiRequest::Success<Package> ignore()
{
    return [](const Package&) {};
}

// One client call and the request it has to produce. name only labels a failure, so several rows
// can share a server method, as the three setCarEdit rows do.
struct Row
{
    const char* name;
    // Takes just the failure callback: each lambda binds its own arguments and its own reply type,
    // which lets calls with different Success types stand in one list.
    Call call;
    const char* verb;
    const char* path;
    Params params; // besides "ver"
};

// Completes the expected map, which is later compared as a whole. With registerValid and phone=p1
// it gives method=registerValid, phone=p1 and ver=1. A QMap sorts by key, so the order in which a
// row lists its parameters has no effect.
Params with(const char* method, Params params)
{
    params.insert(QStringLiteral("ver"), QStringLiteral("1"));
    params.insert(QStringLiteral("method"), QLatin1String(method));
    return params;
}

// Many argument values carry their position, so swapped arguments show up: doSaveGeoZone gets r3
// before g4, and its row wants radius r3 and geom g4. The login and getCommanList rows also depend
// on the device's language, and login on its UTC offset, so the test has to set both before it
// runs the calls.
QList<Row> rows()
{
    using A = ApiRequest;
    // A row passing none does not always lose just that parameter. Besides method and ver,
    // setCarEdit without car model drops carModels alone, but without plate it expects userId
    // only; sendCmd with temp but no param expects neither param nor temp. Likewise doGetCarBrand
    // is given f2 and its row expects no fid, while the series and models rows do expect it.
    return {
        { "login", [](auto f) { A::doLogin(qApp, "13800138000", "pw", ignore<LoginPackage>(), f); }, "POST", "/api/reg",
            with("login",
                { { "account", "13800138000" }, { "password", "pw" }, { "tiemZones", "77" }, { "language", "zh" } }) },
        { "registerValid", [](auto f) { A::doVerifyCode(qApp, "p1", ignore<StringPackage>(), f); }, "GET", "/api/reg",
            with("registerValid", { { "phone", "p1" } }) },
        { "forgetValid", [](auto f) { A::doSendForgetValidCode(qApp, "p1", ignore<StringPackage>(), f); }, "GET", "/api/reg",
            with("forgetValid", { { "phone", "p1" } }) },
        { "registerReview", [](auto f) { A::doCheckVerifyCode(qApp, "p1", "v2", ignore<StringPackage>(), f); }, "GET",
            "/api/reg", with("registerReview", { { "phone", "p1" }, { "validCode", "v2" } }) },
        { "registerPhone", [](auto f) { A::doSetPassword(qApp, "p1", "w2", ignore<BasePackage>(), f); }, "GET", "/api/reg",
            with("registerPhone", { { "phone", "p1" }, { "password", "w2" } }) },
        { "resetPassword", [](auto f) { A::doResetPassword(qApp, "p1", "w2", "v3", ignore<BasePackage>(), f); }, "GET",
            "/api/reg", with("resetPassword", { { "phone", "p1" }, { "password", "w2" }, { "validCode", "v3" } }) },
        { "editUser", [](auto f) { A::doSetUserInfo(qApp, "n1", "a2", "e3", ignore<BasePackage>(), f); }, "POST", "/api",
            with("editUser", { { "name", "n1" }, { "address", "a2" }, { "email", "e3" } }) },
        { "validateDevice", [](auto f) { A::doValidateDevice(qApp, "u1", "i2", ignore<validPackage>(), f); }, "GET", "/api",
            with("validateDevice", { { "userId", "u1" }, { "imei", "i2" } }) },
        { "addDeviceToUser",
            [](auto f) { A::doAddDeviceToUser(qApp, "u1", "m2", "p3", "i4", "d5", ignore<BasePackage>(), f); }, "POST",
            "/api",
            with("addDeviceToUser",
                { { "userId", "u1" }, { "carModels", "m2" }, { "plateNum", "p3" }, { "imei", "i4" },
                    { "deviceName", "d5" } }) },
        { "addDeviceToUser without car model",
            [](auto f) { A::doAddDeviceToUser(qApp, "u1", none, "p3", "i4", "d5", ignore<BasePackage>(), f); }, "POST",
            "/api",
            with("addDeviceToUser",
                { { "userId", "u1" }, { "plateNum", "p3" }, { "imei", "i4" }, { "deviceName", "d5" } }) },
        { "getCarList", [](auto f) { A::doGetCarList(qApp, "u1", ignore<CarPackage>(), f); }, "POST", "/api",
            with("getCarList", { { "userId", "u1" } }) },
        { "setCarEdit", [](auto f) { A::doEditCarInfo(qApp, "u1", "m2", "p3", "d4", "i5", ignore<BasePackage>(), f); },
            "POST", "/api",
            with("setCarEdit",
                { { "userId", "u1" }, { "carModels", "m2" }, { "plateNum", "p3" }, { "deviceName", "d4" },
                    { "imei", "i5" } }) },
        { "setCarEdit without plate",
            [](auto f) { A::doEditCarInfo(qApp, "u1", "m2", none, "d4", "i5", ignore<BasePackage>(), f); }, "POST", "/api",
            with("setCarEdit", { { "userId", "u1" } }) },
        { "setCarEdit without car model",
            [](auto f) { A::doEditCarInfo(qApp, "u1", none, "p3", "d4", "i5", ignore<BasePackage>(), f); }, "POST", "/api",
            with(
                "setCarEdit", { { "userId", "u1" }, { "plateNum", "p3" }, { "deviceName", "d4" }, { "imei", "i5" } }) },
        { "deleteCar", [](auto f) { A::doDeleteCar(qApp, "u1", "i2", ignore<BasePackage>(), f); }, "GET", "/api",
            with("deleteCar", { { "userId", "u1" }, { "imei", "i2" } }) },
        { "getDeviceDetail", [](auto f) { A::doGetDeviceDetail(qApp, "u1", "i2", ignore<CarDetailPackage>(), f); }, "GET",
            "/api", with("getDeviceDetail", { { "userId", "u1" }, { "imei", "i2" } }) },
        { "getCarDeviceState",
            [](auto f) {
                // doGetCarState takes the server method as an argument and reports failure with a
                // second argument, a pointer to a reply. The wrapper drops that pointer so that
                // the row's plain failure callback fits; f is captured by value because the
                // callback may run after this lambda has returned.
                A::doGetCarState(qApp, "u1", "i2", "getCarDeviceState", ignore<CarStatePackage>(),
                    [f](const ApiFailure& failure, const CarStatePackage*) { f(failure); });
            },
            "GET", "/api", with("getCarDeviceState", { { "userId", "u1" }, { "imei", "i2" } }) },
        { "getHeartbeat",
            [](auto f) {
                A::doGetCarState(qApp, "u1", "i2", "getHeartbeat", ignore<CarStatePackage>(),
                    [f](const ApiFailure& failure, const CarStatePackage*) { f(failure); });
            },
            "GET", "/api", with("getHeartbeat", { { "userId", "u1" }, { "imei", "i2" } }) },
        { "sendCmd", [](auto f) { A::doSendElecOrder(qApp, "u1", "i2", "c3", "p4", ignore<CmdDataPackage>(), f); }, "POST",
            "/api", with("sendCmd", { { "userId", "u1" }, { "imei", "i2" }, { "code", "c3" }, { "param", "p4" } }) },
        { "sendCmd without param",
            [](auto f) { A::doSendElecOrder(qApp, "u1", "i2", "c3", none, ignore<CmdDataPackage>(), f); }, "POST", "/api",
            with("sendCmd", { { "userId", "u1" }, { "imei", "i2" }, { "code", "c3" } }) },
        { "sendDictate", [](auto f) { A::doSendCarOrder(qApp, "u1", "i2", "t3", "v4", ignore<BasePackage>(), f); }, "GET",
            "/api", with("sendDictate", { { "userId", "u1" }, { "imei", "i2" }, { "type", "t3" }, { "val", "v4" } }) },
        { "setCarModel", [](auto f) { A::dosetCarModel(qApp, "u1", "i2", "v3", ignore<StringPackage>(), f); }, "POST", "/api",
            with("setCarModel", { { "userId", "u1" }, { "imei", "i2" }, { "val", "v3" } }) },
        { "sendCmd with temp",
            [](auto f) { A::doSendCarOrderWithTemp(qApp, "u1", "i2", "c3", "p4", "t5", ignore<CmdDataPackage>(), f); },
            "POST", "/api",
            with("sendCmd",
                { { "userId", "u1" }, { "imei", "i2" }, { "code", "c3" }, { "param", "p4" }, { "temp", "t5" } }) },
        { "sendCmd with temp but no param",
            [](auto f) { A::doSendCarOrderWithTemp(qApp, "u1", "i2", "c3", none, "t5", ignore<CmdDataPackage>(), f); },
            "POST", "/api", with("sendCmd", { { "userId", "u1" }, { "imei", "i2" }, { "code", "c3" } }) },
        { "getCommanList", [](auto f) { A::dogetCommanList(qApp, "u1", "i2", ignore<CommanListDataPackage>(), f); }, "POST",
            "/api", with("getCommanList", { { "userId", "u1" }, { "imei", "i2" }, { "language", "zh" } }) },
        { "getConfigure", [](auto f) { A::doGetConfigure(qApp, "u1", ignore<SetPackage>(), f); }, "GET", "/api",
            with("getConfigure", { { "userId", "u1" } }) },
        { "editConfigure",
            [](auto f) {
                // doEditSafe in the next row uses the same server method. The two are told apart
                // by their parameters alone: this row expects no trunk or fortified, the next one
                // no message, dayall, sound, shock or times.
                A::doEditConfigure(qApp, "u1", "id2", "m3", "d4", "s5", "k6", "st7", "en8", ignore<StringPackage>(), f);
            },
            "GET", "/api",
            with("editConfigure",
                { { "userId", "u1" }, { "id", "id2" }, { "message", "m3" }, { "dayall", "d4" }, { "sound", "s5" },
                    { "shock", "k6" }, { "startTime", "st7" }, { "endTime", "en8" } }) },
        { "editConfigure (safety)", [](auto f) { A::doEditSafe(qApp, "u1", "id2", "t3", "f4", ignore<StringPackage>(), f); },
            "GET", "/api",
            with("editConfigure", { { "userId", "u1" }, { "id", "id2" }, { "trunk", "t3" }, { "fortified", "f4" } }) },
        { "getOneLevelType", [](auto f) { A::doGetOneLevelType(qApp, "u1", "i2", ignore<AlarmFirstTypePackage>(), f); },
            "GET", "/api", with("getOneLevelType", { { "userId", "u1" }, { "imei", "i2" } }) },
        { "getChild", [](auto f) { A::doGetSecondLevelType(qApp, "u1", "i2", "a3", ignore<AlarmSecondTypePackage>(), f); },
            "GET", "/api", with("getChild", { { "userId", "u1" }, { "imei", "i2" }, { "alarmType", "a3" } }) },
        { "alertgetSetting", [](auto f) { A::doAlertgetSetting(qApp, "u1", "i2", "t3", "v4", ignore<BasePackage>(), f); },
            "GET", "/api",
            with("alertgetSetting", { { "userId", "u1" }, { "imei", "i2" }, { "type", "t3" }, { "val", "v4" } }) },
        { "geozoneSave", [](auto f) { A::doSaveGeoZone(qApp, "u1", "i2", "r3", "g4", ignore<BasePackage>(), f); }, "GET",
            "/api",
            with("geozoneSave",
                { { "userId", "u1" }, { "imei", "i2" }, { "geom", "g4" }, { "radius", "r3" }, { "mapType", "baidu" },
                    { "type", "obd" } }) },
        { "getGeozoneInfo", [](auto f) { A::doGeoZoneInfo(qApp, "u1", "i2", ignore<FencePackage>(), f); }, "GET", "/api",
            with("getGeozoneInfo", { { "userId", "u1" }, { "imei", "i2" } }) },
        { "getCarBrand (brands)", [](auto f) { A::doGetCarBrand(qApp, "1", "f2", ignore<CarBrandPackage>(), f); }, "GET",
            "/api", with("getCarBrand", { { "type", "1" } }) },
        { "getCarBrand (series)", [](auto f) { A::doGetCarSeries(qApp, "2", "f2", ignore<CarSeriesPackage>(), f); }, "GET",
            "/api", with("getCarBrand", { { "type", "2" }, { "fid", "f2" } }) },
        { "getCarBrand (models)", [](auto f) { A::doGetCarModels(qApp, "3", "f2", ignore<CarModelsPackage>(), f); }, "GET",
            "/api", with("getCarBrand", { { "type", "3" }, { "fid", "f2" } }) },
        { "getAlertInfo", [](auto f) { A::doGetAlertInfoUserId(qApp, "u1", "", "1", "10", "", ignore<AlarmPackage>(), f); },
            "GET", "/api",
            with("getAlertInfo",
                { { "userId", "u1" }, { "imei", "" }, { "pageNo", "1" }, { "pageSize", "10" }, { "type", "" } }) },
        { "getLocation", [](auto f) { A::doGetLocationUserId(qApp, "u1", "i2", ignore<CarLocationPackage>(), f); }, "GET",
            "/api", with("getLocation", { { "userId", "u1" }, { "imei", "i2" } }) },
        { "enabledGeozone", [](auto f) { A::doEnabledGeozone(qApp, "i1", "1", ignore<StringPackage>(), f); }, "GET", "/api",
            with("enabledGeozone", { { "enable", "1" }, { "imei", "i1" } }) },
        { "getGeozoneAlarmStatus", [](auto f) { A::doGetGeozoneAlarmStatus(qApp, "i1", ignore<StringPackage>(), f); }, "GET",
            "/api", with("getGeozoneAlarmStatus", { { "imei", "i1" } }) },
        { "getMsgUnReadCount", [](auto f) { A::doGetMsgUnReadCount(qApp, "u1", ignore<StringPackage>(), f); }, "GET", "/api",
            with("getMsgUnReadCount", { { "userId", "u1" } }) },
        { "getMessageInfo", [](auto f) { A::doGetMessageInfo(qApp, "i1", "u2", "3", "10", ignore<MessagePackage>(), f); },
            "GET", "/api",
            with("getMessageInfo", { { "imei", "i1" }, { "userId", "u2" }, { "pageNo", "3" }, { "pageSize", "10" } }) },
        { "segmentPage", [](auto f) { A::doGetSegmentPage(qApp, "i1", "2", "10", ignore<SegmentByTimeDataPackage>(), f); },
            "GET", "/api", with("segmentPage", { { "pageNo", "2" }, { "pageSize", "10" }, { "imei", "i1" } }) },
        { "segmentByTime",
            [](auto f) { A::doGetSegmentByDay(qApp, "i1", "s2", "e3", ignore<SegmentByTimeDataPackage>(), f); }, "GET",
            "/api", with("segmentByTime", { { "startTime", "s2" }, { "endTime", "e3" }, { "imei", "i1" } }) },
        { "trackByTime", [](auto f) { A::doTrackByTime(qApp, "i1", "s2", "e3", ignore<TrackByTimePackage>(), f); }, "GET",
            "/api", with("trackByTime", { { "startTime", "s2" }, { "endTime", "e3" }, { "imei", "i1" } }) },
    };
}

} // namespace

// Sends the rows one after another and compares what the server recorded. Replies are not looked
// at, so a row can pass even if the server answers its made-up ids with an error.
TEST(Operations, ServerReceivesMethodVerbPathAndParameters)
{
    TrackServer* server = startTrackServer();
    // DeviceEnv is one shared object, so values set by another test could still be there. This
    // language gives zh in the login and getCommanList rows.
    DeviceEnv::sharedInstance()->setPreferredLanguages({ QStringLiteral("zh-Hans") });
    // 28800 seconds, UTC+8: the offset for which the login row expects tiemZones 77.
    DeviceEnv::sharedInstance()->setUtcOffsetSeconds(8 * 3600);
    ApiTransport::setSessionCookie(server->loginSession().toLatin1());

    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        // Has to be read before the call. Read afterwards, it could already include the new
        // request, and nextRequest would then wait for one more that never comes.
        const qsizetype before = server->requests().size();
        row.call([](const ApiFailure&) {});
        // Waiting here keeps requests and rows in step: the next row starts only after this one's
        // request is recorded or the wait has timed out.
        const TrackServer::RecordedRequest request = nextRequest(server, before);
        EXPECT_EQ(request.verb, QLatin1String(row.verb));
        EXPECT_EQ(request.path, QLatin1String(row.path));
        // Map equality catches a missing, an additional and a changed parameter alike.
        EXPECT_EQ(request.params, row.params);
        const QByteArray contentType = request.verb == QLatin1String("POST") ? "application/x-www-form-urlencoded" : "";
        EXPECT_EQ(request.contentType, contentType);
    }
}

// Checks values derived from device settings. Both calls of a case see the same languages but are
// expected to send different texts: login zh or en, getCommanList zh or the first language's tag
// unchanged.
TEST(Operations, LoginSendsTimeZoneIndexAndLanguage)
{
    TrackServer* server = startTrackServer();
    struct Case
    {
        QStringList languages;
        std::optional<int> offsetSeconds;
        // An index sent as text, not an offset, and it does not follow the offsets' order: 50400
        // seconds gives 1, 0 gives 34 and 28800 gives 77.
        const char* timeZone;
        const char* loginLanguage;
        const char* commandLanguage;
    };
    // The first language decides: en-US ahead of zh-Hans gives en and en-US. Login wants zh for
    // zh-Hans, while zh-Hans-CN gives en there and zh for getCommanList. zh-Hant-TW does not count
    // as zh for either: login sends en and getCommanList the tag itself. The second and last
    // offsets, 20700 and -16200 seconds, are UTC+5:45 and UTC-4:30, so offsets that are not whole
    // hours are covered on both sides of UTC.
    const Case cases[] = {
        { { "zh-Hans" }, 8 * 3600, "77", "zh", "zh" },
        { { "zh-Hans-CN", "en-US" }, 5 * 3600 + 45 * 60, "70", "en", "zh" },
        { { "en-US", "zh-Hans" }, 0, "34", "en", "en-US" },
        { { "zh-Hant-TW" }, 14 * 3600, "1", "en", "zh-Hant-TW" },
        { { "fr" }, -(4 * 3600 + 30 * 60), "17", "en", "fr" },
    };
    ApiTransport::setSessionCookie(server->loginSession().toLatin1());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languages.join(',').toStdString());
        DeviceEnv::sharedInstance()->setPreferredLanguages(c.languages);
        DeviceEnv::sharedInstance()->setUtcOffsetSeconds(c.offsetSeconds);
        qsizetype before = server->requests().size();
        ApiRequest::doLogin(qApp, "13800138000", "123456", ignore<LoginPackage>(), [](const ApiFailure&) {});
        TrackServer::RecordedRequest login = nextRequest(server, before);
        // value() returns an empty string for an absent key, so a parameter that was not sent
        // fails here too. The key has to be spelled as it is on the wire.
        EXPECT_EQ(login.params.value("tiemZones"), QLatin1String(c.timeZone));
        EXPECT_EQ(login.params.value("language"), QLatin1String(c.loginLanguage));

        // Counted afresh, because login has been recorded. With 4 requests before login, it became
        // element 4 and the size 5; keeping 4 would make nextRequest return the login again at
        // once.
        before = server->requests().size();
        ApiRequest::dogetCommanList(qApp, "u1", "i2", ignore<CommanListDataPackage>(), [](const ApiFailure&) {});
        EXPECT_EQ(nextRequest(server, before).params.value("language"), QLatin1String(c.commandLanguage));
    }
}

// Follows replies through to the mapped packages, which the two tests above leave out: a login,
// then a call that uses the id it delivered.
TEST(Operations, DemoLoginDeliversTheUser)
{
    startTrackServer();
    CallOutcome outcome;
    std::optional<LoginPackage> reply;
    ApiRequest::doLogin(qApp, "13800138000", "123456", recordSuccess(outcome, &reply), recordFailure(outcome));
    ASSERT_TRUE(waitUntil([&] { return outcome.ended(); }));
    ASSERT_TRUE(outcome.succeeded) << outcome.code;
    // Two steps before the account can be read: success has filled reply, and data inside it may
    // still be absent. ASSERT leaves the test, where EXPECT would go on to the dereference.
    ASSERT_TRUE(reply->data);
    EXPECT_EQ(reply->data->account, "13800138000");
    EXPECT_FALSE(reply->data->id.isEmpty());

    // A fresh outcome is needed: nothing resets the flags, so ended() of the first would already
    // be true and the wait would return before the list arrived.
    CallOutcome cars;
    std::optional<CarPackage> list;
    ApiRequest::doGetCarList(qApp, reply->data->id, recordSuccess(cars, &list), recordFailure(cars));
    ASSERT_TRUE(waitUntil([&] { return cars.ended(); }));
    ASSERT_TRUE(cars.succeeded) << cars.code;
    EXPECT_FALSE(list->data.isEmpty());
}
