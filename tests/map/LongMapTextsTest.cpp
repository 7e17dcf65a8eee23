// The geocoder's address as long as its answer may be reaches the vehicle call-out cut as the
// server's addresses are.

#include "MapFixture.h"

#include "map/PaoPaoView.h"
#include "net/TextLimits.h"

namespace {

// Gives the scripted geocoder an address of 1024 * 1024 characters and follows it into the vehicle
// call-out, where only a piece bounded by TextLimits::address may appear.
class LongMapTexts : public MapFixture
{
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        showHost(MapScreenType::LivePosition);
    }
};

} // namespace

TEST_F(LongMapTexts, TheGeocodersAddressShowsCutInTheCallout)
{
    // Set before the marker is added, since adding it starts the lookup.
    m_services->setGeocodeResult({ MapSearchError::NoError, QString(1024 * 1024, u'Z') });
    CarLocationData record;
    record.plateNum = QStringLiteral("粤B12345");
    record.status = QStringLiteral("1");
    sharedMap()->bindData(record);
    sharedMap()->addAnnotation(QGeoCoordinate(22.5432123, 114.0578654), MapMarkerTitle::First);
    const QList<PaoPaoView*> callouts = mapView()->findChildren<PaoPaoView*>();
    ASSERT_FALSE(callouts.isEmpty());
    const QLabel* address = callouts.last()->addressLabel();
    // The record holds no Z, so this run of them can only come from the geocoder's answer.
    ASSERT_TRUE(waitUntil([&] { return address->text().contains(QStringLiteral("ZZZZZZZZ")); }));
    EXPECT_EQ(address->text().count(u'Z'), TextLimits::address - 1);
    // The extra 40 leaves room for the caption and spaces around the address.
    EXPECT_LE(address->text().size(), TextLimits::address + 40);
}
