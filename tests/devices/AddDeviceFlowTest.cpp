/*
 * Walks the whole way of adding a device: an IMEI typed or scanned from the add screen, the
 * server's check, the form, a model if the vehicle is a car, and activation. Each test opens the
 * add screen either for a logged-in user or with the phone and password of a fresh registration.
 * It then taps, moves the manual clock and compares the requests the server recorded with the
 * screen on top. The clock has to be moved for a follow-up to run, so the indicator's result is
 * read first and the next screen after it.
 */
#include "DeviceFixture.h"
#include "QrFrame.h"

#include "devices/ActivateViewController.h"
#include "devices/AddDeviceViewController.h"
#include "devices/ChooseCarViewController.h"
#include "devices/EditCarViewController.h"
#include "devices/InputIMEIViewController.h"
#include "devices/ModelsCarViewController.h"
#include "devices/ScanPaneViewController.h"
#include "devices/SeriesCarViewController.h"
#include "platform/Localizer.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Camera.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextField.h"
#include "screenbase/FCBaseController.h"
#include "store/StorageKeys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>

namespace {

class AddDeviceFlowTest : public DeviceFixture
{
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        // The unique_ptr hands the source to the camera, and the raw pointer stays here so that a
        // test can feed it frames. m_source is null until the factory is first called.
        Camera::setSourceFactory([this] {
            auto source = std::make_unique<TestFrameSource>();
            m_source = source.get();
            return source;
        });
    }

    // Both flags follow loggedIn. Without a login the screen is given the phone and password
    // instead, because it then has to log in itself before it can check a device.
    AddDeviceViewController* openAdd(bool loggedIn)
    {
        auto* add = new AddDeviceViewController;
        add->setIsFirst(loggedIn);
        add->setIsFirstAdd(loggedIn);
        if (!loggedIn) {
            add->setIphone(m_phone);
            add->setPassWord(m_password);
        }
        // The base controller lies beneath the add screen, so the stack starts at depth 2 and a
        // return home shows as depth 1.
        show(new FCBaseController, add);
        return add;
    }

    // Scans code on the add screen; true once the scanner has gone again.
    bool scan(AddDeviceViewController* add, const QString& code)
    {
        tap(add->nextBtn());
        manualClock()->advance(0);
        auto* scanner = top<ScanPaneViewController>();
        // top() gives null when another screen is on top. A frame is fed only to a running source,
        // otherwise the wait below could not succeed.
        if (!scanner || !m_source || !m_source->isRunning())
            return false;
        m_source->feed(qrFrame(code));
        return waitUntil([&] { return top<AddDeviceViewController>() != nullptr; });
    }

    // The add screen's stack after a successful check: the form with its type.
    EditCarViewController* formAfterCheck()
    {
        // EXPECT rather than ASSERT, since a fatal assertion of GoogleTest needs a function
        // returning void. Callers therefore check the returned form for null themselves.
        EXPECT_EQ(indicatorResult(), L(QStringLiteral("Validation success")));
        runFollowUp();
        return top<EditCarViewController>();
    }

    TestFrameSource* m_source = nullptr;
    // No account exists for this phone at the start. A test that wants the login to succeed
    // creates it on the server first, and one that wants it refused leaves it out.
    QString m_phone = QStringLiteral("13900001111");
    QString m_password = QStringLiteral("pass1234");
};

} // namespace

TEST_F(AddDeviceFlowTest, TypedImeiOfTheLoggedInUserAddsTheDeviceAndReturnsHome)
{
    logIn();
    openAdd(true);
    tap(top<AddDeviceViewController>()->handBtn());
    manualClock()->advance(0);
    auto* input = top<InputIMEIViewController>();
    ASSERT_NE(input, nullptr);
    // The field is still empty here, so the tap must end in a toast without a request.
    tap(input->nextBtn());
    EXPECT_EQ(toastText(), L(QStringLiteral("IMEI can not be null")));
    EXPECT_EQ(requestCount(QStringLiteral("validateDevice")), 0);

    input->ImeiField()->setText(DemoWorld::spareOtherImei);
    tap(input->nextBtn());
    // Tapped again before the clock moves, while the first check is still under way.
    tap(input->nextBtn());
    EditCarViewController* form = formAfterCheck();
    EXPECT_EQ(requestCount(QStringLiteral("validateDevice")), 1) << "a second tap while checking sends nothing";
    EXPECT_EQ(requestCount(QStringLiteral("login")), 1) << "only the fixture's login";
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isAddCar());
    EXPECT_EQ(form->type(), QStringLiteral("mtc"));
    EXPECT_EQ(form->IMEIField()->text(), DemoWorld::spareOtherImei);
    // The row counts as gone in two ways: hidden, or moved above its parent's top edge. With y at
    // -44 and a height of 44 its bottom is -1, which passes even if the row is still marked
    // visible.
    EXPECT_FALSE(form->brandBtn()->parentWidget()->isVisibleTo(form->view())
        && form->brandBtn()->parentWidget()->geometry().bottom() >= 0)
        << "a vehicle that is not a car shows no brand row";

    form->carNumberField()->setText(QStringLiteral("B-1234"));
    tap(form->nextBtn());
    ASSERT_TRUE(waitForRequest(QStringLiteral("addDeviceToUser")));
    const auto sent = m_server->lastRequest(QStringLiteral("addDeviceToUser"));
    // keys() gives the names in sorted order, so the expected list is sorted too. Comparing the
    // whole list also proves that no carModels goes out for this type.
    EXPECT_EQ(sent->params.keys(),
        (QStringList { QStringLiteral("deviceName"), QStringLiteral("imei"), QStringLiteral("method"),
            QStringLiteral("plateNum"), QStringLiteral("userId"), QStringLiteral("ver") }));
    EXPECT_EQ(sent->params.value(QStringLiteral("plateNum")), QStringLiteral("B-1234"));
    // value() would give the same empty text for an absent key. Together with the key list above,
    // this shows that an unfilled name is sent, but empty.
    EXPECT_EQ(sent->params.value(QStringLiteral("deviceName")), QString());
    EXPECT_EQ(indicatorResult(), L(QStringLiteral("Operation done")));
    // Counted before the follow-up, so that only a list fetched after the add can raise the
    // number.
    const int lists = requestCount(QStringLiteral("getCarList"));
    runFollowUp();
    ASSERT_TRUE(waitUntil([&] { return top<ActivateViewController>() != nullptr; }));
    EXPECT_GT(requestCount(QStringLiteral("getCarList")), lists) << "activation only after the refresh";
    auto* activate = top<ActivateViewController>();
    EXPECT_TRUE(activate->isFirst());
    tap(activate->finishBtn());
    manualClock()->advance(0);
    EXPECT_EQ(m_stack->depth(), 1);
}

// A car that no account holds gets its model before it is added, as the real server takes it.
TEST_F(AddDeviceFlowTest, AFreeCarIsAddedWithTheModelChosenOnTheForm)
{
    logIn();
    openAdd(true);
    tap(top<AddDeviceViewController>()->handBtn());
    manualClock()->advance(0);
    top<InputIMEIViewController>()->ImeiField()->setText(DemoWorld::spareCarImei);
    tap(top<InputIMEIViewController>()->nextBtn());
    EditCarViewController* form = formAfterCheck();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->type(), QStringLiteral("car"));

    tap(form->brandBtn());
    manualClock()->advance(0);
    // Section F, its first brand; the series' second; the model's first.
    ASSERT_NE(tapRow<SeriesCarViewController>(QStringLiteral("getCarBrand"), { 3, 0 }), nullptr);
    // tapRow waits for one more getCarBrand request at each call, so the three taps wait for the
    // first, second and third list in turn.
    ASSERT_NE(tapRow<ModelsCarViewController>(QStringLiteral("getCarBrand"), { 0, 1 }), nullptr);
    auto* choose = tapRow<ChooseCarViewController>(QStringLiteral("getCarBrand"), { 0, 0 });
    ASSERT_NE(choose, nullptr);
    // The ids of brand, series and model joined by commas: 6, then 602, then 6021.
    EXPECT_EQ(choose->carID(), QStringLiteral("6,602,6021"));
    tap(choose->nextBtn());
    ASSERT_EQ(indicatorResult(), L(QStringLiteral("Send success")));
    runFollowUp();
    // The very form that opened the brand screens has to be on top again, not a new one, or what
    // it already holds would be lost.
    ASSERT_EQ(top<EditCarViewController>(), form);
    EXPECT_EQ(form->brandBtn()->text(), QStringLiteral("丰田"));

    form->carNumberField()->setText(QStringLiteral("粤B88888"));
    form->nameField()->setText(QStringLiteral("Family car"));
    tap(form->nextBtn());
    ASSERT_EQ(indicatorResult(), L(QStringLiteral("Operation done")));
    // The ids travel in the request, while the refreshed list below carries the names that belong
    // to them.
    EXPECT_EQ(m_server->lastRequest(QStringLiteral("addDeviceToUser"))->params.value(QStringLiteral("carModels")),
        QStringLiteral("6,602,6021"));
    runFollowUp();
    ASSERT_TRUE(waitUntil([&] { return top<ActivateViewController>() != nullptr; }));

    const QList<CarData>& cars = CarListManager::sharedInstance()->carArray();
    const auto added = std::find_if(
        cars.begin(), cars.end(), [](const CarData& car) { return car.imei == DemoWorld::spareCarImei; });
    ASSERT_NE(added, cars.end());
    EXPECT_EQ(added->plateNum, QStringLiteral("粤B88888"));
    EXPECT_EQ(added->carModels, QStringLiteral("丰田 卡罗拉 2024款 标准版"));
}

// The add itself succeeds and only the refresh after it is refused. The form is opened directly,
// as the steps before it play no part here.
TEST_F(AddDeviceFlowTest, FailedRefreshAfterAddKeepsTheForm)
{
    logIn();
    auto* form = new EditCarViewController;
    form->setIsAddCar(true);
    CarData car;
    car.imei = DemoWorld::spareOtherImei;
    form->setCar(car);
    form->setType(QStringLiteral("mtc"));
    show(new FCBaseController, form);
    form->carNumberField()->setText(QStringLiteral("P1"));
    // Forced only after the login, so that the login still gets its list.
    m_server->forceCode(QStringLiteral("getCarList"), 1);
    tap(form->nextBtn());
    EXPECT_EQ(indicatorResult(), L(QStringLiteral("Operation done")));
    runFollowUp();
    // The first getCarList was made before the add, so the second is the refresh.
    ASSERT_TRUE(waitForRequest(QStringLiteral("getCarList"), 2));
    // Without waiting for the reply, the form would be on top merely because nothing had happened
    // yet, and the check below would prove nothing.
    ASSERT_TRUE(waitForReplies()); // the failure toast is the shell's
    EXPECT_EQ(top<EditCarViewController>(), form);
}

TEST_F(AddDeviceFlowTest, ScannedCodeAfterRegistrationLogsInThenChecks)
{
    // The account must exist before the scan, since the add screen logs in with it on its own.
    m_server->world().createAccount(m_phone, m_password);
    AddDeviceViewController* add = openAdd(false);
    ASSERT_TRUE(scan(add, DemoWorld::spareCarImei));
    ASSERT_TRUE(waitForRequest(QStringLiteral("validateDevice")));
    // validateDevice has already been seen at this point, so the login must have been sent as
    // well.
    EXPECT_EQ(m_server->lastRequest(QStringLiteral("login"))->params.value(QStringLiteral("account")), m_phone);
    EXPECT_EQ(m_server->lastRequest(QStringLiteral("validateDevice"))->params.value(QStringLiteral("imei")),
        DemoWorld::spareCarImei);
    EditCarViewController* form = formAfterCheck();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isFirst());
    EXPECT_EQ(form->type(), QStringLiteral("car"));
    EXPECT_EQ(UserDefaults::sharedInstance()->text(StorageKeys::userName), m_phone);
    // The optional is asserted first because the next line dereferences it.
    ASSERT_TRUE(TSystemConfig::sharedInstance()->user().has_value());
    EXPECT_EQ(TSystemConfig::sharedInstance()->user()->account, m_phone);
}

// No account is created, so the login is refused. The device check must then not be sent, nor the
// user name stored.
TEST_F(AddDeviceFlowTest, RegistrationLoginFailureSaysRegisteredFailed)
{
    AddDeviceViewController* add = openAdd(false);
    tap(add->handBtn());
    manualClock()->advance(0);
    auto* input = top<InputIMEIViewController>();
    ASSERT_NE(input, nullptr);
    input->ImeiField()->setText(QStringLiteral(" 86&imei=1 "));
    tap(input->nextBtn());
    EXPECT_EQ(indicatorResult(), L(QStringLiteral("Registered failed")));
    EXPECT_EQ(requestCount(QStringLiteral("validateDevice")), 0);
    EXPECT_FALSE(UserDefaults::sharedInstance()->contains(StorageKeys::userName));
}

// Put into a query unescaped, this text would read as an imei of 86 and a second imei of 1. The
// server has to receive it whole, with its outer spaces.
TEST_F(AddDeviceFlowTest, ImeiWithSeparatorsIsSentAsOneValue)
{
    logIn();
    AddDeviceViewController* add = openAdd(true);
    const QString odd = QStringLiteral(" 86&imei=1 ");
    ASSERT_TRUE(scan(add, odd));
    ASSERT_TRUE(waitForRequest(QStringLiteral("validateDevice")));
    const auto sent = m_server->lastRequest(QStringLiteral("validateDevice"));
    EXPECT_EQ(sent->params.value(QStringLiteral("imei")), odd);
    EXPECT_EQ(sent->params.size(), 4) << "ver, method, userId, imei";
    // Waits for the outcome, so that the add screen is looked at after the refusal and not before
    // it.
    EXPECT_TRUE(indicatorResult().has_value());
    EXPECT_EQ(top<AddDeviceViewController>(), add) << "a refused device leaves the add screen";
}

// The keypad is numeric, yet an IMEI copied with its label and spaces is pasted into the field as it
// is, letters typed after it too, and checked as the field reads.
TEST_F(AddDeviceFlowTest, APastedImeiWithItsLabelReachesTheFieldAndIsSentAsPasted)
{
    logIn();
    tap(openAdd(true)->handBtn());
    manualClock()->advance(0);
    auto* input = top<InputIMEIViewController>();
    ASSERT_NE(input, nullptr);
    const QString pasted = QStringLiteral("IMEI: 868120145233699 ");
    QGuiApplication::clipboard()->setText(pasted);
    input->ImeiField()->setFocus();
    QTest::keySequence(input->ImeiField(), QKeySequence::Paste);
    QTest::keyClicks(input->ImeiField(), QStringLiteral("x y"));
    EXPECT_EQ(input->ImeiField()->displayText(), pasted + QStringLiteral("x y"));
    // Drops what was recorded before the tap, so the wait below can only be met by this check.
    m_server->clearRequests();
    tap(input->nextBtn());
    ASSERT_TRUE(waitForRequest(QStringLiteral("validateDevice")));
    EXPECT_EQ(toastText(), std::nullopt) << "no \"IMEI can not be empty\"";
    EXPECT_EQ(m_server->lastRequest(QStringLiteral("validateDevice"))->params.value(QStringLiteral("imei")),
        pasted + QStringLiteral("x y"));
}

TEST_F(AddDeviceFlowTest, BackAfterRegistrationReturnsToTheFirstScreen)
{
    AddDeviceViewController* add = openAdd(false);
    tap(add->handBtn());
    manualClock()->advance(0);
    // Popped without animation, so the add screen is on top at once.
    m_stack->popViewControllerAnimated(false);
    ASSERT_EQ(top<AddDeviceViewController>(), add);
    // The left item is tapped as a button, and the cast gives null if it is anything else.
    auto* back = qobject_cast<QAbstractButton*>(add->navigationItem()->leftItem());
    ASSERT_NE(back, nullptr);
    tap(back);
    manualClock()->advance(0);
    EXPECT_EQ(m_stack->depth(), 1);
}
