// Find car: one route per appearance from the phone's first fix, the vehicle list reloaded first,
// the toasts of the failures, and no route for a visit that has ended.

#include "MapScreenFixture.h"

#include "platform/HttpClient.h"
#include "platform/Localizer.h"

#include "platform/map/MapProjection.h"
#include "screenbase/FCBaseController.h"
#include "vehicle/FindCarViewController.h"
#include "vehicle/MapScreenRules.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

const QString getLocation = QStringLiteral("getLocation");
const QString getCarList = QStringLiteral("getCarList");

class FindCarTest : public MapScreenFixture
{
protected:
    void SetUp() override
    {
        MapScreenFixture::SetUp();
        show(new FCBaseController);
        m_server->clearRequests();
    }

    void openFindCar()
    {
        m_screen = new FindCarViewController;
        push(m_screen);
    }

    QPointer<FindCarViewController> m_screen;
};

} // namespace

TEST_F(FindCarTest, FirstFixPlansOneRouteFromThePhoneToTheCar)
{
    m_services->setRouteResult(route(phone(), carOnMap()));
    openFindCar();
    EXPECT_EQ(CarListManager::sharedInstance()->isOutFindCar(), 0);
    EXPECT_EQ(requestCount(getCarList), 0);
    EXPECT_TRUE(m_services->routeRequests().isEmpty());

    deliverFix();
    ASSERT_TRUE(waitUntil([&] { return !m_services->routeRequests().isEmpty(); }));
    EXPECT_EQ(requestCount(getCarList), 1);
    EXPECT_EQ(requestCount(getLocation), 1);
    const auto asked = m_services->routeRequests().first();
    expectNear(asked.first, phone(), 2);
    expectNear(asked.second, carOnMap(), 2);
    // The list went first: the position was asked only after it came back.
    const QList<TrackServer::RecordedRequest> requests = m_server->requests();
    EXPECT_EQ(requests.first().method, getCarList);

    // Later fixes plan nothing more.
    deliverFix();
    deliverFix(QGeoCoordinate(22.5460, 114.0540));
    runDueTasksAndWaitForReplies();
    EXPECT_EQ(m_services->routeRequests().size(), 1);
    EXPECT_EQ(requestCount(getLocation), 1);
    ASSERT_TRUE(waitUntil([&] { return !lines().isEmpty(); }));
    EXPECT_TRUE(markerTitles().contains(QStringLiteral("2")));

    // Each appearance plans again.
    pop();
    EXPECT_EQ(CarListManager::sharedInstance()->isOutFindCar(), 1);
    EXPECT_TRUE(lines().isEmpty());
    openFindCar();
    deliverFix();
    ASSERT_TRUE(waitUntil([&] { return m_services->routeRequests().size() == 2; }));
    EXPECT_EQ(requestCount(getCarList), 2);
}

// A source that never gives a fix (a phone indoors, a receiver without sky) is a failure once the
// fix time-out has passed, not before; a fix that comes later still plans the route.
TEST_F(FindCarTest, NoFixWithinTheTimeOutSaysThePhoneCannotBeLocated)
{
    CarListManager::sharedInstance()->forgetLocationCoor();
    m_services->setRouteResult(route(phone(), carOnMap()));
    openFindCar();
    advance(LocationService::fixTimeout() - 0.5);
    EXPECT_FALSE(toastText().has_value());
    advance(0.5);
    ASSERT_TRUE(toastText().has_value());
    EXPECT_EQ(*toastText(), L(QStringLiteral("Locationing failure")));
    EXPECT_TRUE(m_services->routeRequests().isEmpty());
    EXPECT_EQ(requestCount(getCarList), 0);

    deliverFix();
    ASSERT_TRUE(waitUntil([&] { return !m_services->routeRequests().isEmpty(); }));
    expectNear(m_services->routeRequests().first().first, phone(), 2);
}

// The desktop's own NMEA source: a receiver's log without a fix says so when the time-out has
// passed; an empty or a binary file is no source at all and says so at once.
TEST_F(FindCarTest, AnNmeaLogWithoutAFixSaysThePhoneCannotBeLocatedWithinTheTimeOut)
{
    QTemporaryDir folder;
    QByteArray binary(4096, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 53 + 7) % 256);
    struct Case
    {
        const char* name;
        QByteArray bytes;
        double saysAfter; // seconds
    };
    // The shared map keeps the first source it made: the usable log comes last.
    const QList<Case> cases {
        { "an empty file", {}, 0 },
        { "a binary file", binary, 0 },
        { "a cold start", "$GPGGA,120000.00,,,,,0,00,99.99,,,,,,*65\r\n$GPRMC,120000.00,V,,,,,,,120624,,,N*7D\r\n",
            LocationService::fixTimeout() },
    };
    CarListManager::sharedInstance()->forgetLocationCoor();
    LocationService::setSourceFactory({});
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QFile log(folder.filePath(QString::fromLatin1(test.name)));
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write(test.bytes);
        log.close();
        LocationService::setNmeaSource(log.fileName());
        openFindCar();
        if (test.saysAfter > 0) {
            advance(test.saysAfter - 0.5);
            EXPECT_FALSE(toastText().has_value());
            advance(0.5);
        }
        ASSERT_TRUE(toastText().has_value());
        EXPECT_EQ(*toastText(), L(QStringLiteral("Locationing failure")));
        EXPECT_TRUE(m_services->routeRequests().isEmpty());
        pop();
        // The toast has gone before the next visit.
        advance(2);
    }
    LocationService::setNmeaSource({});
}

TEST_F(FindCarTest, FailedVehicleListCentresOnThePhoneAndAsksNothingMore)
{
    m_server->forceCode(getCarList, 4000);
    openFindCar();
    mapView()->setCenterCoordinate(CoordinateConverter::convert(QGeoCoordinate(22.60, 114.00)));
    deliverFix();
    ASSERT_TRUE(waitUntil([&] { return requestCount(getCarList) == 1; }));
    runDueTasksAndWaitForReplies();
    EXPECT_EQ(requestCount(getLocation), 0);
    EXPECT_TRUE(m_services->routeRequests().isEmpty());
    expectNear(mapView()->centerCoordinate(), phone(), 5);
}

TEST_F(FindCarTest, FailedPositionShowsItsTextAndPlansNoRoute)
{
    m_server->forceCode(getLocation, 4000);
    openFindCar();
    deliverFix();
    ASSERT_TRUE(waitUntil([&] { return requestCount(getLocation) == 1; }));
    runDueTasksAndWaitForReplies();
    ASSERT_TRUE(toastText().has_value());
    EXPECT_FALSE(toastText()->isEmpty());
    EXPECT_TRUE(m_services->routeRequests().isEmpty());
}

TEST_F(FindCarTest, FailedRouteSearchSaysSo)
{
    m_services->setRouteResult({ MapSearchError::NotFound, {} });
    openFindCar();
    deliverFix();
    ASSERT_TRUE(waitUntil([&] { return toastText() == L(QStringLiteral("Path planning failure")); }));
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(FindCarTest, LeavingBeforeThePositionArrivesPlansNothing)
{
    m_server->forceDelay(getLocation, 300);
    openFindCar();
    handOutFix();
    ASSERT_TRUE(waitUntil([&] { return requestCount(getLocation) == 1; }));
    pop();
    runDueTasksAndWaitForReplies();
    EXPECT_TRUE(m_services->routeRequests().isEmpty());
    EXPECT_TRUE(lines().isEmpty());
}

// Leaving ends the visit's calls at once rather than waiting for their replies to be ignored.
TEST_F(FindCarTest, LeavingAbortsThePositionStillOnItsWay)
{
    m_server->forceHold(getLocation);
    openFindCar();
    handOutFix();
    ASSERT_TRUE(waitUntil([&] { return requestCount(getLocation) == 1; }));
    EXPECT_EQ(HttpClient::pendingCount(), 1);
    m_stack->pushViewController(new FCBaseController, false);
    EXPECT_EQ(HttpClient::pendingCount(), 0);
    EXPECT_TRUE(m_services->routeRequests().isEmpty());
}

TEST_F(FindCarTest, AReplyOfAnEarlierVisitPlansNothingInALaterOne)
{
    m_services->setRouteResult(route(phone(), carOnMap()));
    m_server->forceDelay(getLocation, 400);
    openFindCar();
    handOutFix();
    ASSERT_TRUE(waitUntil([&] { return requestCount(getLocation) == 1; }));
    // Covered and shown again while the first visit's position is still on its way.
    m_stack->pushViewController(new FCBaseController, false);
    m_stack->popViewControllerAnimated(false);
    ASSERT_EQ(m_stack->topViewController(), m_screen);
    EXPECT_EQ(m_screen->visit(), 2);
    EXPECT_EQ(CarListManager::sharedInstance()->isOutFindCar(), 0);
    runDueTasksAndWaitForReplies();
    EXPECT_TRUE(m_services->routeRequests().isEmpty());

    // The second visit plans its own route, once.
    deliverFix();
    ASSERT_TRUE(waitUntil([&] { return m_services->routeRequests().size() == 1; }));
    runDueTasksAndWaitForReplies();
    EXPECT_EQ(m_services->routeRequests().size(), 1);
}
