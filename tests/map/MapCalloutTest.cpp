// The vehicle call-out of the live-position map: the record it shows, the address looked up for the
// marker, closing it, and the detail screen with the last address found.

#include "MapFixture.h"

#include "devices/CarDetailInformationController.h"
#include "map/PaoPaoView.h"
#include "platform/ui/ImageButton.h"
#include "server/TrackServer.h"

#include <QTest>

namespace {

// Takes the live-position map through binding a record, adding the vehicle's marker and tapping
// the call-out that comes with it. The record must be bound before the marker is added, because
// the call-out takes its texts when it is built. Adding the marker also sends a lookup, whose
// answer later replaces the address line and is handed to the detail screen. Tests that depend on
// when an answer comes hold the scripted services and release them by hand.
const QGeoCoordinate car(22.5432123, 114.0578654);

// Only the status and the address vary between tests. Status "1" is shown as Online and "0" as
// Offline.
CarLocationData record(const QString& status, const QString& address)
{
    CarLocationData data;
    data.plateNum = QStringLiteral("粤B12345");
    data.status = status;
    data.acc = QStringLiteral("1");
    data.time = QStringLiteral("2024-01-15 09:00:00");
    data.addres = address;
    return data;
}

// Builds the whole label text, with its leading spaces and the translated caption, so that tests
// can compare for equality and notice a leftover of another address.
QString addressLine(const QString& address)
{
    return QStringLiteral("  ") + L(QStringLiteral("Address")) + QStringLiteral(":  ") + address;
}

// The point is in the widget's own coordinates. The click goes straight to that widget, so the
// test chooses which part of the call-out is hit.
void tap(QWidget* widget, const QPoint& at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

} // namespace

class MapCalloutTest : public MapFixture
{
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        startTrackServer(); // the detail screen asks the server for the vehicle
        m_host = showHost(MapScreenType::LivePosition);
    }

    // The call-out of the vehicle marker built last, as the map shows it.
    PaoPaoView* callout() const
    {
        // Asked for again after each new marker, since removing a marker deletes its call-out and
        // a kept pointer would dangle.
        const QList<PaoPaoView*> all = mapView()->findChildren<PaoPaoView*>();
        return all.isEmpty() ? nullptr : all.last();
    }

    CarDetailInformationController* detailOnTop() const
    {
        // Null while another kind of screen is on top, which lets the tests wait for the detail to
        // be pushed after a tap.
        return qobject_cast<CarDetailInformationController*>(m_stack->topViewController());
    }

    // Kept to check that closing the call-out leaves this screen on top.
    MapHostScreen* m_host = nullptr;
};

TEST_F(MapCalloutTest, TheVehicleOpensWithItsRecordAndThenItsAddress)
{
    m_services->setGeocodeResult({ MapSearchError::NoError, QStringLiteral("深南大道 1 号") });
    sharedMap()->bindData(record(QStringLiteral("1"), QStringLiteral("旧地址")));
    sharedMap()->addAnnotation(car, MapMarkerTitle::First);

    PaoPaoView* view = callout();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible()) << "selected when added";
    EXPECT_EQ(view->size(), QSize(260, 160));
    EXPECT_EQ(ViewController::tag(view), 1);
    EXPECT_EQ(view->nameLabel()->text(), QStringLiteral("  粤B12345"));
    // The answer has not been delivered yet, so the bound record's own address stands in the label
    // until then.
    EXPECT_EQ(view->addressLabel()->text(), addressLine(QStringLiteral("旧地址")));
    ASSERT_EQ(m_services->geocodeRequests().size(), 1);
    EXPECT_EQ(
        m_services->geocodeRequests()[0], QGeoCoordinate(double(float(car.latitude())), double(float(car.longitude()))))
        << "asked in single precision";
    // Shows that the check above means something: a float near 114 moves in steps of about
    // 0.0000076, so 114.0578654 cannot pass through it unchanged.
    EXPECT_NE(m_services->geocodeRequests()[0], car);

    ASSERT_TRUE(
        waitUntil([&] { return view->addressLabel()->text() == addressLine(QStringLiteral("深南大道 1 号")); }));
}

TEST_F(MapCalloutTest, EveryNewVehicleViewShowsTheRecordBoundThenAndAsksAgain)
{
    sharedMap()->bindData(record(QStringLiteral("1"), QStringLiteral("旧地址")));
    sharedMap()->addAnnotation(car, MapMarkerTitle::First);
    EXPECT_EQ(callout()->stateLabel()->text(),
        QStringLiteral("  ") + L(QStringLiteral("status")) + QStringLiteral(":  ") + L(QStringLiteral("Online")));

    // The old marker goes first, so the call-out found below can only be the one built for the
    // second record.
    sharedMap()->removeAllAnnotation();
    sharedMap()->bindData(record(QStringLiteral("0"), QStringLiteral("新地址")));
    sharedMap()->addAnnotation(QGeoCoordinate(22.55, 114.06), MapMarkerTitle::First);
    EXPECT_EQ(callout()->stateLabel()->text(),
        QStringLiteral("  ") + L(QStringLiteral("status")) + QStringLiteral(":  ") + L(QStringLiteral("Offline")));
    EXPECT_EQ(callout()->addressLabel()->text(), addressLine(QStringLiteral("新地址")));
    // One lookup for each marker added. The second is sent although the first vehicle was already
    // looked up.
    EXPECT_EQ(m_services->geocodeRequests().size(), 2);
    EXPECT_EQ(mapView()->findChildren<PaoPaoView*>().size(), 1) << "the old call-out went with its marker";
}

TEST_F(MapCalloutTest, AnAnswerForAVehicleShownBeforeIsDropped)
{
    m_services->setGeocodeResult({ MapSearchError::NoError, QStringLiteral("旧车的地址") });
    // Held before the first marker is added, so that neither lookup is answered until both
    // vehicles have been bound.
    m_services->hold();
    sharedMap()->bindData(record(QStringLiteral("1"), QStringLiteral("旧地址")));
    sharedMap()->addAnnotation(car, MapMarkerTitle::First);
    sharedMap()->removeAllAnnotation();
    sharedMap()->bindData(record(QStringLiteral("1"), QStringLiteral("新地址")));
    // Changes the result for the second lookup only; the first, already waiting, keeps the address
    // set when it was asked.
    m_services->setGeocodeResult({ MapSearchError::NotFound, QString() });
    sharedMap()->addAnnotation(car, MapMarkerTitle::First);
    // Removing the marker does not withdraw its lookup, so the late answer really arrives and has
    // to be turned away.
    ASSERT_EQ(m_services->heldCount(), 2);
    m_services->release(); // the old vehicle's address first, then none for the new one

    // Had the first answer been accepted, the label would read 旧车的地址. The second finds nothing and
    // leaves the bound address in place.
    EXPECT_EQ(callout()->addressLabel()->text(), addressLine(QStringLiteral("新地址")));
    tap(callout()->nameLabel(), QPoint(20, 10));
    ASSERT_TRUE(waitUntil([&] { return detailOnTop() != nullptr; }));
    // The label is not the only place a stale answer could reach: the address kept for the detail
    // screen must be empty as well.
    EXPECT_FALSE(detailOnTop()->geoAddress().has_value());
}

TEST_F(MapCalloutTest, AFailedLookupKeepsTheRecordsAddress)
{
    m_services->setGeocodeResult({ MapSearchError::NotFound, QString() });
    sharedMap()->bindData(record(QStringLiteral("0"), QStringLiteral("旧地址")));
    // Holding makes the moment of the failure certain. Without it the label check could pass
    // merely because the answer had not come yet.
    m_services->hold();
    sharedMap()->addAnnotation(car, MapMarkerTitle::First);
    ASSERT_EQ(m_services->heldCount(), 1);
    m_services->release(); // the failure is answered now
    EXPECT_EQ(callout()->addressLabel()->text(), addressLine(QStringLiteral("旧地址")));

    // Opening the detail: no address was found.
    tap(callout()->backgroundImageView(), QPoint(40, 40));
    ASSERT_TRUE(waitUntil([&] { return detailOnTop() != nullptr; }));
    EXPECT_FALSE(detailOnTop()->geoAddress().has_value());
    // The detail still gets the bound record when no address was found.
    EXPECT_EQ(detailOnTop()->currentLocation().status, QStringLiteral("0"));
}

TEST_F(MapCalloutTest, TheCloseButtonClosesTheCalloutAndTheMarkerStays)
{
    sharedMap()->bindData(record(QStringLiteral("1"), QStringLiteral("旧地址")));
    sharedMap()->addAnnotation(car, MapMarkerTitle::First);
    // A second marker at the same place, added after the vehicle's, must neither close the
    // call-out nor disappear when the call-out is closed.
    sharedMap()->addAnnotation(car, MapMarkerTitle::CurrentLocation);
    PaoPaoView* view = callout();
    ASSERT_TRUE(view->isVisible());
    ImageButton* close = view->removeButton();
    tap(close, close->rect().center());
    EXPECT_FALSE(view->isVisible());
    // Closing ends the map's selection too, not just the view's visibility.
    EXPECT_EQ(mapView()->selectedAnnotation(), nullptr);
    EXPECT_EQ(mapView()->annotations().size(), 2);
    // Taps on other parts of the call-out open the detail, so the close button must keep its click
    // to itself.
    EXPECT_EQ(m_stack->topViewController(), m_host) << "no detail";
}

TEST_F(MapCalloutTest, TheDetailGetsTheRecordAndTheLastAddressUntilNewDataIsBound)
{
    m_services->setGeocodeResult({ MapSearchError::NoError, QStringLiteral("深南大道 1 号") });
    sharedMap()->bindData(record(QStringLiteral("1"), QStringLiteral("旧地址")));
    sharedMap()->addAnnotation(car, MapMarkerTitle::First);
    // The tap has to wait for the answer, because the detail receives the address known at the
    // moment it is opened.
    ASSERT_TRUE(waitUntil([&] { return callout()->addressLabel()->text().contains(QStringLiteral("深南大道")); }));

    tap(callout()->nameLabel(), QPoint(20, 10));
    ASSERT_TRUE(waitUntil([&] { return detailOnTop() != nullptr; }));
    // The bare address is handed over, without the caption that the label puts before it.
    EXPECT_EQ(detailOnTop()->geoAddress(), QStringLiteral("深南大道 1 号"));
    EXPECT_EQ(detailOnTop()->currentLocation().plateNum, QStringLiteral("粤B12345"));
    EXPECT_TRUE(mapView()->annotations().isEmpty()) << "the host left: the map was cleared";

    // Back on the map, another vehicle is bound before its lookup answers.
    m_stack->popViewControllerAnimated(false);
    // Held from here to the end of the test, so the second vehicle's lookup stays unanswered while
    // its detail is opened.
    m_services->hold();
    CarLocationData other = record(QStringLiteral("0"), QStringLiteral("别处"));
    other.plateNum = QStringLiteral("粤B99999");
    sharedMap()->bindData(other);
    sharedMap()->addAnnotation(car, MapMarkerTitle::First);
    EXPECT_EQ(callout()->nameLabel()->text(), QStringLiteral("  粤B99999"));
    // The time label opens the detail just as the name label and the background do in the other
    // taps.
    tap(callout()->timeLabel(), QPoint(20, 10));
    ASSERT_TRUE(waitUntil([&] { return detailOnTop() != nullptr; }));
    EXPECT_FALSE(detailOnTop()->geoAddress().has_value()) << "the earlier vehicle's address is not this one's";
    EXPECT_EQ(detailOnTop()->currentLocation().plateNum, QStringLiteral("粤B99999"));
}
