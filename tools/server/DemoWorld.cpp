/*
 * Fills a demo world with an account, vehicles, two weeks of trips, alerts and messages, all dated
 * back from the moment given to the constructor. Seeding runs in a fixed order, because alerts and
 * messages copy names and positions from vehicles that must already be there. Afterwards the
 * lookups hand out pointers to the world's own accounts and vehicles, so a change made through
 * them is a change to the world. Vehicles without an owner wait in the same list as the owned
 * ones.
 */
#include "DemoWorld.h"

#include "TripGenerator.h"

using namespace Qt::StringLiterals;

namespace {

const QString timeFormat = u"yyyy-MM-dd HH:mm:ss"_s;

const DemoPlace carHome { u"广东省深圳市福田区福华路"_s, 22.5410, 114.0620 };
const DemoPlace carWork { u"广东省深圳市南山区科技园科苑路"_s, 22.5405, 113.9531 };
const DemoPlace otherHome { u"广东省深圳市福田区上步中路"_s, 22.5480, 114.0800 };
const DemoPlace otherWork { u"广东省深圳市福田区华强北路"_s, 22.5446, 114.0855 };
const QList<DemoPlace> outings {
    { u"广东省深圳市罗湖区东门中路"_s, 22.5466, 114.1170 },
    { u"广东省深圳市龙华区深圳北站"_s, 22.6095, 114.0296 },
    { u"广东省深圳市南山区蛇口工业区"_s, 22.4848, 113.9155 },
    { u"广东省深圳市宝安区宝安中心区"_s, 22.5550, 113.8838 },
};

// The fence keeps its numbers as text with six decimals, so a radius of 500 becomes "500.000000".
DemoFence fenceAround(const DemoPlace& place, double radius)
{
    return DemoFence { QString::asprintf("%f", place.lat), QString::asprintf("%f", place.lng),
        QString::asprintf("%f", radius) };
}

QJsonObject carState(const QDateTime& now)
{
    // isOnline reads "onlineStatus", so a vehicle seeded with this state can take commands at
    // once.
    QJsonObject state { { u"burglar"_s, u"1"_s }, { u"defense"_s, u"1"_s }, { u"onlineStatus"_s, u"1"_s },
        { u"time"_s, now.toString(timeFormat) } };
    for (const char* closed : { "engine", "findcar", "leftfd", "leftfw", "leftrd", "leftrw", "rightfd", "rightfw",
             "rightrd", "rightrw", "trunk", "relay", "accStatus", "autodefence" })
        state.insert(QLatin1String(closed), u"0"_s);
    return state;
}

QJsonObject otherState(const QDateTime& now)
{
    return { { u"onlineStatus"_s, u"1"_s }, { u"fortifyStatus"_s, u"0"_s }, { u"oilEleStatus"_s, u"0"_s },
        { u"accStatus"_s, u"0"_s }, { u"autodefence"_s, u"0"_s }, { u"time"_s, now.toString(timeFormat) } };
}

// id is the number of the settings row itself, not the user's id, under which the row is stored.
QJsonObject defaultSettings(const QString& id)
{
    return { { u"id"_s, id }, { u"shock"_s, u"1"_s }, { u"sound"_s, u"1"_s }, { u"startTime"_s, u"08:00"_s },
        { u"endTime"_s, u"22:00"_s }, { u"message"_s, u"1"_s }, { u"dayall"_s, u"0"_s }, { u"trunk"_s, u"1"_s },
        { u"fortified"_s, u"1"_s } };
}

// Describes a vehicle at rest, with ignition and speed at "0". Six decimals keep the place to
// about a tenth of a metre.
QJsonObject positionAt(const DemoPlace& place, const QString& time)
{
    return { { u"acc"_s, u"0"_s }, { u"addres"_s, place.address }, { u"lat"_s, QString::number(place.lat, 'f', 6) },
        { u"lng"_s, QString::number(place.lng, 'f', 6) }, { u"time"_s, time }, { u"direction"_s, u"0"_s },
        { u"gpsSpeed"_s, u"0"_s } };
}

// Leaves the owner and the state empty. Until the caller sets a state the vehicle counts as
// offline, and without an owner no user finds it through ownedVehicle.
DemoVehicle device(const QString& imei, const QString& vehicleIcon, const QString& type, const QString& simPhone)
{
    DemoVehicle vehicle;
    vehicle.imei = imei;
    vehicle.vehicleIcon = vehicleIcon;
    vehicle.type = type;
    vehicle.simPhone = simPhone;
    vehicle.createTime = u"2024-01-15 10:20:00"_s;
    vehicle.expireTime = u"2029-01-15 10:20:00"_s;
    // Devices wait at the dealer until someone adds them.
    vehicle.position = positionAt(carWork, vehicle.createTime);
    return vehicle;
}

QJsonObject positionAtEndOf(const DemoVehicle& vehicle)
{
    // Trips run newest first and the track oldest first, so first() and last() speak of the same
    // arrival. Neither list may be empty here.
    const QJsonObject last = vehicle.track.last();
    return { { u"acc"_s, u"0"_s }, { u"addres"_s, vehicle.trips.first().value(u"endAddr"_s) },
        { u"lat"_s, last.value(u"lat"_s) }, { u"lng"_s, last.value(u"lng"_s) }, { u"time"_s, last.value(u"gpsTime"_s) },
        { u"direction"_s, last.value(u"direction"_s) }, { u"gpsSpeed"_s, u"0"_s } };
}

struct AlertKind
{
    QString imei;
    QString alarmType;
    QString status;
    QString statusName;
    QString typeName;
};

} // namespace

DemoWorld::DemoWorld(const QDateTime& now)
    : m_now(now)
{
    // Vehicles have to come before alerts and messages, which look them up and use the result
    // without a null check.
    seedAccounts();
    seedVehicles();
    seedAlerts();
    seedMessages();
}

void DemoWorld::seedAccounts()
{
    // demoAccount fills both the account and the phone, and accountByLogin accepts either.
    m_accounts.append({ demoUserId, demoAccount, demoAccount, demoPassword, u"Demo"_s, u"demo@example.com"_s,
        u"广东省深圳市福田区"_s });
    m_settings.insert(demoUserId, defaultSettings(u"21"_s));
}

void DemoWorld::seedVehicles()
{
    DemoVehicle car = device(carImei, u"car"_s, u"obd"_s, u"14812345604"_s);
    car.ownerId = demoUserId;
    car.plateNum = u"粤B12345"_s;
    car.deviceName = u"我的凯美瑞"_s;
    // In the catalog these ids stand for "丰田 凯美瑞 2024款 标准版", which fits the device name above.
    car.carModels = u"6,601,6011"_s;
    car.state = carState(m_now);
    // The car's work place is about 11 km away, so an ordinary commute leaves this fence.
    car.fence = fenceAround(carHome, 500);
    car.fenceAlarm = true;
    seedTrips(car, QList<DemoPlace> { carHome, carWork } + outings, 38, 604);

    DemoVehicle other = device(otherImei, u"mtc"_s, u"gps"_s, u"14812345605"_s);
    other.ownerId = demoUserId;
    other.plateNum = u"深圳B08866"_s;
    other.deviceName = u"电动车"_s;
    other.state = otherState(m_now);
    seedTrips(other, { otherHome, otherWork, outings.first() }, 18, 605);

    m_vehicles = { car, other };

    // The spare vehicles get no owner and no trips, so they keep the position that device() gave
    // them.
    DemoVehicle spareCar = device(spareCarImei, u"car"_s, u"obd"_s, u"14812345606"_s);
    spareCar.state = carState(m_now);
    DemoVehicle spareOther = device(spareOtherImei, u"mtc"_s, u"gps"_s, u"14812345607"_s);
    spareOther.state = otherState(m_now);
    m_vehicles += { spareCar, spareOther };
    // This has to follow the last addition to the list, or the vehicles added later would start
    // with their alerts off.
    for (DemoVehicle& vehicle : m_vehicles)
        vehicle.alertsOn = m_catalog.allAlertSubKindIds();
}

void DemoWorld::seedTrips(DemoVehicle& vehicle, const QList<DemoPlace>& places, double usualSpeedKmh, quint32 seed)
{
    // places: home, work, then places for weekend outings.
    TripGenerator generator(vehicle.imei, usualSpeedKmh, seed);
    constexpr int days = 14;
    constexpr qint64 longestTripSeconds = 2 * 3600;
    // Runs from the oldest day to today, so the drives reach the generator in the order of time.
    for (int daysAgo = days - 1; daysAgo >= 0; --daysAgo) {
        const QDate day = m_now.date().addDays(-daysAgo);
        const bool weekend = day.dayOfWeek() >= Qt::Saturday;
        // Outings take turns by day. With the car's six places, 6 days ago gives 2 + 6 % 4 = 4,
        // the third outing. At least three places are needed, or the remainder would divide by
        // zero.
        const DemoPlace& away = weekend ? places.at(2 + daysAgo % (places.size() - 2)) : places.at(1);
        // The minutes vary from day to day but are the same on every start: a weekday 5 days ago
        // leaves at 08:05 and comes back at 18:25.
        const QDateTime leave(day, QTime(weekend ? 10 : 8, daysAgo * 7 % 30));
        const QDateTime comeBack(day, QTime(weekend ? 16 : 18, daysAgo * 11 % 30));
        // A drive is added only when two hours have passed since its start, which keeps unfinished
        // ones out. On a weekday at 09:30 today has no trip yet; at 12:00 it has the way out only,
        // and the vehicle stands at work.
        if (leave.addSecs(longestTripSeconds) <= m_now)
            generator.drive(places.at(0), away, leave);
        if (comeBack.addSecs(longestTripSeconds) <= m_now)
            generator.drive(away, places.at(0), comeBack);
    }
    vehicle.trips = generator.trips();
    vehicle.track = generator.track();
    // Has to come after the trips and the track are stored, as the position is read from both.
    vehicle.position = positionAtEndOf(vehicle);
}

void DemoWorld::seedAlerts()
{
    const QList<AlertKind> kinds {
        { carImei, u"obd"_s, u"statusLeftFrontDoors_1"_s, u"左前门打开"_s, u"门窗报警"_s },
        { carImei, u"geozone"_s, u"out"_s, u"驶出围栏"_s, u"围栏报警"_s },
        { otherImei, u"vibration"_s, u"1"_s, u"震动报警"_s, u"防盗报警"_s },
        { carImei, u"obd"_s, u"statusRightRearWindows_1"_s, u"右后窗打开"_s, u"门窗报警"_s },
        { otherImei, u"power"_s, u"1"_s, u"断电报警"_s, u"电源报警"_s },
    };
    constexpr int count = 15;
    // Alerts go from the newest to the oldest, cycling through the five kinds three times. Their
    // ids fall along with the time, from 5015 to 5001, and the three newest are unread.
    for (int i = 0; i < count; ++i) {
        const AlertKind& kind = kinds.at(i % kinds.size());
        const DemoVehicle* alerted = vehicle(kind.imei);
        // The first alert is 17 minutes old and each further one 4 hours older, so the last lies
        // 56 hours and 17 minutes back.
        const QString time = m_now.addSecs(-qint64(i) * 4 * 3600 - 17 * 60).toString(timeFormat);
        m_alerts.append(
            { { u"content"_s, alerted->plateNum + ' ' + kind.statusName }, { u"alarmType"_s, kind.alarmType },
                { u"geozone"_s, kind.alarmType == QLatin1String("geozone") ? u"1"_s : QString() },
                { u"devName"_s, alerted->deviceName }, { u"enabledFlag"_s, u"1"_s },
                { u"geoId"_s, kind.alarmType == QLatin1String("geozone") ? u"1"_s : QString() },
                { u"id"_s, QString::number(5000 + count - i) }, { u"imei"_s, kind.imei },
                { u"isRead"_s, i < 3 ? u"0"_s : u"1"_s }, { u"lat"_s, alerted->position.value(u"lat"_s) },
                { u"lng"_s, alerted->position.value(u"lng"_s) }, { u"pushTime"_s, time }, { u"status"_s, kind.status },
                { u"statusName"_s, kind.statusName }, { u"typeName"_s, kind.typeName }, { u"updationDate"_s, time },
                { u"userId"_s, demoUserId } });
    }
}

void DemoWorld::seedMessages()
{
    const QStringList notices {
        u"您的车辆粤B12345今日行驶2段行程"_s,
        u"设备868120145233605已上线"_s,
        u"系统将于本周日凌晨2点维护，届时服务暂停30分钟"_s,
        u"您的车辆粤B12345已设防"_s,
    };
    constexpr int count = 12;
    constexpr int unread = 3;
    for (int i = 0; i < count; ++i) {
        const bool alert = i % 2 == 1;
        // The step of 4 equals the number of notices, so the second notice goes with the other
        // vehicle and the rest with the car. A change to the number of notices has to be matched
        // here.
        const DemoVehicle* about = vehicle(i % 4 == 1 ? otherImei : carImei);
        // Messages also run from newest to oldest, 9 hours apart, starting 5 minutes ago.
        const QString time = m_now.addSecs(-qint64(i) * 9 * 3600 - 5 * 60).toString(timeFormat);
        m_messages.append({ { u"content"_s, notices.at(i % notices.size()) }, { u"createdBy"_s, u"system"_s },
            { u"creationDate"_s, time }, { u"devName"_s, about->deviceName }, { u"enabledFlag"_s, u"1"_s },
            { u"imei"_s, about->imei }, { u"isAlert"_s, alert ? u"1"_s : u"0"_s },
            { u"isRead"_s, i < unread ? u"0"_s : u"1"_s }, { u"status"_s, u"1"_s },
            { u"statusName"_s, alert ? u"提醒"_s : u"通知"_s }, { u"time"_s, time },
            { u"type"_s, alert ? u"2"_s : u"1"_s }, { u"typeName"_s, alert ? u"车辆消息"_s : u"系统消息"_s },
            { u"updatedBy"_s, u"system"_s }, { u"updationDate"_s, time }, { u"userId"_s, demoUserId } });
    }
}

DemoAccount* DemoWorld::accountByLogin(const QString& login)
{
    for (DemoAccount& account : m_accounts) {
        // An empty login is ruled out first, so it cannot match an account whose phone or account
        // name is empty.
        if (!login.isEmpty() && (account.account == login || account.phone == login))
            return &account;
    }
    return nullptr;
}

DemoAccount* DemoWorld::user(const QString& userId)
{
    for (DemoAccount& account : m_accounts) {
        if (account.id == userId)
            return &account;
    }
    return nullptr;
}

// The phone also serves as account name and display name. It must not be in use yet, since
// accountByLogin returns the first match and would keep finding the older account.
DemoAccount& DemoWorld::createAccount(const QString& phone, const QString& password)
{
    const QString id = QString::number(m_nextUserId++);
    // The append may move the accounts in memory, so pointers taken from accountByLogin or user
    // before this call should not be used after it.
    m_accounts.append({ id, phone, phone, password, phone, QString(), QString() });
    // Settings ids carry on from the demo account's 21: the next account finds one entry and gets
    // 22.
    m_settings.insert(id, defaultSettings(QString::number(m_settings.size() + 21)));
    return m_accounts.last();
}

DemoVehicle* DemoWorld::vehicle(const QString& imei)
{
    for (DemoVehicle& vehicle : m_vehicles) {
        if (vehicle.imei == imei)
            return &vehicle;
    }
    return nullptr;
}

DemoVehicle* DemoWorld::ownedVehicle(const QString& userId, const QString& imei)
{
    DemoVehicle* found = vehicle(imei);
    // Unbound vehicles have an empty owner. Without the test for an empty userId, a call without a
    // user would own all of them.
    return found && !userId.isEmpty() && found->ownerId == userId ? found : nullptr;
}

QList<DemoVehicle*> DemoWorld::vehiclesOf(const QString& userId)
{
    QList<DemoVehicle*> owned;
    for (DemoVehicle& vehicle : m_vehicles) {
        // The same guard as in ownedVehicle: an empty user owns nothing, not the unbound vehicles.
        if (!userId.isEmpty() && vehicle.ownerId == userId)
            owned.append(&vehicle);
    }
    return owned;
}
