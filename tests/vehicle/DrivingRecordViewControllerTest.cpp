// The live-position screen: the refresh on appearance and every 20 s, its pause after a failure,
// the panorama's layouts with the buttons that move with the map, and the shared map type.

#include "MapScreenFixture.h"

#include "platform/Localizer.h"

#include "platform/UserDefaults.h"
#include "platform/ui/ImageButton.h"
#include "store/StorageKeys.h"
#include "vehicle/CarTrackLineController.h"
#include "vehicle/DrivingRecordViewController.h"
#include "vehicle/FindCarViewController.h"
#include "vehicle/MapScreenRules.h"
#include "vehicle/RecordBottomBar.h"

namespace {

const QString getLocation = QStringLiteral("getLocation");

class DrivingRecordTest : public MapScreenFixture
{
protected:
    void showRecord()
    {
        m_screen = new DrivingRecordViewController;
        show(m_screen);
        waitForPanorama();
    }

    // The panorama's answer to the last refresh has been handled.
    void waitForPanorama()
    {
        const qsizetype asked = m_services->panoramaRequests().size();
        waitUntil([&] { return m_services->panoramaRequests().size() >= asked; });
        processPostedEvents();
    }

    QList<QRect> buttonFrames() const
    {
        return { m_screen->mapTypeButton()->geometry(), m_screen->panoButton()->geometry(),
            m_screen->findCarButton()->geometry() };
    }

    QList<QRect> columnAt(int top) const { return MapScreenRules::buttonColumn(375, top, 3); }

    QPointer<DrivingRecordViewController> m_screen;
};

} // namespace

TEST_F(DrivingRecordTest, RefreshesAtOnceWhenShownThenEveryTwentySeconds)
{
    showRecord();
    EXPECT_EQ(requestCount(getLocation), 1);
    EXPECT_EQ(m_server->lastRequest(getLocation)->params.value(QStringLiteral("imei")), DemoWorld::carImei);
    EXPECT_EQ(markerTitles(), (QStringList { QStringLiteral("1"), QStringLiteral("currentLocation") }));
    expectNear(markerAt(QStringLiteral("1")), carOnMap());
    expectNear(markerAt(QStringLiteral("currentLocation")), phone());
    EXPECT_EQ(map()->getBindData().imei, DemoWorld::carImei);

    advance(19.9);
    EXPECT_EQ(requestCount(getLocation), 1);
    advance(0.1);
    EXPECT_EQ(requestCount(getLocation), 2);
    // Each refresh replaces the markers of the one before.
    EXPECT_EQ(markerTitles().size(), 2);
    advance(20);
    EXPECT_EQ(requestCount(getLocation), 3);

    // Away, nothing is asked; shown again, it asks at once.
    push(new FindCarViewController);
    const int away = requestCount(getLocation);
    advance(60);
    EXPECT_EQ(requestCount(getLocation), away);
    pop();
    EXPECT_EQ(requestCount(getLocation), away + 1);
}

TEST_F(DrivingRecordTest, FailedRefreshShowsThePhoneAloneAndWaitsUntilShownAgain)
{
    m_server->forceCode(getLocation, 4000);
    showRecord();
    ASSERT_TRUE(toastText().has_value());
    EXPECT_FALSE(toastText()->isEmpty());
    EXPECT_TRUE(m_screen->panoButton()->isHidden());
    EXPECT_TRUE(m_screen->findCarButton()->isHidden());
    EXPECT_FALSE(m_screen->mapTypeButton()->isHidden());
    EXPECT_EQ(m_screen->mapTypeButton()->geometry(), QRect(325, 10, 40, 40));
    EXPECT_EQ(mapView()->geometry(), m_screen->view()->rect());
    EXPECT_EQ(markerTitles(), QStringList { QStringLiteral("currentLocation") });
    // Centred in the part of the map the user sees: above the bar, beside the button.
    const QPointF shown = mapView()->convertCoordinate(phone(), mapView());
    EXPECT_NEAR(shown.x(), mapView()->uncoveredRect().center().x(), 1);
    EXPECT_NEAR(shown.y(), mapView()->uncoveredRect().center().y(), 1);

    advance(100);
    EXPECT_EQ(requestCount(getLocation), 1);

    // Tracking and back: the screen is shown again and refreshes, now with success.
    auto* tracking = new CarTrackLineController;
    push(tracking);
    const int beforeReturn = requestCount(getLocation);
    pop();
    waitForPanorama();
    EXPECT_EQ(requestCount(getLocation), beforeReturn + 1);
    EXPECT_FALSE(m_screen->panoButton()->isHidden());
    EXPECT_FALSE(m_screen->findCarButton()->isHidden());
    EXPECT_EQ(markerTitles().size(), 2);
}

TEST_F(DrivingRecordTest, LoadedPanoramaSplitsTheScreenAndTheButtonsMoveWithTheMap)
{
    m_services->setPanoramaResult(picture());
    showRecord();
    ASSERT_TRUE(waitUntil([&] { return m_screen->panoButton()->isSelected(); }));
    EXPECT_FALSE(m_screen->panoramaView()->isHidden());
    EXPECT_EQ(m_screen->panoramaView()->geometry(), QRect(0, 0, 375, 166));
    EXPECT_EQ(mapView()->geometry(), QRect(0, 166, 375, 500));
    EXPECT_EQ(buttonFrames(), columnAt(176));
    // The panorama was asked at the vehicle, level 4, with the map's key.
    const ScriptedMapServices::PanoramaRequest asked = m_services->panoramaRequests().last();
    expectNear(asked.coordinate, carOnMap());
    EXPECT_EQ(asked.level, 4);
    EXPECT_EQ(asked.key, QStringLiteral("testKey_1"));

    // Closed with the button: full layout, buttons at the top of the map.
    tap(m_screen->panoButton());
    EXPECT_FALSE(m_screen->panoButton()->isSelected());
    EXPECT_TRUE(m_screen->panoramaView()->isHidden());
    EXPECT_EQ(mapView()->geometry(), m_screen->view()->rect());
    EXPECT_EQ(buttonFrames(), columnAt(10));

    // The next refresh's panorama opens it again.
    advance(20);
    ASSERT_TRUE(waitUntil([&] { return m_screen->panoButton()->isSelected(); }));
    EXPECT_EQ(mapView()->geometry(), QRect(0, 166, 375, 500));
}

TEST_F(DrivingRecordTest, WithoutAPanoramaTheButtonOnlySaysSoUntilTheScreenIsLeft)
{
    m_services->setPanoramaResult({ MapSearchError::NotFound, {} });
    showRecord();
    ASSERT_TRUE(waitUntil([&] { return m_screen->panoramaError().has_value(); }));
    EXPECT_FALSE(toastText().has_value());
    EXPECT_TRUE(m_screen->panoramaView()->isHidden());
    EXPECT_EQ(mapView()->geometry(), m_screen->view()->rect());
    EXPECT_EQ(buttonFrames(), columnAt(10));

    tap(m_screen->panoButton());
    EXPECT_EQ(toastText(), L(QStringLiteral("No panoramic image")));
    EXPECT_FALSE(m_screen->panoButton()->isSelected());
    EXPECT_EQ(buttonFrames(), columnAt(10));

    // Tracking receives the error; leaving clears it here.
    push(new CarTrackLineController);
    auto* tracking = qobject_cast<CarTrackLineController*>(m_stack->topViewController());
    ASSERT_NE(tracking, nullptr);
    EXPECT_EQ(tracking->error(), MapSearchError::NotFound);
    m_services->hold();
    pop();
    EXPECT_FALSE(m_screen->panoramaError().has_value());
    // While the new panorama is still on its way the button toggles freely.
    tap(m_screen->panoButton());
    EXPECT_TRUE(m_screen->panoButton()->isSelected());
    EXPECT_EQ(mapView()->geometry(), QRect(0, 166, 375, 500));
    EXPECT_EQ(buttonFrames(), columnAt(176));
    m_services->release();
}

TEST_F(DrivingRecordTest, MapTypeButtonKeepsItsStateForEveryMapScreen)
{
    showRecord();
    EXPECT_FALSE(m_screen->mapTypeButton()->isSelected());
    tap(m_screen->mapTypeButton());
    EXPECT_TRUE(m_screen->mapTypeButton()->isSelected());
    EXPECT_TRUE(UserDefaults::sharedInstance()->boolValue(StorageKeys::buttonSelected));
    EXPECT_EQ(mapView()->mapType(), MapType::Satellite);

    auto* findCar = new FindCarViewController;
    push(findCar);
    EXPECT_TRUE(findCar->mapTypeButton()->isSelected());
    tap(findCar->mapTypeButton());
    EXPECT_EQ(mapView()->mapType(), MapType::Standard);
    pop();
    EXPECT_FALSE(m_screen->mapTypeButton()->isSelected());
}

TEST_F(DrivingRecordTest, BottomBarOpensTheTripListAndTracking)
{
    showRecord();
    RecordBottomBar* bar = m_screen->bottomBar();
    EXPECT_EQ(bar->geometry(), QRect(0, 667 - 50 - 64, 375, 50));
    EXPECT_EQ(bar->pathButton()->text(), L(QStringLiteral("Path")));
    EXPECT_EQ(bar->trackButton()->text(), L(QStringLiteral("Tracking")));
    tap(bar->trackButton());
    EXPECT_NE(qobject_cast<CarTrackLineController*>(m_stack->topViewController()), nullptr);
    pop();
    tap(m_screen->findCarButton());
    EXPECT_NE(qobject_cast<FindCarViewController*>(m_stack->topViewController()), nullptr);
}
