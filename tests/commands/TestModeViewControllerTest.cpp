// The test-mode wizard: its steps on screen, the step buttons, and the command that ends the test
// mode whichever way the wizard is left.

#include "CommandsFixture.h"

#include "commands/LableAndImgView.h"
#include "commands/TestModeViewController.h"
#include "net/MsgWithCodeBase.h"
#include "net/NotificationNames.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/NavigationItem.h"

// Every test starts on step 0 of the wizard, pushed over a root, with the car in test mode on the
// server. Stepping sends nothing; Back on any step tried here, or the next button on the last
// step, sends the closing command, and the wizard goes once that is answered, unless the session
// has expired.
class TestModeTest : public CommandsFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, since the lines below already need the server's world.
        CommandsFixture::SetUp();
        // Starts as true so that a later false proves the command took effect on the server.
        vehicle(DemoWorld::carImei).testMode = true;
        show(m_root = new ViewController);
        m_wizard = new TestModeViewController;
        // Given before the push, as the closing command carries this imei.
        m_wizard->setImei(DemoWorld::carImei);
        m_stack->pushViewController(m_wizard, false);
        processPostedEvents();
    }

    QStringList shownLines() const
    {
        QStringList lines;
        // The rows are looked up afresh on each call, because a step change may put other rows on
        // screen. They come in child order, so comparing with a step's list checks the order of
        // the lines too.
        for (auto* row : m_wizard->bgView()->findChildren<LableAndImgView*>())
            lines.append(row->label()->text());
        return lines;
    }

    void press(QAbstractButton* button, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            tap(button);
    }

    void leave()
    {
        auto* back = qobject_cast<QAbstractButton*>(m_wizard->navigationItem()->leftItem());
        ASSERT_NE(back, nullptr);
        tap(back);
    }

    // The closing command reached the server and the wizard is gone.
    void expectTestModeEnded()
    {
        // The request must have arrived before lastRequest() is dereferenced below.
        ASSERT_TRUE(waitForRequest(QStringLiteral("sendDictate")));
        const TrackServer::RecordedRequest request = *m_server->lastRequest(QStringLiteral("sendDictate"));
        EXPECT_EQ(request.params.value(QStringLiteral("userId")), DemoWorld::demoUserId);
        EXPECT_EQ(request.params.value(QStringLiteral("imei")), DemoWorld::carImei);
        EXPECT_EQ(request.params.value(QStringLiteral("type")), QStringLiteral("test"));
        EXPECT_EQ(request.params.value(QStringLiteral("val")), QStringLiteral("1"));
        // Polled, because the server has the request before the app has handled the answer that
        // closes the wizard.
        EXPECT_TRUE(waitUntil([&] { return m_stack->topViewController() == m_root; }));
    }

    QPointer<ViewController> m_root;
    QPointer<TestModeViewController> m_wizard;
};

TEST_F(TestModeTest, TheFirstStepShowsItsSixLinesCentred)
{
    EXPECT_EQ(m_wizard->titleLabel()->text(), L(QStringLiteral("Test pattern")));
    EXPECT_EQ(m_wizard->index(), 0);
    EXPECT_EQ(shownLines(), TestModeSteps::baseDic().value(QStringLiteral("0")));
    const QRect frame = m_wizard->stepFrame();
    // Six lines at 50 each.
    EXPECT_EQ(frame.height(), 300);
    EXPECT_NEAR(frame.center().x(), m_wizard->view()->width() / 2, 1);
    // The block sits 50 above the middle of the view; the tolerance of 1 takes up integer
    // rounding.
    EXPECT_NEAR(frame.center().y(), m_wizard->view()->height() / 2 - 50, 1);
    EXPECT_EQ(m_wizard->lastBtn()->text(), L(QStringLiteral("Last step")));
    EXPECT_EQ(m_wizard->nextBtn()->text(), L(QStringLiteral("Next step")));
    EXPECT_EQ(requestCount(QStringLiteral("sendDictate")), 0);
}

TEST_F(TestModeTest, EveryLineIsShownWholeInItsRow)
{
    // The narrower screen is tried as well, in case the measured height depends on the screen
    // size. The row stays 270 wide in both.
    for (const double width : { 375.0, 320.0 }) {
        DeviceEnv::sharedInstance()->setMainScreenSize(QSizeF(width, 667));
        for (const QStringList& lines : TestModeSteps::baseDic()) {
            for (const QString& line : lines) {
                const QSize size = TestModeViewController::labelAutoCalculateRectWith(line);
                LableAndImgView row(QRect(8, 0, 270, size.height()), line);
                // Measured at the label's own width, not the row's 270, since the wrapping depends
                // on the room the text really gets.
                EXPECT_GE(row.label()->height(), row.label()->heightForWidth(row.label()->width()))
                    << line.toStdString();
                EXPECT_LE(size.height(), 100);
            }
        }
    }
}

TEST_F(TestModeTest, LastStepOnTheFirstStepChangesNothing)
{
    // Kept to show that the press leaves the same view in place and does not move to another step.
    QWidget* shown = m_wizard->bgView();
    press(m_wizard->lastBtn());
    EXPECT_EQ(m_wizard->index(), 0);
    EXPECT_EQ(m_wizard->bgView(), shown);
    EXPECT_EQ(m_wizard->nextBtn()->text(), L(QStringLiteral("Next step")));
}

TEST_F(TestModeTest, TheStepsFollowTheButtonsAndTheLastReadsCompete)
{
    const QHash<QString, QStringList> steps = TestModeSteps::baseDic();
    // Stops at 14 because step 15 is the last and its button reads differently. The height follows
    // the number of lines, so a step with three lines would be 150 high.
    for (int step = 1; step <= 14; ++step) {
        press(m_wizard->nextBtn());
        EXPECT_EQ(m_wizard->index(), step);
        EXPECT_EQ(shownLines(), steps.value(QString::number(step))) << step;
        EXPECT_EQ(m_wizard->stepFrame().height(), steps.value(QString::number(step)).size() * 50) << step;
        EXPECT_EQ(m_wizard->nextBtn()->text(), L(QStringLiteral("Next step"))) << step;
    }
    press(m_wizard->nextBtn());
    EXPECT_EQ(m_wizard->index(), 15);
    EXPECT_EQ(m_wizard->stepFrame().height(), 50);
    EXPECT_EQ(m_wizard->nextBtn()->text(), L(QStringLiteral("Compete")));

    // Going back from the last step must also restore the button's text, or it would still offer
    // to finish on step 14.
    press(m_wizard->lastBtn());
    EXPECT_EQ(m_wizard->index(), 14);
    EXPECT_EQ(shownLines(), steps.value(QStringLiteral("14")));
    EXPECT_EQ(m_wizard->nextBtn()->text(), L(QStringLiteral("Next step")));
    EXPECT_EQ(requestCount(QStringLiteral("sendDictate")), 0);
}

TEST_F(TestModeTest, CompeteOnTheLastStepEndsTheTestMode)
{
    // Fifteen presses lead from step 0 to step 15 and send nothing; it takes a sixteenth to end
    // the test mode, and the index then stays at 15.
    press(m_wizard->nextBtn(), 15);
    ASSERT_EQ(m_wizard->index(), 15);
    EXPECT_EQ(requestCount(QStringLiteral("sendDictate")), 0);
    press(m_wizard->nextBtn());
    EXPECT_EQ(m_wizard->index(), 15);
    // Read right after the press, before anything waits for the answer, because the result text
    // takes this one's place later.
    EXPECT_EQ(JRHUDManager::sharedInstance()->progressHUD()->labelText(), L(QStringLiteral("Sending command")));
    expectTestModeEnded();
    EXPECT_FALSE(vehicle(DemoWorld::carImei).testMode);
    EXPECT_EQ(indicatorResult(), L(QStringLiteral("Command sent successfully")));
}

TEST_F(TestModeTest, BackOnAnyStepEndsTheTestMode)
{
    press(m_wizard->nextBtn(), 6);
    leave();
    expectTestModeEnded();
    EXPECT_FALSE(vehicle(DemoWorld::carImei).testMode);
    // Leaving by Back sends the command once, not again while the wizard is being popped.
    EXPECT_EQ(requestCount(QStringLiteral("sendDictate")), 1);
}

TEST_F(TestModeTest, AFailedEndIsShownAndTheWizardLeftAllTheSame)
{
    // Set before leaving, so the closing command itself is refused. The wizard still goes, the
    // indicator shows the message for code 238, and the command is not sent a second time.
    m_server->forceCode(QStringLiteral("sendDictate"), 238);
    leave();
    expectTestModeEnded();
    EXPECT_EQ(indicatorResult(), MsgWithCodeBase::StringWithCode(238).value_or(QString()));
    EXPECT_EQ(requestCount(QStringLiteral("sendDictate")), 1);
}

TEST_F(TestModeTest, ASessionExpiryTakesTheIndicatorDown)
{
    bool expired = false;
    // Registered before leave(), as the answer may arrive during the first wait.
    NotificationCenter::sharedInstance()->observe(
        NotificationNames::sessionOut, &m_owner, [&](const QVariant&) { expired = true; });
    m_server->forceCode(QStringLiteral("sendDictate"), 405);
    leave();
    ASSERT_TRUE(waitUntil([&] { return expired; }));
    processPostedEvents();
    EXPECT_EQ(JRHUDManager::sharedInstance()->progressHUD(), nullptr);
    // Unlike a refusal with code 238, an expired session does not pop the wizard; only the
    // indicator goes, with no result shown.
    EXPECT_EQ(m_stack->topViewController(), m_wizard);
}
