/*
 * Checks the plain rules behind the device screens without a window or a server: how vehicles are
 * split into tabs and described, which menu each kind gets, when a form is refused, how brands are
 * grouped and which address is shown. Each test hands small values straight to the rule functions
 * and compares the results, so the cases depend on no state and no order.
 */
#include "devices/CarChoiceRules.h"
#include "devices/CarDetailRows.h"
#include "devices/CarListRules.h"
#include "devices/EditCarRules.h"

#include <gtest/gtest.h>

using namespace CarListRules;

namespace {

// The expiration defaults to true, the value under which the status decides the subtitle. A test
// passes false to get a vehicle in arrears.
CarData car(OptionalText status, OptionalText icon = std::nullopt, OptionalText expiration = QStringLiteral("true"))
{
    CarData data;
    data.status = status;
    data.vehicleIcon = icon;
    data.expirationStr = expiration;
    return data;
}

} // namespace

// Two readings of the status exist side by side. The tabs compare the text with "0", while a row
// turns it into a number, so an absent status or "00" counts as online in the tabs and as offline
// in the row.
TEST(CarListRulesTest, TabsSplitOnTheTextZeroWhileRowsReadAnInteger)
{
    const QList<CarData> cars { car(QStringLiteral("1")), car(QStringLiteral("0")), car(std::nullopt),
        car(QStringLiteral("00")) };
    const Partition parts = partition(cars);
    EXPECT_EQ(parts.all.size(), 4);
    EXPECT_EQ(parts.online.size(), 3) << "absent and \"00\" are not the text \"0\"";
    EXPECT_EQ(parts.offline.size(), 1);
    EXPECT_EQ(subtitleKey(cars.at(2)), QStringLiteral("Offline")) << "absent status reads as 0 in the row";
    EXPECT_EQ(pictureName(cars.at(3)), QStringLiteral("离线汽车"));
    EXPECT_EQ(subtitleKey(car(QStringLiteral("1"), std::nullopt, QStringLiteral("false"))), QStringLiteral("Arrearage"));
    // The expiration is looked at before the status, so an online and an offline vehicle both read
    // as in arrears.
    EXPECT_EQ(subtitleKey(car(QStringLiteral("0"), std::nullopt, QStringLiteral("false"))), QStringLiteral("Arrearage"));
}

// The tap menu is the same for every vehicle. The long-press menu depends on the icon, and a car
// gets no Command there.
TEST(CarListRulesTest, MenusByKind)
{
    EXPECT_EQ(tapMenu(), (QList<CarAction> { CarAction::Switch, CarAction::Command, CarAction::Edit }));
    EXPECT_EQ(longPressMenu(car(QStringLiteral("1"), QStringLiteral("mtc"))),
        (QList<CarAction> { CarAction::TestMode, CarAction::Switch, CarAction::Command, CarAction::Edit }));
    EXPECT_EQ(longPressMenu(car(QStringLiteral("1"), QStringLiteral("car"))),
        (QList<CarAction> { CarAction::TestMode, CarAction::Switch, CarAction::Edit }));
    EXPECT_EQ(actionKey(CarAction::Command), QStringLiteral("command"));
}

// The first rule broken decides the message. With plate and brand both empty, the form asks for
// the plate.
TEST(EditCarRulesTest, ChecksInOrder)
{
    using EditCarRules::Mode;
    const QString fifteen(15, QLatin1Char('x'));
    const QString sixteen(16, QLatin1Char('x'));
    const QString tooLong = QStringLiteral("The license plate number or the device name should be less than 15");
    struct Case
    {
        Mode mode;
        EditCarRules::Entries entries;
        QString expected;
    };
    // The entries are plate, name, model ids and type. Fifteen characters pass and sixteen are
    // refused, for the plate and the name alike. A plate of three spaces passes because nothing is
    // trimmed. When adding, a brand is required unless the type is mtc, and the name may stay
    // empty; when editing it is the other way round.
    const Case cases[] = {
        { Mode::Add, { fifteen, fifteen, QStringLiteral("1,2,3"), QString() }, QString() },
        { Mode::Add, { sixteen, QString(), QStringLiteral("1,2,3"), QString() }, tooLong },
        { Mode::Edit, { QStringLiteral("A1"), sixteen, QString(), QString() }, tooLong },
        { Mode::Add, { QString(), QString(), QString(), QString() }, QStringLiteral("Please enter plate No") },
        { Mode::Add, { QStringLiteral("   "), QString(), QStringLiteral("1,2,3"), QString() }, QString() },
        { Mode::Add, { QStringLiteral("A1"), QString(), QString(), QString() }, QStringLiteral("Please enter brand") },
        { Mode::Add, { QStringLiteral("A1"), QString(), QString(), QStringLiteral("mtc") }, QString() },
        { Mode::Edit, { QStringLiteral("A1"), QString(), QString(), QString() },
            QStringLiteral("DeviceName cannot be empty") },
        { Mode::Edit, { QStringLiteral("A1"), QStringLiteral("n"), QString(), QString() }, QString() },
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditCarRules::refusal(c.mode, c.entries), c.expected) << c.entries.plate.toStdString();
}

TEST(CarChoiceRulesTest, BrandsGroupByFirstInitialAndShortListsShrink)
{
    CarBrand b1, a1, b2;
    b1.bFirst = QStringLiteral("B");
    b1.name = QStringLiteral("b1");
    a1.bFirst = QStringLiteral("A");
    b2.bFirst = QStringLiteral("B");
    b2.name = QStringLiteral("b2");
    const CarChoiceRules::BrandGroups groups = CarChoiceRules::groupBrands({ b1, a1, b2 });
    // The initials keep the order in which they first appear, here B before A, and are not sorted.
    EXPECT_EQ(groups.bFirst, (QStringList { QStringLiteral("B"), QStringLiteral("A") }));
    ASSERT_EQ(groups.dataDic.value(QStringLiteral("B")).size(), 2);
    // Within a group the brands keep their order from the list too, so b2 comes after b1 although
    // a1 stood between them.
    EXPECT_EQ(groups.dataDic.value(QStringLiteral("B")).at(1).name, QStringLiteral("b2"));

    // Nine rows come to 450, which is 50 a row, and the list shrinks to that. With ten rows there
    // is no value, and the list keeps its height.
    EXPECT_EQ(CarChoiceRules::shrunkHeight(9, 568), std::optional<int>(450));
    EXPECT_EQ(CarChoiceRules::shrunkHeight(10, 568), std::nullopt);
    EXPECT_EQ(CarChoiceRules::carID(QStringLiteral("12"), QStringLiteral("345"), QStringLiteral("6789")),
        QStringLiteral("12,345,6789"));
    // Only the text 255 counts as accepted; a zero or a missing reply does not.
    EXPECT_TRUE(CarChoiceRules::isTaken(QStringLiteral("255")));
    EXPECT_FALSE(CarChoiceRules::isTaken(QStringLiteral("0")));
    EXPECT_FALSE(CarChoiceRules::isTaken(std::nullopt));
}

TEST(CarDetailRowsTest, GeocodedAddressFillsOnlyAMissingOrEmptyOne)
{
    struct Case
    {
        OptionalText own;
        std::optional<QString> geo;
        OptionalText expected;
    };
    const Case cases[] = {
        { QStringLiteral(""), QStringLiteral("geo"), QStringLiteral("geo") },
        { std::nullopt, QStringLiteral("geo"), QStringLiteral("geo") },
        { QStringLiteral("own"), QStringLiteral("geo"), QStringLiteral("own") },
        { QStringLiteral(""), std::nullopt, QStringLiteral("") },
    };
    for (const Case& c : cases) {
        CarLocationData position;
        position.addres = c.own;
        // Changes the position in place. An address of its own wins over the geocoded one, and
        // with neither at hand the empty text stays as it was.
        CarDetailRows::applyAddressRule(position, c.geo);
        EXPECT_EQ(position.addres, c.expected);
    }
    CarLocationData position;
    position.status = QStringLiteral("1");
    position.acc = QStringLiteral("0");
    // The values are found by position: 2 is the status, 3 the ACC and 6 the IMEI, as in the rows
    // of the detail screen. An empty detail record must still give the full list.
    const QStringList values = CarDetailRows::values(CarDetailData {}, position, QStringLiteral("42"));
    EXPECT_EQ(values.at(2), QStringLiteral("Online"));
    EXPECT_EQ(values.at(3), QStringLiteral("OFF"));
    EXPECT_EQ(values.at(6), QStringLiteral("42"));
}
