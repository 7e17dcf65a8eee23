// The account screen: its rows, the name edit with the 50-character rule and the session name
// that the side menu follows, and the log-out.

#include "AccountFixture.h"

#include "account/RegisterViewController.h"
#include "account/UserInformationViewController.h"
#include "platform/DeviceEnv.h"
#include "platform/ui/FittingLabel.h"
#include "net/MsgWithCodeBase.h"
#include "platform/Localizer.h"
#include "platform/PushClient.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationItem.h"
#include "server/ResultCode.h"
#include "store/SessionService.h"
#include "widgets/AlertCell.h"
#include "widgets/MyPopBox.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>

// Runs the account screen against the fixture's demo server and compares what the label, the
// session user and the server hold. Tests that need a certain name write it into the server's
// world before logIn(), so that the session starts with it. An edit then goes from a tap on the
// name to the panel, and from its confirm button through an "editUser" request back to all three
// places. The remaining tests follow the password row to its screen and the log-out through its
// confirmation alert.
class UserInformationTest : public AccountFixture
{
protected:
    // Each test calls logIn() before this, so a session user is there when the screen is built.
    UserInformationViewController* open()
    {
        auto* screen = new UserInformationViewController;
        show(screen);
        return screen;
    }

    // Opens the name edit by tapping the name and waits for the panel.
    AlertCell* openNameEdit(UserInformationViewController* screen)
    {
        tap(screen->user());
        // The box is null while no panel is open, so it is tested before its visibility. The
        // result of the wait is not reported here; callers see a missing panel through the
        // returned pointer.
        waitUntil([screen] { return screen->box() && screen->box()->isVisible(); });
        return screen->alertView();
    }

    // The closed box is removed by a deferred delete, which would otherwise wait for the event
    // loop. Sending those events now lets the caller see at once whether box() has become null.
    static bool boxClosed(UserInformationViewController* screen)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !screen->box();
    }

    // Writes straight into the server's world without a request, so the new name reaches the
    // client only when it next asks the server.
    void setServerName(const QString& name) { m_server->world().accountByLogin(DemoWorld::demoAccount)->name = name; }
    QString serverName() { return m_server->world().accountByLogin(DemoWorld::demoAccount)->name; }
};

TEST_F(UserInformationTest, RowsShowTheNameAndTheAccount)
{
    setServerName(QStringLiteral("Li Lei"));
    logIn();
    UserInformationViewController* screen = open();
    EXPECT_EQ(screen->titleLabel()->text(), L(QStringLiteral("Account info")));
    EXPECT_EQ(screen->user()->text(), QStringLiteral("Li Lei"));
    EXPECT_EQ(screen->accountLabel()->text(), m_server->world().accountByLogin(DemoWorld::demoAccount)->account);
    EXPECT_EQ(screen->exitBtn()->text(), L(QStringLiteral("Log out")));
    // The button leaves 17 points on both sides of the 375-point screen: 375 - 34 = 341 wide.
    EXPECT_EQ(screen->exitBtn()->geometry(), QRect(17, 204, 375 - 34, 45));
    ASSERT_NE(screen->navigationItem()->rightItem(), nullptr);
    EXPECT_EQ(screen->navigationItem()->rightItem()->size(), QSize(34, 25));
}

// The row says what it changes, in its own words and whole, and so does the screen it opens.
TEST_F(UserInformationTest, ThePasswordRowAndItsScreenSayChangePassword)
{
    logIn();
    UserInformationViewController* screen = open();
    QLabel* caption = nullptr;
    // The row may hold labels without text, which are skipped; if several have text, the last one
    // found is checked.
    for (QLabel* label : screen->passwordRow()->findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            caption = label;
    }
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("Change password"));
    EXPECT_LE(QFontMetrics(caption->font()).horizontalAdvance(caption->text()), caption->width()) << "not cut";
    EXPECT_TRUE(caption->geometry().intersects(screen->passwordRow()->rect()));

    tap(screen->passwordRow());
    ASSERT_TRUE(waitUntil([&] { return top<RegisterViewController>() != nullptr; }));
    manualClock()->advance(1);
    EXPECT_EQ(top<RegisterViewController>()->titleLabel()->text(), QStringLiteral("Change password"));
}

TEST_F(UserInformationTest, AUserWithoutANameSeesMyNameAlsoInThePanel)
{
    setServerName(QString());
    logIn();
    UserInformationViewController* screen = open();
    EXPECT_EQ(screen->user()->text(), L(QStringLiteral("My name")));
    AlertCell* panel = openNameEdit(screen);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title()->text(), L(QStringLiteral("Change name")));
    EXPECT_FALSE(panel->nameText()->isSecureTextEntry());
    // The panel starts from the text on the screen, so for a user without a name it is filled with
    // the substitute, not left empty.
    EXPECT_EQ(panel->nameText()->text(), L(QStringLiteral("My name")));
    // The panel is centred: (375 - 260) / 2 = 57.5, which qRound takes up to 58.
    EXPECT_EQ(panel->geometry(), QRect(qRound((375 - 260) / 2.0), 134, 260, 187));
    EXPECT_TRUE(panel->nameText()->hasFocus());
}

TEST_F(UserInformationTest, NamesShorterThanFiftyOneCharactersAreSentAndFollowedByTheSession)
{
    logIn();
    UserInformationViewController* screen = open();
    // Created after the log-in, so that changes of the session user made by logging in are not
    // counted; the three edits alone must give 3.
    QSignalSpy renamed(TSystemConfig::sharedInstance(), &TSystemConfig::userChanged);
    // Fifty characters is the longest length accepted, the second name is outside Latin-1, and the
    // empty one shows that no minimum length applies.
    const QString names[] = { QString(50, QLatin1Char('n')), QStringLiteral("张三"), QString() };
    for (const QString& name : names) {
        SCOPED_TRACE(name.size());
        AlertCell* panel = openNameEdit(screen);
        ASSERT_NE(panel, nullptr);
        panel->nameText()->setText(name);
        tap(panel->yesBtn());
        // The box must already be gone while the request is still running: the progress title is
        // read next, and the result arrives only with waitForResult().
        EXPECT_TRUE(boxClosed(screen));
        EXPECT_EQ(progressTitle(), L(QStringLiteral("Changing")));
        EXPECT_EQ(waitForResult(), L(QStringLiteral("changed")));
        // After an edit the label shows exactly what was sent, so the empty name leaves it empty
        // here instead of bringing back "My name".
        EXPECT_EQ(screen->user()->text(), name);
        EXPECT_EQ(TSystemConfig::sharedInstance()->user()->name, name);
        EXPECT_EQ(serverName(), name);
        const auto sent = m_server->lastRequest(QStringLiteral("editUser"));
        EXPECT_EQ(sent->params.value(QStringLiteral("address")), QString());
        EXPECT_EQ(sent->params.value(QStringLiteral("email")), QString());
        runFollowUp();
    }
    EXPECT_EQ(renamed.count(), 3);
}

// The longest name the server takes ends in "…" inside the row on the narrowest screen; the edit
// still starts from the whole name.
TEST_F(UserInformationTest, AFiftyCharacterNameEndsInAnEllipsisInsideTheRow)
{
    // The size is set before the screen is created, so that its layout is made for a width of 320.
    DeviceEnv::sharedInstance()->setMainScreenSize(QSizeF(320, 480));
    // 25 Chinese characters and 25 capital W make 50 characters, all of them wide, so the name is
    // within the length rule but far too long for the row.
    const QString name = QString(25, QChar(0x6C49)) + QString(25, QLatin1Char('W'));
    setServerName(name);
    logIn();
    UserInformationViewController* screen = open();
    FittingLabel* label = screen->user();
    const QString shown = label->shownText();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    // The width is measured in the font the label settled on, since a measurement in another font
    // would say nothing about the text as drawn.
    EXPECT_LE(QFontMetrics(label->fittedFont()).horizontalAdvance(shown), label->width());
    // The label's corner is mapped to window coordinates, because fitting inside its parent would
    // not show that it lies on the screen.
    const QRect inWindow(label->mapTo(label->window(), QPoint(0, 0)), label->size());
    EXPECT_TRUE(label->window()->rect().contains(inWindow));
    // Shortening affects only shownText(); text() keeps the full name, and the edit panel is
    // filled from that. Otherwise confirming an unchanged edit would save the shortened form.
    EXPECT_EQ(label->text(), name);
    AlertCell* panel = openNameEdit(screen);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->nameText()->text(), name);
}

TEST_F(UserInformationTest, AFiftyOneCharacterNameGivesTheToastAndClosesTheBox)
{
    setServerName(QStringLiteral("Li Lei"));
    logIn();
    UserInformationViewController* screen = open();
    QSignalSpy renamed(TSystemConfig::sharedInstance(), &TSystemConfig::userChanged);
    AlertCell* panel = openNameEdit(screen);
    // One character over the limit. The name is turned down before anything is sent: there is a
    // toast but no progress title, no request and no change of the session user.
    panel->nameText()->setText(QString(51, QLatin1Char('n')));
    tap(panel->yesBtn());
    EXPECT_EQ(toastText(), QStringLiteral("名称不能超过50位"));
    EXPECT_TRUE(boxClosed(screen));
    EXPECT_TRUE(progressTitle().isEmpty());
    EXPECT_EQ(screen->user()->text(), QStringLiteral("Li Lei"));
    EXPECT_EQ(renamed.count(), 0);
    EXPECT_EQ(requestCount(QStringLiteral("editUser")), 0);
}

TEST_F(UserInformationTest, AFailedEditKeepsTheNameAndCancelSendsNothing)
{
    setServerName(QStringLiteral("Li Lei"));
    logIn();
    UserInformationViewController* screen = open();
    AlertCell* panel = openNameEdit(screen);
    panel->nameText()->setText(QStringLiteral("Han Meimei"));
    tap(panel->noBtn());
    EXPECT_TRUE(boxClosed(screen));

    m_server->forceCode(QStringLiteral("editUser"), ResultCode::InvalidParameters);
    // The earlier panel went away with its box, so the pointer has to be fetched again before use.
    panel = openNameEdit(screen);
    panel->nameText()->setText(QStringLiteral("Han Meimei"));
    tap(panel->yesBtn());
    EXPECT_EQ(waitForResult(), MsgWithCodeBase::StringWithCode(ResultCode::InvalidParameters));
    // Label and session take the new name only after a successful reply, so a refused edit needs
    // nothing undone.
    EXPECT_EQ(screen->user()->text(), QStringLiteral("Li Lei"));
    EXPECT_EQ(TSystemConfig::sharedInstance()->user()->name, QStringLiteral("Li Lei"));
    // The server counts the refused request as well, so a total of 1 also proves that the
    // cancelled edit sent none.
    EXPECT_EQ(requestCount(QStringLiteral("editUser")), 1);
}

TEST_F(UserInformationTest, LogOutAsksFirstThenForgetsThePasswordAndTheTags)
{
    logIn();
    // The password and a push tag are put in place by hand, so that the checks after the log-out
    // have something that can disappear.
    SessionService::sharedInstance()->storeCredentials(DemoWorld::demoAccount, DemoWorld::demoPassword);
    PushClient::sharedInstance()->setTags({ DemoWorld::carImei });
    QSignalSpy loggedOut(SessionService::sharedInstance(), &SessionService::loggedOut);
    UserInformationViewController* screen = open();

    tap(screen->exitBtn());
    AlertView* alert = AlertView::current();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), L(QStringLiteral("Are you sure to exit?")));
    EXPECT_TRUE(alert->message().isEmpty());
    EXPECT_EQ(alert->buttonTitleAtIndex(0), L(QStringLiteral("Cancel")));
    EXPECT_EQ(alert->buttonTitleAtIndex(1), L(QStringLiteral("Confirm")));
    // Button 0 only closes the alert: no signal is emitted and the stored password is still there.
    alert->clickButtonAtIndex(0);
    EXPECT_EQ(loggedOut.count(), 0);
    EXPECT_TRUE(SecureStore::sharedInstance()->text(QStringLiteral("password")));

    tap(screen->exitBtn());
    // The second tap opens another alert, so the current one is fetched anew instead of using the
    // pointer from the first round.
    AlertView::current()->clickButtonAtIndex(1);
    EXPECT_EQ(loggedOut.count(), 1);
    EXPECT_FALSE(SecureStore::sharedInstance()->text(QStringLiteral("password")));
    // The account name outlives the log-out; only the password and the tags are dropped.
    EXPECT_EQ(UserDefaults::sharedInstance()->text(QStringLiteral("userName")), DemoWorld::demoAccount);
    EXPECT_EQ(PushClient::sharedInstance()->tags(), QSet<QString>());
}
