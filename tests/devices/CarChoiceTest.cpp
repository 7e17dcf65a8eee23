/*
 * Checks how a vehicle's model is chosen and how the edit form saves. The choice goes from the
 * form's brand row through brand, series and model lists to a confirmation, which sends
 * setCarModel and returns to the form only for the reply 255. Saving sends setCarEdit with the
 * field texts, and the form must take no input until the answer is there. The tests share
 * openForm, which logs in and shows the form for one vehicle of the demo account.
 */
#include "DeviceFixture.h"

#include "devices/CarListViewController.h"
#include "devices/ChooseCarViewController.h"
#include "devices/EditCarViewController.h"
#include "devices/ModelsCarViewController.h"
#include "devices/SeriesCarViewController.h"
#include "platform/Localizer.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

#include <QPushButton>

namespace {

class CarChoiceTest : public DeviceFixture
{
protected:
    EditCarViewController* openForm()
    {
        logIn();
        auto* form = new EditCarViewController;
        const std::optional<CarData> car = CarListManager::sharedInstance()->currentCar();
        form->setCar(*std::find_if(CarListManager::sharedInstance()->carArray().begin(),
            CarListManager::sharedInstance()->carArray().end(),
            [](const CarData& c) { return c.imei == DemoWorld::carImei; }));
        // The form's type comes from the vehicle's icon name, the same kind of text, such as car
        // or mtc, that the add flow gets from the check.
        form->setType(form->car().vehicleIcon);
        show(form);
        return form;
    }
};

} // namespace

TEST_F(CarChoiceTest, ChosenModelReturnsToTheFormAfterThe255Reply)
{
    EditCarViewController* form = openForm();
    tap(form->brandBtn());
    manualClock()->advance(0);
    ASSERT_NE(top<CarListViewController>(), nullptr);
    auto* series = tapRow<SeriesCarViewController>(QStringLiteral("getCarBrand"), { 0, 0 });
    ASSERT_NE(series, nullptr);
    // Reads the server's record anew at each call, so a later call also sees the requests made
    // since.
    const auto brandCalls = [&] {
        QList<TrackServer::RecordedRequest> lists;
        for (const TrackServer::RecordedRequest& request : m_server->requests()) {
            if (request.method == QStringLiteral("getCarBrand"))
                lists.append(request);
        }
        return lists;
    };
    ASSERT_FALSE(brandCalls().isEmpty());
    // brandCalls() returns a temporary list, so the request is copied to outlive it.
    const TrackServer::RecordedRequest brandCallCopy = brandCalls().first();
    const TrackServer::RecordedRequest* brandCall = &brandCallCopy;
    EXPECT_EQ(brandCall->params.value(QStringLiteral("type")), QStringLiteral("1"));
    // The top list is asked for without fid. The next level names its parent in fid, which is
    // checked further down.
    EXPECT_FALSE(brandCall->params.contains(QStringLiteral("fid")));
    // Copied now, because the series screen is left behind before the id and name are compared.
    const CarBrand brand = series->brand();
    auto* models = tapRow<ModelsCarViewController>(QStringLiteral("getCarBrand"), { 0, 1 });
    ASSERT_NE(models, nullptr);
    // The third request belongs to the screen just opened. Once it is there, the second, at index
    // 1, is surely recorded.
    ASSERT_TRUE(waitForRequest(QStringLiteral("getCarBrand"), 3));
    EXPECT_EQ(brandCalls().at(1).params.value(QStringLiteral("fid")), brand.id);
    auto* choose = tapRow<ChooseCarViewController>(QStringLiteral("getCarBrand"), { 0, 0 });
    ASSERT_NE(choose, nullptr);
    const QStringList ids = choose->carID().split(QLatin1Char(','));
    ASSERT_EQ(ids.size(), 3);
    EXPECT_EQ(ids.at(0), brand.id);
    EXPECT_EQ(ids.at(1), models->brand().id);

    tap(choose->nextBtn());
    // A second tap while the first send is under way must not send again.
    tap(choose->nextBtn());
    EXPECT_EQ(indicatorResult(), L(QStringLiteral("Send success")));
    EXPECT_EQ(requestCount(QStringLiteral("setCarModel")), 1) << "one send per confirmation";
    const auto sent = m_server->lastRequest(QStringLiteral("setCarModel"));
    EXPECT_EQ(sent->params.value(QStringLiteral("imei")), DemoWorld::carImei);
    EXPECT_EQ(sent->params.value(QStringLiteral("val")), choose->carID());
    // Copied before the follow-up, which takes the confirmation off the stack and may delete it.
    const QString carID = choose->carID();
    runFollowUp();
    ASSERT_EQ(m_stack->topViewController(), form);
    EXPECT_EQ(form->carID(), carID);
    EXPECT_EQ(form->brandBtn()->text(), brand.name);
}

// The indicator shows the same success text as for 255, so only the screen that stays on top tells
// the two replies apart. The ids 9,9,9 and the name are set directly, without passing through the
// lists.
TEST_F(CarChoiceTest, OtherRepliesStayOnTheConfirmation)
{
    logIn();
    auto* choose = new ChooseCarViewController;
    choose->setImei(DemoWorld::carImei);
    choose->setCarName(QStringLiteral("X"));
    choose->setCarID(QStringLiteral("9,9,9"));
    show(new FCBaseController, choose);
    tap(choose->nextBtn());
    EXPECT_EQ(indicatorResult(), L(QStringLiteral("Send success")));
    runFollowUp();
    EXPECT_EQ(m_stack->topViewController(), choose);
}

TEST_F(CarChoiceTest, EditSendsTheFieldTextsAndReturns)
{
    EditCarViewController* form = openForm();
    // An edited device must have a name, unlike one being added, so the empty field stops the save
    // before any request.
    form->nameField()->setText(QString());
    tap(form->nextBtn());
    EXPECT_EQ(toastText(), L(QStringLiteral("DeviceName cannot be empty")));
    EXPECT_EQ(requestCount(QStringLiteral("setCarEdit")), 0);
    form->nameField()->setText(QStringLiteral("Mine"));
    // Fifteen characters is the longest plate the form accepts.
    form->carNumberField()->setText(QString(15, QLatin1Char('P')));
    tap(form->nextBtn());
    ASSERT_TRUE(waitForRequest(QStringLiteral("setCarEdit")));
    const auto sent = m_server->lastRequest(QStringLiteral("setCarEdit"));
    EXPECT_EQ(sent->params.value(QStringLiteral("plateNum")), QString(15, QLatin1Char('P')));
    EXPECT_EQ(sent->params.value(QStringLiteral("deviceName")), QStringLiteral("Mine"));
    EXPECT_EQ(sent->params.value(QStringLiteral("imei")), DemoWorld::carImei);
    EXPECT_FALSE(sent->params.contains(QStringLiteral("carModels"))) << "no model chosen on this visit";
}

// While "Saving..." covers the form, a key reaches it no more than a tap: Tab moves no focus and
// Space on the Brand row pushes no Brand screen (whose return would pop the wrong screen). Once the
// save has answered, the row takes keys again.
TEST_F(CarChoiceTest, NoKeyReachesTheFormWhileItSaves)
{
    EditCarViewController* form = openForm();
    QPushButton* brand = form->brandBtn();
    // Held before the tap, so that the reply cannot arrive while the keys are tried.
    m_server->forceHold(QStringLiteral("setCarEdit"));
    tap(form->nextBtn());
    ASSERT_TRUE(waitForRequest(QStringLiteral("setCarEdit")));
    brand->setFocus(); // where Tab would have taken it
    // At 0.0 the box has not faded in yet and at 0.5 it has. Keys must be blocked at both moments.
    for (double fadeIn : { 0.0, 0.5 }) { // from the call on, before the box shows as after
        manualClock()->advance(fadeIn);
        QTest::keyClick(brand, Qt::Key_Tab);
        EXPECT_EQ(m_window->focusWidget(), brand);
        QTest::keyClick(brand, Qt::Key_Space);
        // Lets anything the key press has posted run, so that a push would show in the next check.
        processPostedEvents();
        EXPECT_EQ(m_stack->topViewController(), form) << "pushed under the indicator";
    }

    m_server->releaseHeld(QStringLiteral("setCarEdit"));
    EXPECT_EQ(indicatorResult(), L(QStringLiteral("Saved")));
    // The result closes after a second and fades out, before its follow-up leaves the form.
    manualClock()->advance(1.0);
    // In all 1.35 s have passed since the result, less than the 1.5 s after which the follow-up
    // runs. The indicator is gone, but the form is still on top.
    manualClock()->advance(0.35);
    // Must hold before the key is pressed, or the check below would be testing a form that is
    // still covered.
    ASSERT_FALSE(indicatorCoversCentre(m_window.get()));
    QTest::keyClick(brand, Qt::Key_Space);
    EXPECT_NE(top<CarListViewController>(), nullptr);
}
