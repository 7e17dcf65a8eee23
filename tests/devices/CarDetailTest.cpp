// The vehicle detail as a user reads it, at the phone sizes and in both languages: every title and
// its value in the row, whole and inside the window.

#include "DeviceFixture.h"

#include "devices/CarDetailInformationController.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/ui/TableViewCell.h"
#include "screenbase/FCBaseController.h"

#include <QLabel>

namespace {

// One run of the test: a screen size and a language. The name becomes part of the test's name, so
// it may hold only letters and digits and must differ from the others.
struct Phone
{
    const char* name;
    QSize size;
    const char* language;
};

class CarDetailTest : public DeviceFixture, public ::testing::WithParamInterface<Phone>
{
protected:
    void SetUp() override
    {
        // Size and language are set before the base SetUp, so that whatever it builds already uses
        // them.
        DeviceEnv::sharedInstance()->setMainScreenSize(GetParam().size);
        Localizer::sharedInstance()->setLanguage(QString::fromLatin1(GetParam().language));
        DeviceFixture::SetUp();
    }

    // The label's rectangle in the window's coordinates.
    QRect inWindow(const QWidget* label) const
    {
        // mapTo requires the window to be an ancestor of the label, which holds for a label in a
        // shown cell.
        return QRect(label->mapTo(m_window.get(), QPoint(0, 0)), label->size());
    }

    // True when the label shows all of its text: wrapped at its width, it fits its height.
    static bool showsWhole(const QLabel* label)
    {
        // The height of 10000 is only there to leave the text free to grow downwards, so the width
        // alone decides the wrapping. A label 100 wide and 20 high whose text wraps to two lines
        // of 18 needs 36 and fails.
        const QRect needed
            = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, label->text());
        // The width is checked too, because a single word longer than the label cannot be wrapped
        // and would stick out sideways.
        return needed.width() <= label->width() && needed.height() <= label->height();
    }
};

} // namespace

TEST_P(CarDetailTest, EveryTitleHasItsValueWholeInsideTheWindow)
{
    logIn();
    // The detail screen shows the current vehicle, so it is chosen before the screen is created.
    CarListManager::sharedInstance()->setCurrentImei(DemoWorld::carImei);
    auto* detail = new CarDetailInformationController;
    CarLocationData position;
    position.addres = QStringLiteral("");
    position.status = QStringLiteral("1");
    position.acc = QStringLiteral("0");
    position.time = QStringLiteral("2024-06-12 19:00:00");
    detail->setCurrentLocation(position);
    // Empty in the position: the geocoded one shows, on two lines on a narrow phone.
    detail->setGeoAddress(QStringLiteral("广东省深圳市南山区科技园南区高新南七道18号"));
    show(new FCBaseController, detail);
    ASSERT_TRUE(waitForRequest(QStringLiteral("getDeviceDetail")));
    TableView* table = detail->tableView();
    // A recorded request does not mean that the reply is on screen yet. The first row's value
    // stays empty until then.
    ASSERT_TRUE(waitUntil([&] {
        TableViewCell* cell = table->cellForRow({ 0, 0 });
        return cell && !cell->detailTextLabel()->text().isEmpty();
    }));

    const DemoVehicle& car = *world().vehicle(DemoWorld::carImei);
    // In the order of the table's rows. The status 1 set above has to read as Online and the acc 0
    // as OFF, both in the language of the run.
    const QString rows[][2] = {
        { L(QStringLiteral("Target name")), car.deviceName },
        { L(QStringLiteral("Plate No")), car.plateNum },
        { L(QStringLiteral("status")), L(QStringLiteral("Online")) },
        { QStringLiteral("ACC"), L(QStringLiteral("OFF")) },
        { L(QStringLiteral("Time")), QStringLiteral("2024-06-12 19:00:00") },
        { L(QStringLiteral("Address")), QStringLiteral("广东省深圳市南山区科技园南区高新南七道18号") },
        { L(QStringLiteral("IMEI")), DemoWorld::carImei },
    };
    const QRect window = m_window->rect();
    for (int row = 0; row < 7; ++row) {
        // On a screen 480 high the lower rows may lie outside the view, so each one is scrolled in
        // before its cell is asked for and measured.
        table->scrollToRow({ 0, row });
        processPostedEvents();
        TableViewCell* cell = table->cellForRow({ 0, row });
        ASSERT_NE(cell, nullptr) << row;
        const QLabel* title = cell->textLabel();
        const QLabel* value = cell->detailTextLabel();
        EXPECT_EQ(title->text(), rows[row][0]) << row;
        EXPECT_EQ(value->text(), rows[row][1]) << row;
        EXPECT_TRUE(title->isVisible() && value->isVisible()) << row;
        EXPECT_TRUE(window.contains(inWindow(title))) << row;
        EXPECT_TRUE(window.contains(inWindow(value)))
            << row << ": value at " << inWindow(value).x() << "," << inWindow(value).y() << " width " << value->width();
        // right() is the last column inside the rectangle, so a title at x 15 and 80 wide ends at
        // 94 and its value may start at 95. An equal column would already be an overlap.
        EXPECT_LT(inWindow(title).right(), inWindow(value).left()) << row << ": the value beside its title";
        EXPECT_TRUE(showsWhole(title)) << row;
        EXPECT_TRUE(showsWhole(value)) << row;
    }
    // No band is left under the table.
    EXPECT_EQ(QRect(table->mapTo(m_window.get(), QPoint(0, 0)), table->size()).bottom(), window.bottom());
}

// Both sizes run in both languages, as a text that fits in one may wrap or be cut in the other.
// The last argument turns the name field into the suffix of each test's name.
INSTANTIATE_TEST_SUITE_P(Phones, CarDetailTest,
    ::testing::Values(Phone { "en375", QSize(375, 667), "en-US" }, Phone { "zh375", QSize(375, 667), "zh-Hans-CN" },
        Phone { "en320", QSize(320, 480), "en-US" }, Phone { "zh320", QSize(320, 480), "zh-Hans-CN" }),
    [](const auto& info) { return std::string(info.param.name); });
