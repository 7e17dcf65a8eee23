// The map screens one after another on the home stack: home, live position, find car, back,
// tracking, back, fence. The one shared map follows each screen, shows only that screen's markers
// and keeps the map type that was chosen on any of them.

#include "MapScreenFixture.h"

#include "vehicle/CarSettingFenceController.h"
#include "vehicle/CarTrackLineController.h"
#include "vehicle/DrivingRecordViewController.h"
#include "vehicle/FindCarViewController.h"
#include "vehicle/HomeViewController.h"
#include "vehicle/RecordBottomBar.h"

namespace {

class MapScreensNavigationTest : public MapScreenFixture
{
protected:
    template <typename Screen> Screen* top() const { return qobject_cast<Screen*>(m_stack->topViewController()); }

    // The map sits in the top screen's view, under everything else there.
    void expectMapIn(ViewController* screen) const
    {
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(mapView()->parentWidget(), screen->view());
        EXPECT_EQ(screen->view()->children().indexOf(mapView()), 0);
        EXPECT_TRUE(mapView()->isVisible());
    }
};

} // namespace

TEST_F(MapScreensNavigationTest, TheSharedMapFollowsEveryScreenAndKeepsOnlyItsOwnDrawing)
{
    auto* home = new HomeViewController;
    show(home);
    home->clickMenuButton(HomeMenuItem::DrivingRecord);
    runDueTasksAndWaitForReplies();
    auto* record = top<DrivingRecordViewController>();
    expectMapIn(record);
    EXPECT_EQ(markerTitles(), (QStringList { QStringLiteral("1"), QStringLiteral("currentLocation") }));
    // Satellite chosen here holds on every later screen.
    tap(record->mapTypeButton());
    EXPECT_EQ(mapView()->mapType(), MapType::Satellite);

    tap(record->findCarButton());
    runDueTasksAndWaitForReplies();
    auto* findCar = top<FindCarViewController>();
    expectMapIn(findCar);
    EXPECT_TRUE(markerTitles().isEmpty());
    EXPECT_TRUE(findCar->mapTypeButton()->isSelected());
    EXPECT_EQ(mapView()->geometry(), findCar->view()->rect());
    deliverFix();
    ASSERT_TRUE(waitUntil([&] { return m_services->routeRequests().size() == 1; }));

    pop();
    expectMapIn(record);
    EXPECT_EQ(CarListManager::sharedInstance()->isOutFindCar(), 1);
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(markerTitles(), (QStringList { QStringLiteral("1"), QStringLiteral("currentLocation") }));

    tap(record->bottomBar()->trackButton());
    runDueTasksAndWaitForReplies();
    auto* tracking = top<CarTrackLineController>();
    expectMapIn(tracking);
    EXPECT_EQ(markerTitles(), QStringList { QStringLiteral("1") });
    EXPECT_EQ(lines().size(), 1);
    EXPECT_TRUE(tracking->mapTypeButton()->isSelected());

    pop();
    expectMapIn(record);
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(markerTitles().size(), 2);

    // Back home, then the fence from the home menu.
    pop();
    home->clickMenuButton(HomeMenuItem::Fence);
    runDueTasksAndWaitForReplies();
    auto* fence = top<CarSettingFenceController>();
    expectMapIn(fence);
    EXPECT_EQ(mapView()->geometry(), fence->view()->rect());
    EXPECT_TRUE(fence->mapTypeButton()->isSelected());
    EXPECT_EQ(mapView()->mapType(), MapType::Satellite);
    EXPECT_EQ(circles().size(), 1);
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(markerTitles().contains(QStringLiteral("2")));
    EXPECT_FALSE(markerTitles().contains(QStringLiteral("currentLocation")));
}
