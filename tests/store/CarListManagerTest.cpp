// The vehicle store against the tracking server: the current device and its fallbacks, the push
// tags of each refresh, and a failed or expired refresh leaving the list alone.

#include "LoggedInSession.h"

#include "net/MsgWithCodeBase.h"
#include "platform/NotificationCenter.h"
#include "platform/PushClient.h"
#include "platform/UserDefaults.h"
#include "store/CarListManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// None is the state before a handler has run. A refresh that still returns it ran neither handler
// before the wait ended.
enum class Outcome { None, Success, Failure };

// Makes the asynchronous refresh look synchronous: the handlers write a local that the wait polls.
// The wait's own result is dropped, since a timeout shows up as None and fails the callers'
// comparison.
Outcome refreshCarList()
{
    Outcome outcome = Outcome::None;
    CarListManager::sharedInstance()->refreshCarListSuccess(
        qApp, [&] { outcome = Outcome::Success; }, [&] { outcome = Outcome::Failure; });
    waitUntil([&] { return outcome != Outcome::None; });
    return outcome;
}

// Wraps the list in the reply's envelope with code 0, which the refresh treats as success. An
// empty array still yields a data member, unlike the case below whose body has none.
QByteArray carListBody(const QJsonArray& cars)
{
    return QJsonDocument(QJsonObject { { "code", 0 }, { "msg", "ok" }, { "data", cars } }).toJson();
}

QJsonObject car(const QString& imei, const QString& deviceName)
{
    return { { "imei", imei }, { "deviceName", deviceName }, { "vehicleIcon", "car" } };
}

// An absent IMEI is written as a placeholder so that the result keeps one entry per vehicle and
// differs from an empty IMEI.
QStringList imeisOf(const QList<CarData>& cars)
{
    QStringList imeis;
    for (const CarData& car : cars)
        imeis.append(car.imei.value_or(QStringLiteral("<none>")));
    return imeis;
}

// One reply combined with one stored choice, and what the store must answer. An absent stored
// value means that nothing was chosen. The flag good is expected only where the stored IMEI is
// itself in the list, not where the first vehicle stands in for it.
struct CurrentImeiCase
{
    const char* name;
    QByteArray body;
    std::optional<QString> stored;
    QString currentImei;
    std::optional<QString> currentCarName;
    bool good;
    QSet<QString> tags;
};

} // namespace

using CarListManagerTest = LoggedInSession;

// The tags are copied inside the success handler, not after the wait. Tags handed over only after
// the handler had run would therefore fail the test, although they would look right a moment
// later.
TEST_F(CarListManagerTest, RefreshTakesTheServerListAndHandsItsImeisAsTagsBeforeTheHandler)
{
    std::optional<QSet<QString>> tagsAtSuccess;
    bool ended = false;
    CarListManager::sharedInstance()->refreshCarListSuccess(
        qApp,
        [&] {
            tagsAtSuccess = PushClient::sharedInstance()->tags();
            ended = true;
        },
        [&] { ended = true; });
    ASSERT_TRUE(waitUntil([&] { return ended; }));

    CarListManager* cars = CarListManager::sharedInstance();
    EXPECT_EQ(imeisOf(cars->carArray()), QStringList({ DemoWorld::carImei, DemoWorld::otherImei }));
    EXPECT_EQ(tagsAtSuccess, QSet<QString>({ DemoWorld::carImei, DemoWorld::otherImei }));
    // Nothing stored: the first vehicle is current, and the fallback is not written.
    EXPECT_EQ(cars->currentImei(), DemoWorld::carImei);
    EXPECT_FALSE(UserDefaults::sharedInstance()->contains(QStringLiteral("CurrentImei")));
    // The request must name the logged-in user, whom the fixture put in TSystemConfig.
    EXPECT_EQ(m_server->lastRequest(QStringLiteral("getCarList"))->params.value(QStringLiteral("userId")),
        DemoWorld::demoUserId);
}

// Walks through the fallback rule. With 869999 stored and a and b listed, the current IMEI is a
// and the current car is "first", yet the choice is not good. With b stored, the second vehicle is
// current and the choice is good.
TEST_F(CarListManagerTest, CurrentImeiFollowsTheStoredChoiceOrFallsBackToTheFirstVehicle)
{
    const QString a = QStringLiteral("860000000000001");
    const QString b = QStringLiteral("860000000000002");
    // Has no imei member at all, which is not the same as an empty one. With an empty first IMEI
    // the current car is still found as "first"; with an absent one there is no current car,
    // though the current IMEI is empty text in both cases.
    QJsonObject withoutImei { { "deviceName", "no imei" } };
    const CurrentImeiCase cases[] = {
        { "empty list", carListBody({}), std::nullopt, QString(), std::nullopt, false, {} },
        { "reply without data", QByteArray(R"({"code":0,"msg":"ok"})"), a, QString(), std::nullopt, false, {} },
        { "stored imei not listed", carListBody({ car(a, "first"), car(b, "second") }), QStringLiteral("869999"), a,
            QStringLiteral("first"), false, { a, b } },
        { "stored imei listed second", carListBody({ car(a, "first"), car(b, "second") }), b, b,
            QStringLiteral("second"), true, { a, b } },
        { "empty first imei", carListBody({ car(QString(), "first"), car(b, "second") }), std::nullopt, QString(),
            QStringLiteral("first"), false, { b } },
        { "first vehicle without imei", carListBody({ withoutImei, car(b, "second") }), std::nullopt, QString(),
            std::nullopt, false, { b } },
        { "duplicate imeis", carListBody({ car(a, "first"), car(a, "second") }), a, a, QStringLiteral("first"), true,
            { a } },
    };
    CarListManager* cars = CarListManager::sharedInstance();
    for (const CurrentImeiCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The choice outlives a refresh, so the one stored by the previous case has to go before
        // this case sets its own or none.
        UserDefaults::sharedInstance()->remove(QStringLiteral("CurrentImei"));
        if (c.stored)
            cars->setCurrentImei(*c.stored);
        m_server->forceBody(QStringLiteral("getCarList"), c.body);
        // Even the reply without data counts as a success; it leaves an empty list, not the
        // previous case's vehicles.
        ASSERT_EQ(refreshCarList(), Outcome::Success);

        EXPECT_EQ(cars->currentImei(), c.currentImei);
        const std::optional<CarData> current = cars->currentCar();
        EXPECT_EQ(current ? current->deviceName : std::nullopt, c.currentCarName);
        EXPECT_EQ(cars->curentImeiIsGood(), c.good);
        // Empty and absent IMEIs give no tag, and a repeated one gives a single tag: of two
        // vehicles with the same IMEI a, only { a } is left.
        EXPECT_EQ(PushClient::sharedInstance()->tags(), c.tags);
        // Only the vehicle list chooses a device: the store keeps what it was given.
        EXPECT_EQ(UserDefaults::sharedInstance()->text(QStringLiteral("CurrentImei")), c.stored);
    }
}

TEST_F(CarListManagerTest, FailedRefreshKeepsTheListAndReportsTheFailureText)
{
    // Fills the list first and then picks the second vehicle. A failure that emptied the list or
    // fell back to the first vehicle would then be noticed.
    ASSERT_EQ(refreshCarList(), Outcome::Success);
    CarListManager* cars = CarListManager::sharedInstance();
    cars->setCurrentImei(DemoWorld::otherImei);

    struct FailureCase
    {
        int code;
        QString toast;
    };
    // 777 is outside the result-code table: the report has no text.
    const FailureCase cases[]
        = { { 2005, MsgWithCodeBase::StringWithCode(2005).value_or(QString()) }, { 777, QString() } };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.code);
        // The first refresh has set tags already. Emptying them here makes it visible if a failed
        // refresh hands over any.
        PushClient::sharedInstance()->setTags({});
        m_server->forceCode(QStringLiteral("getCarList"), c.code);
        ASSERT_EQ(refreshCarList(), Outcome::Failure);

        // An empty text is not an absent one: for 777 a failure must still be reported, only
        // without words. As 2005 runs first and leaves a text behind, a missing second report
        // would show up as the old text.
        EXPECT_EQ(reportedFailure(), c.toast);
        EXPECT_EQ(imeisOf(cars->carArray()), QStringList({ DemoWorld::carImei, DemoWorld::otherImei }));
        EXPECT_EQ(cars->currentImei(), DemoWorld::otherImei);
        EXPECT_EQ(cars->currentCar()->imei, DemoWorld::otherImei);
        EXPECT_EQ(PushClient::sharedInstance()->tags(), QSet<QString>());
    }
    // Guards the table above. If 2005 had no text, value_or would turn it into an empty one and
    // both cases would test the same thing.
    EXPECT_FALSE(MsgWithCodeBase::StringWithCode(2005).value_or(QString()).isEmpty());
}

// Code 405 takes another path than the failures above: it posts the session notification, and the
// refresh runs neither its success nor its failure handler.
TEST_F(CarListManagerTest, ExpiredSessionRunsNoHandlerAndShowsNothing)
{
    ASSERT_EQ(refreshCarList(), Outcome::Success);
    QObject observer;
    bool expired = false;
    NotificationCenter::sharedInstance()->observe(
        QStringLiteral("zuvosessionOut"), &observer, [&](const QVariant&) { expired = true; });

    m_server->forceCode(QStringLiteral("getCarList"), 405);
    bool handled = false;
    CarListManager::sharedInstance()->refreshCarListSuccess(
        qApp, [&] { handled = true; }, [&] { handled = true; });
    // The notification is the only event to wait for here, because no handler is expected to run.
    ASSERT_TRUE(waitUntil([&] { return expired; }));

    EXPECT_FALSE(handled);
    EXPECT_EQ(reportedFailure(), std::nullopt);
    // The two vehicles of the first refresh are still listed after the session has expired.
    EXPECT_EQ(CarListManager::sharedInstance()->carArray().size(), 2);
}
