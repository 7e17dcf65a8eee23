// The fence editor: the stored fence or a 200-metre one round the vehicle, the radius bar's bounds
// and steps, the locate button's round trip, and "Compete", which saves and returns.

#include "MapScreenFixture.h"

#include "lock/QXLockVC.h"
#include "platform/Localizer.h"

#include "server/MapCoordinates.h"

#include "screenbase/FCBaseController.h"
#include "vehicle/CarSettingFenceController.h"
#include "vehicle/FenceRadiusBar.h"

#include <QSlider>

namespace {

const QString getLocation = QStringLiteral("getLocation");

// Each test starts on a plain base screen with the editor pushed above it, so that leaving the
// editor has somewhere to return to. The request log is cleared after that base screen is up, so
// the counts in the tests begin with the editor's own requests.
class FenceEditorTest : public MapScreenFixture
{
protected:
    void SetUp() override
    {
        MapScreenFixture::SetUp();
        show(new FCBaseController);
        m_server->clearRequests();
    }

    void openEditor()
    {
        m_screen = new CarSettingFenceController;
        push(m_screen);
    }

    // A fence stored on the server, which keeps it in WGS-84, drawn where the phone is.
    void storeFence(const QString& radius)
    {
        // The phone's position is in map coordinates and has to be converted back, or the editor's
        // own conversion would draw the fence away from the phone. Six decimals round by less than
        // 0.1 m, well within the 1 m the tests allow.
        const std::optional<DemoRoads::Position> centre
            = MapCoordinates::fromMap(phone().latitude(), phone().longitude());
        m_server->world().vehicle(DemoWorld::carImei)->fence
            = DemoFence { QString::asprintf("%f", centre->lat), QString::asprintf("%f", centre->lng), radius };
    }

    float radius() const { return m_screen->radiusBar()->value(); }

    // Gives -1 unless exactly one circle is on the map, so a missing circle and a leftover second
    // one both fail the radius comparisons.
    double circleRadius() const
    {
        const QList<MapCircle*> found = circles();
        return found.size() == 1 ? found.first()->radius() : -1;
    }

    // Turns null when the editor is destroyed, which lets the loops below ask whether there is
    // still a screen to pop.
    QPointer<CarSettingFenceController> m_screen;
};

struct StoredCase
{
    // The radius as text, the form in which the server keeps it.
    const char* stored;
    float shown;
};

} // namespace

TEST_F(FenceEditorTest, StoredFenceIsShownWithItsRadiusWithinTheSlidersBounds)
{
    // Covers both bounds and a fraction: 100 is raised to 200, 9000 is lowered to 5000, and 812.5
    // stays as it is, not rounded to a whole metre.
    const StoredCase cases[] = { { "1500", 1500 }, { "100", 200 }, { "9000", 5000 }, { "812.5", 812.5f } };
    for (const StoredCase& c : cases) {
        storeFence(QString::fromLatin1(c.stored));
        openEditor();
        EXPECT_FLOAT_EQ(radius(), c.shown) << c.stored;
        EXPECT_NEAR(circleRadius(), c.shown, 0.01) << c.stored;
        expectNear(markerAt(QStringLiteral("2")), phone(), 1);
        expectNear(mapView()->centerCoordinate(), phone(), 5);
        expectNear(markerAt(QStringLiteral("1")), carOnMap(), 1);
        // A stored fence brings its own centre, so the vehicle's position is asked for once, for
        // its marker; the default fence below costs a second request.
        EXPECT_EQ(requestCount(getLocation), 1);
        pop();
        // Without this the next case would count this case's location request as well.
        m_server->clearRequests();
    }
}

TEST_F(FenceEditorTest, WithoutAStoredFenceA200MetreFenceStandsRoundTheVehicle)
{
    // With no fence on the server, the editor has to make the default one from the vehicle's
    // position, so marker 2 is expected at the car and not at the phone.
    m_server->world().vehicle(DemoWorld::carImei)->fence.reset();
    openEditor();
    EXPECT_FLOAT_EQ(radius(), 200);
    EXPECT_NEAR(circleRadius(), 200, 0.01);
    expectNear(markerAt(QStringLiteral("2")), carOnMap(), 1);
    expectNear(*m_screen->carFenceLocation(), carOnMap(), 1);
    // Once for the vehicle marker, once for the default fence.
    EXPECT_EQ(requestCount(getLocation), 2);
    EXPECT_FALSE(toastText().has_value());
}

// One tap on the radius bar: the value it starts from, which button is tapped, and the value it
// must show afterwards.
struct StepCase
{
    float from;
    bool plus;
    float to;
};

TEST_F(FenceEditorTest, MinusAndPlusStepAHundredWithinTheBoundsAndRedrawTheCircle)
{
    storeFence(QStringLiteral("1000"));
    openEditor();
    // Steps that would cross a bound stop on it: 4950 + 100 gives 5000, and 250 - 100 gives 200. A
    // tap at a bound changes nothing. From 1234.5 the step keeps the fraction, giving 1334.5 or
    // 1134.5, and does not snap to a round hundred.
    const StepCase cases[] = {
        { 4950, true, 5000 },
        { 5000, true, 5000 },
        { 250, false, 200 },
        { 200, false, 200 },
        { 1234.5f, true, 1334.5f },
        { 1234.5f, false, 1134.5f },
    };
    for (const StepCase& c : cases) {
        m_screen->radiusBar()->setValue(c.from);
        tap(c.plus ? m_screen->radiusBar()->plusButton() : m_screen->radiusBar()->minusButton());
        EXPECT_FLOAT_EQ(radius(), c.to) << c.from << (c.plus ? " +" : " -");
        EXPECT_NEAR(circleRadius(), c.to, 0.01);
        // The centre is checked after every step because a redraw must change the radius alone.
        expectNear(markerAt(QStringLiteral("2")), phone(), 1);
    }
}

TEST_F(FenceEditorTest, DraggingRedrawsTheCircleRoundTheSameCentre)
{
    storeFence(QStringLiteral("1000"));
    openEditor();
    QSlider* slider = m_screen->radiusBar()->slider();
    // A page step moves the slider by an amount this test does not fix, so it only checks that the
    // radius grew past 1000 and that the circle followed the bar.
    slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_TRUE(waitUntil([&] { return std::abs(circleRadius() - radius()) < 0.01; }));
    EXPECT_GT(radius(), 1000);
    expectNear(markerAt(QStringLiteral("2")), phone(), 1);
}

TEST_F(FenceEditorTest, LocateButtonTakesTheFenceToTheVehicleAndBack)
{
    storeFence(QStringLiteral("1500"));
    openEditor();
    ImageButton* locate = m_screen->selectButton();
    // The button is 40 high and stands 30 above the bottom edge, hence the 70 taken from the
    // view's height.
    EXPECT_EQ(locate->geometry(), QRect(30, m_screen->view()->height() - 70, 40, 40));
    EXPECT_FALSE(locate->isSelected());

    tap(locate);
    EXPECT_TRUE(locate->isSelected());
    EXPECT_TRUE(m_screen->fenceOrCarGps());
    expectNear(mapView()->centerCoordinate(), carOnMap(), 5);
    // The fence's marker may reach the car later than the map's centre does, so its arrival is
    // waited for; the radius must come through the move unchanged.
    ASSERT_TRUE(waitUntil([&] { return markerAt(QStringLiteral("2")).distanceTo(carOnMap()) < 5; }));
    EXPECT_NEAR(circleRadius(), 1500, 0.01);

    tap(locate);
    EXPECT_FALSE(locate->isSelected());
    EXPECT_FALSE(m_screen->fenceOrCarGps());
    // The stored fence was placed at the phone, so a map centred there is centred on the fence
    // again.
    expectNear(mapView()->centerCoordinate(), phone(), 5);
}

TEST_F(FenceEditorTest, WithTheVehicleUnknownTheEditorSaysSoAndTheLocateButtonWaits)
{
    // The server no longer counts the car as the account's: no fence and no position.
    m_server->world().vehicle(DemoWorld::carImei)->ownerId.clear();
    openEditor();
    ASSERT_TRUE(toastText().has_value());
    EXPECT_FALSE(m_screen->carGpsLocation().has_value());
    EXPECT_TRUE(circles().isEmpty());
    expectNear(mapView()->centerCoordinate(), phone(), 5);

    // Taken before the tap, so the check below shows that the tap itself left the map where it
    // was.
    const QGeoCoordinate centre = mapView()->centerCoordinate();
    tap(m_screen->selectButton());
    EXPECT_FALSE(m_screen->selectButton()->isSelected());
    EXPECT_FALSE(m_screen->fenceOrCarGps());
    expectNear(mapView()->centerCoordinate(), centre, 1);

    // With no fence to save, "Compete" says why.
    advance(2); // the failure's toast goes
    qobject_cast<QAbstractButton*>(m_screen->navigationItem()->rightItem())->click();
    EXPECT_EQ(toastText(), L(QStringLiteral("Aquire geo-fence data error")));
    // Anything the tap might have queued gets to run first; a count of 0 read straight after the
    // click would prove nothing.
    runDueTasksAndWaitForReplies();
    EXPECT_EQ(requestCount(QStringLiteral("geozoneSave")), 0);
}

// "Compete" tapped before the stored fence has come says that it is loading and saves nothing; once
// the fence is shown, it saves.
TEST_F(FenceEditorTest, CompeteBeforeTheStoredFenceHasComeSaysItIsLoading)
{
    storeFence(QStringLiteral("1500"));
    // The reply is held at the server, so the tap surely falls between the editor's request and
    // its fence. The screen is pushed onto the stack directly here, and the test waits only until
    // that one reply is held.
    m_server->forceHold(QStringLiteral("getGeozoneInfo"));
    m_screen = new CarSettingFenceController;
    m_stack->pushViewController(m_screen, false);
    ASSERT_TRUE(waitUntil([&] { return m_server->heldCount() == 1; }));
    auto* compete = qobject_cast<QAbstractButton*>(m_screen->navigationItem()->rightItem());
    compete->click();
    EXPECT_EQ(toastText(), L(QStringLiteral("Loading")));

    m_server->releaseHeld();
    advance(2); // the toast goes
    // Checked after the fence has come: the early tap must not have been remembered and carried
    // out later.
    EXPECT_EQ(requestCount(QStringLiteral("geozoneSave")), 0);
    ASSERT_EQ(circleRadius(), 1500);
    compete->click();
    EXPECT_TRUE(waitUntil([&] { return requestCount(QStringLiteral("geozoneSave")) == 1; }));
    // Lets the save finish within this test, so that its reply does not arrive while the fixture
    // is being taken down.
    runDueTasksAndWaitForReplies();
}

TEST_F(FenceEditorTest, CompeteSavesTheFenceOnScreenAndReturns)
{
    storeFence(QStringLiteral("1500"));
    openEditor();
    // Moves the radius from 1500 to 1600, so the value saved can be told from the one already
    // stored.
    tap(m_screen->radiusBar()->plusButton());
    auto* compete = qobject_cast<QAbstractButton*>(m_screen->navigationItem()->rightItem());
    ASSERT_NE(compete, nullptr);
    EXPECT_EQ(compete->text(), L(QStringLiteral("Compete")));
    compete->click();
    ASSERT_TRUE(waitUntil([&] { return m_server->lastRequest(QStringLiteral("geozoneSave")).has_value(); }));
    runDueTasksAndWaitForReplies();
    const TrackServer::RecordedRequest saved = *m_server->lastRequest(QStringLiteral("geozoneSave"));
    // The request and the server's world are both checked: the first shows what the editor sent,
    // the second that it was stored.
    EXPECT_EQ(saved.params.value(QStringLiteral("radius")).toDouble(), 1600);
    EXPECT_EQ(m_server->world().vehicle(DemoWorld::carImei)->fence->radius.toDouble(), 1600);
    // The editor closes on the manual clock after the save, so that clock has to move before the
    // top screen is looked at.
    advance(2);
    EXPECT_NE(m_stack->topViewController(), m_screen.data());
}

TEST_F(FenceEditorTest, BackLeavesWithoutSavingAndTheNextVisitShowsTheStoredFence)
{
    storeFence(QStringLiteral("1500"));
    openEditor();
    // Leaves an unsaved 1600 on screen. The second visit uses a new editor, so the 1500 it shows
    // can only have come from the server.
    tap(m_screen->radiusBar()->plusButton());
    auto* back = qobject_cast<QAbstractButton*>(m_screen->navigationItem()->leftItem());
    ASSERT_NE(back, nullptr);
    back->click();
    runDueTasksAndWaitForReplies();
    EXPECT_FALSE(m_server->lastRequest(QStringLiteral("geozoneSave")).has_value());
    openEditor();
    EXPECT_FLOAT_EQ(radius(), 1500);
}

// The "saving" indicator stands over the whole window; however its save ends, it goes and the
// window takes taps again. A released editor leaves the save to finish on the server.
TEST_F(FenceEditorTest, TheSavingIndicatorGoesHoweverTheSaveEnds)
{
    // The ways a save can end here: its own reply fails with HTTP 500, its own reply carries code
    // 405, another call gets 405 while the save is still waiting, or the editor is destroyed
    // before the reply.
    enum class End { Failed, ExpiredItself, ExpiredElsewhere, EditorReleased };
    const struct
    {
        const char* name;
        End end;
    } cases[] = { { "failed", End::Failed }, { "expired itself", End::ExpiredItself },
        { "another call expired", End::ExpiredElsewhere }, { "editor released", End::EditorReleased } };
    const QString save = QStringLiteral("geozoneSave");
    const auto covered = [this] { return indicatorCoversCentre(m_window.get()); };
    for (const auto& c : cases) {
        storeFence(QStringLiteral("1500"));
        openEditor();
        tap(m_screen->radiusBar()->plusButton());
        if (c.end == End::Failed)
            m_server->forceHttpStatus(save, 500);
        if (c.end == End::ExpiredItself)
            m_server->forceCode(save, 405);
        m_server->forceHold(save); // the indicator is seen spinning first
        qobject_cast<QAbstractButton*>(m_screen->navigationItem()->rightItem())->click();
        processPostedEvents();
        // The indicator is looked at only after posted events have run and half a second has
        // passed on the manual clock, which does not move by itself.
        manualClock()->advance(0.5);
        ASSERT_TRUE(covered()) << c.name;
        if (c.end == End::EditorReleased) {
            // Deleting the stack destroys the editor inside it. The window gets a new root at
            // once, so the rest of the case still has a screen to work with.
            delete m_stack;
            m_stack = new NavigationController(new FCBaseController, &m_owner);
            m_window->setRootViewController(m_stack);
        }
        // In the released case this comes after the editor's end, so it also shows that the
        // request still reaches the server without it.
        ASSERT_TRUE(waitForRequest(save)) << c.name;

        if (c.end == End::ExpiredElsewhere) {
            // The save is still held at this point, so the 405 on this unrelated call arrives
            // while "saving" is on screen.
            m_server->forceCode(QStringLiteral("getCarList"), 405);
            ApiRequest::doGetCarList(qApp, DemoWorld::demoUserId, {}, {});
            ASSERT_TRUE(waitForRequest(QStringLiteral("getCarList"))) << c.name;
        }
        // Checked before the held reply is let go: the indicator has to leave with its editor and
        // not wait for an answer.
        if (c.end == End::EditorReleased) {
            processPostedEvents();
            EXPECT_FALSE(covered()) << c.name << ": the indicator outlived its editor";
        }
        m_server->releaseHeld(save);
        // A result stands for a second.
        EXPECT_TRUE(waitUntil([&] {
            // Each round sends pending deletions and moves the manual clock by half a second. Real
            // waiting alone would never end the result's display, since that runs on the manual
            // clock.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            manualClock()->advance(0.5);
            return !covered();
        })) << c.name;
        if (c.end == End::EditorReleased) {
            // The save went on without its editor; the editor opened again shows it.
            ASSERT_TRUE(waitForReplies());
            // The plus tap made 1600 of the stored 1500, so this value can only come from the save
            // that outlived its editor.
            EXPECT_EQ(m_server->world().vehicle(DemoWorld::carImei)->fence->radius.toDouble(), 1600);
            openEditor();
            EXPECT_FLOAT_EQ(radius(), 1600);
        }
        // Null when the case destroyed the editor and no new one was opened; then there is nothing
        // to pop.
        if (m_screen)
            pop();
        m_server->clearRequests();
    }
}

// A lock coming up while the fence saves stands above "Saving..." but leaves it to the save: unlocked
// before the reply, the spinner stands again; under the lock or not, the reply shows "Saved" and
// the editor closes, as without the lock.
TEST_F(FenceEditorTest, ALockDuringTheSaveLeavesItsIndicatorToTheSave)
{
    const QString save = QStringLiteral("geozoneSave");
    const auto covered = [this] { return indicatorCoversCentre(m_window.get()); };
    // The lock comes up in both rounds while the reply is held; they differ only in whether it is
    // dismissed before or after that reply.
    for (const bool unlockFirst : { true, false }) {
        SCOPED_TRACE(unlockFirst ? "unlocked before the reply" : "unlocked after the reply");
        storeFence(QStringLiteral("1500"));
        openEditor();
        tap(m_screen->radiusBar()->plusButton());
        m_server->forceHold(save);
        qobject_cast<QAbstractButton*>(m_screen->navigationItem()->rightItem())->click();
        processPostedEvents();
        manualClock()->advance(0.5);
        ASSERT_TRUE(covered());
        // The save must have reached the server before the lock appears, so that the lock meets a
        // save truly under way.
        ASSERT_TRUE(waitForRequest(save));

        QPointer<QXLockVC> lock = QXLockVC::showVerifyLockVCInVC(m_stack, {}, {});
        ASSERT_NE(lock, nullptr);
        processPostedEvents();
        manualClock()->advance(0.5);
        EXPECT_FALSE(covered()) << "the lock stands above the indicator";
        if (unlockFirst) {
            lock->dismissViewControllerAnimated(false);
            processPostedEvents();
            // Expected without moving the clock: the spinner was only hidden beneath the lock, not
            // taken down and started again.
            EXPECT_TRUE(covered()) << "the save still runs under its indicator";
        }
        m_server->releaseHeld(save);
        EXPECT_EQ(indicatorResult(), L(QStringLiteral("Saved")));
        // Long enough for the result's display and the closing that follows it; in the second
        // round this happens with the lock still up.
        manualClock()->advance(1.6); // the follow-up closes the editor
        EXPECT_NE(m_stack->topViewController(), m_screen.data());
        // Only the round that unlocks late still has a lock here. In the other, the pointer is
        // null if the dismissed lock has been destroyed.
        if (lock)
            lock->dismissViewControllerAnimated(false);
        processPostedEvents();
        // After one more second the indicator must be gone for good, so neither the lock nor the
        // closing editor has left it over the window.
        manualClock()->advance(1);
        EXPECT_FALSE(covered());
        EXPECT_EQ(m_server->world().vehicle(DemoWorld::carImei)->fence->radius.toDouble(), 1600);
        if (m_screen)
            pop();
        m_server->clearRequests();
    }
}
