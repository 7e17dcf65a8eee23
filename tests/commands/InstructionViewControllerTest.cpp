// The command list: the server's commands, the tip when there are none to be had, and the way to
// the command screen with and without the password prompt.

#include "CommandsFixture.h"

#include "commands/CommandRules.h"
#include "commands/InstructionViewController.h"
#include "commands/ParameterViewController.h"
#include "net/ApiTransport.h"
#include "net/NotificationNames.h"
#include "platform/Localizer.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "widgets/AlertCell.h"
#include "widgets/MyPopBox.h"

#include <QApplication>

// Counts the table's questions, so that a test sees the list reloaded even when it stays empty.
class CountingSource : public TableViewDataSource
{
public:
    // The wrapped source is borrowed, not owned, so it has to outlive this object, and a table
    // that uses this object must be given another source before it is destroyed.
    explicit CountingSource(TableViewDataSource* source)
        : m_source(source)
    {
    }
    // The count goes up before the question is passed on, so asked changes even when the answer is
    // 0 rows.
    int numberOfRowsInSection(TableView* tableView, int section) override
    {
        ++asked;
        return m_source->numberOfRowsInSection(tableView, section);
    }
    // Passed on uncounted: asked stands for row-count questions, which an empty table puts too,
    // while a cell is wanted just for a row that exists.
    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override
    {
        return m_source->cellForRowAtIndexPath(tableView, indexPath);
    }
    int asked = 0;

private:
    TableViewDataSource* m_source;
};

// The tests share one path: showList() puts m_list at the root of m_stack, tapRow() picks a
// command, and then either promptPanel() finds the password prompt on the list or
// pushedParameter() finds the command screen on top of the stack. Tests of empty or failed replies
// build their own controller, since showList() waits for rows.
class InstructionTest : public CommandsFixture
{
protected:
    // The list for the other vehicle, shown as the root of its stack, with its reply handled.
    void showList()
    {
        m_list = new InstructionViewController;
        // The car comes before show(), because building the view sends the request and the request
        // carries the car's imei.
        m_list->setCar(carData(DemoWorld::otherImei));
        show(m_list);
        // A list with no commands would never meet this condition, so the helper suits replies
        // with at least one row.
        ASSERT_TRUE(waitUntil([&] { return !m_list->dataArray().isEmpty(); }));
    }

    // Finds the row by the exact code, so the tests don't depend on the catalog's order. The first
    // match wins; -1 means the command is not listed.
    int rowOf(const QString& code) const
    {
        const QList<CommanListData>& commands = m_list->dataArray();
        for (int row = 0; row < commands.size(); ++row) {
            if (commands.at(row).code == code)
                return row;
        }
        return -1;
    }

    void tapRow(int row)
    {
        TableViewCell* cell = m_list->tableView()->cellForRow(IndexPath { 0, row });
        // A fatal assertion in a helper ends the helper alone and the calling test runs on, which
        // is why the tests check the outcome of a tap again.
        ASSERT_NE(cell, nullptr);
        tap(cell);
        processPostedEvents();
    }

    // Null both when no box is open and when the box holds something other than an AlertCell, so a
    // non-null result shows that the password prompt is up.
    AlertCell* promptPanel() const
    {
        return m_list->box() ? qobject_cast<AlertCell*>(m_list->box()->content()) : nullptr;
    }

    // Sets the text directly, so no keyboard focus is needed; the test of the keyboard types real
    // keys instead. The box may still be closing on return, so callers wait for box() to become
    // null.
    void answerPrompt(const QString& password)
    {
        AlertCell* panel = promptPanel();
        ASSERT_NE(panel, nullptr);
        panel->nameText()->setText(password);
        panel->yesBtn()->click();
        processPostedEvents();
    }

    // The cast gives null while the list itself is on top, so the result tells whether a command
    // screen was opened as well as which one.
    ParameterViewController* pushedParameter() const
    {
        return qobject_cast<ParameterViewController*>(m_stack->topViewController());
    }

    QPointer<InstructionViewController> m_list;
};

TEST_F(InstructionTest, ListsTheCommandsOfTheVehicleInReplyOrder)
{
    showList();
    const std::optional<TrackServer::RecordedRequest> request = m_server->lastRequest(QStringLiteral("getCommanList"));
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->params.value(QStringLiteral("userId")), DemoWorld::demoUserId);
    EXPECT_EQ(request->params.value(QStringLiteral("imei")), DemoWorld::otherImei);

    const QList<CommanListData>& commands = m_list->dataArray();
    // The expected count is read from the demo catalog, so a change to its commands needs no new
    // number here.
    EXPECT_EQ(commands.size(), m_server->world().catalog().commands(false).size());
    EXPECT_EQ(m_list->tableView()->numberOfRowsInSection(0), commands.size());
    for (int row = 0; row < commands.size(); ++row) {
        EXPECT_EQ(m_list->tableView()->rectForRow(IndexPath { 0, row }).height(), 60);
        // The height is checked for each row, the text just for rows that have a cell at the
        // moment.
        if (TableViewCell* cell = m_list->tableView()->cellForRow(IndexPath { 0, row })) {
            EXPECT_EQ(cell->textLabel()->text(), commands.at(row).codeName);
        }
    }
    EXPECT_EQ(noDataTip(m_list->view()), nullptr);
    EXPECT_EQ(m_list->titleLabel()->text(), L(QStringLiteral("Command")));
}

TEST_F(InstructionTest, AnEmptyOrAbsentListShowsAnEmptyTableWithoutTip)
{
    // An empty array and an absent "data" both come with code 0, so they count as a successful
    // answer without commands and not as a failure.
    for (const char* body : { R"({"code":0,"data":[]})", R"({"code":0})" }) {
        m_server->forceBody(QStringLiteral("getCommanList"), body);
        auto* list = new InstructionViewController;
        list->setCar(carData(DemoWorld::otherImei));
        CountingSource counting(list);
        list->view(); // sends the request; its reply reloads the table
        list->tableView()->setDataSource(&counting);
        show(list);
        // The row count is 0 before and after the reply and cannot show that it was handled, so
        // the wait watches for a question to the source.
        ASSERT_TRUE(waitUntil([&] { return counting.asked > 0; })) << body;
        EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0) << body;
        EXPECT_EQ(noDataTip(list->view()), nullptr) << body;
        // counting dies at the end of this pass while the list stays on its stack; without this
        // line the table would keep a pointer to a destroyed source.
        list->tableView()->setDataSource(list);
    }
}

// A list the server would not give means the device offers none; a dropped connection says so.
TEST_F(InstructionTest, AFailedListShowsWhyThereAreNoCommands)
{
    const QString unsupported = L(QStringLiteral("Did not get the support of instruction"));
    const struct
    {
        // Kept as a function and run in the loop, so each failure is set up just before its own
        // request and not for all three at once.
        std::function<void()> fail;
        QString tip;
    } cases[] = {
        { [this] { m_server->forceCode(QStringLiteral("getCommanList"), 4000); }, unsupported },
        { [this] { m_server->forceHttpStatus(QStringLiteral("getCommanList"), 500); },
            ApiTransport::transportFailure().message() },
        { [this] { m_server->forceBody(QStringLiteral("getCommanList"), "not json"); }, unsupported },
    };
    for (const auto& c : cases) {
        c.fail();
        auto* list = new InstructionViewController;
        list->setCar(carData(DemoWorld::otherImei));
        show(list);
        // Each pass has a new controller that starts without a tip, so the tip's arrival is the
        // sign that this reply was handled.
        ASSERT_TRUE(waitUntil([&] { return noDataTip(list->view()) != nullptr; }));
        EXPECT_EQ(noDataTip(list->view())->text(), c.tip);
        // An empty expected text would let the comparison above pass on a blank label.
        EXPECT_FALSE(c.tip.isEmpty());
        EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
        EXPECT_FALSE(toastText().has_value());
    }
}

TEST_F(InstructionTest, ASessionExpiryShowsNeitherRowsNorTip)
{
    bool expired = false;
    // Observed before the request goes out, so the notification cannot be missed. It is the one
    // thing to wait for, as neither rows nor a tip will come.
    NotificationCenter::sharedInstance()->observe(
        NotificationNames::sessionOut, &m_owner, [&](const QVariant&) { expired = true; });
    m_server->forceCode(QStringLiteral("getCommanList"), 405);
    auto* list = new InstructionViewController;
    list->setCar(carData(DemoWorld::otherImei));
    show(list);
    ASSERT_TRUE(waitUntil([&] { return expired; }));
    // Runs what was posted along with the notification, so the checks for absence below are not
    // made too early.
    processPostedEvents();
    EXPECT_EQ(noDataTip(list->view()), nullptr);
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
}

TEST_F(InstructionTest, AnUnprotectedCommandOpensTheCommandScreenAtOnce)
{
    showList();
    const int row = rowOf(QStringLiteral("TIMER,%S#"));
    ASSERT_GE(row, 0);
    // If the rule for this command changes, the test stops here with the cause instead of at a
    // command screen that was not opened.
    ASSERT_FALSE(CommandRules::asksPassword(m_list->dataArray().at(row)));
    tapRow(row);
    EXPECT_FALSE(m_list->box());
    ParameterViewController* parameter = pushedParameter();
    ASSERT_NE(parameter, nullptr);
    EXPECT_EQ(parameter->Comman().code, QStringLiteral("TIMER,%S#"));
    EXPECT_EQ(parameter->car().imei, DemoWorld::otherImei);
    // The tap leaves no selection behind, so the row is not highlighted on the way back.
    EXPECT_FALSE(m_list->tableView()->indexPathForSelectedRow().has_value());

    // Back on the list: the same rows, no new request.
    const int requests = requestCount(QStringLiteral("getCommanList"));
    m_stack->popViewControllerAnimated(false);
    processPostedEvents();
    EXPECT_EQ(m_stack->topViewController(), m_list);
    EXPECT_EQ(requestCount(QStringLiteral("getCommanList")), requests);
    EXPECT_EQ(m_list->tableView()->numberOfRowsInSection(0), m_list->dataArray().size());
}

// A double tap: the second tap lands on the row while the command screen still slides in.
TEST_F(InstructionTest, ADoubleTapOnARowOpensOneCommandScreen)
{
    showList();
    const int row = rowOf(QStringLiteral("TIMER,%S#"));
    ASSERT_GE(row, 0);
    // With animations off the push would be over at once, and the second tap would not fall into
    // the slide.
    ViewController::setAnimationsEnabled(true);
    tapRow(row);
    manualClock()->advance(0.05);
    tapRow(row);
    ViewController::setAnimationsEnabled(false);
    // The list and one command screen make 2; a second push would make 3.
    EXPECT_EQ(m_stack->depth(), 2);
    ASSERT_TRUE(waitUntil([&] { return !m_stack->isTransitioning(); }));
    m_stack->popViewControllerAnimated(false);
    EXPECT_EQ(m_stack->topViewController(), m_list);
}

TEST_F(InstructionTest, AProtectedCommandAsksForThePasswordFirst)
{
    // Replaces the password stored by SetUp while the server's account keeps its own, so the
    // answer accepted below shows that the prompt compares with the stored text.
    SecureStore::sharedInstance()->setText(QStringLiteral("password"), QStringLiteral("Secret1"));
    showList();
    const int row = rowOf(QStringLiteral("RESET#"));
    ASSERT_GE(row, 0);
    tapRow(row);
    ASSERT_NE(promptPanel(), nullptr);
    EXPECT_EQ(promptPanel()->title()->text(), L(QStringLiteral("Enter password")));
    EXPECT_EQ(m_stack->topViewController(), m_list);

    // An empty field does nothing: the prompt stays.
    answerPrompt(QString());
    ASSERT_NE(promptPanel(), nullptr);
    EXPECT_EQ(m_stack->topViewController(), m_list);

    // Letter case and surrounding spaces count: each is refused and closes the prompt.
    for (const char* wrong : { "secret1", " Secret1", "Secret1 ", "Secret" }) {
        // The first pass finds the prompt still open from the empty answer; in later passes the
        // refusal has closed it and the row must be tapped again.
        if (!promptPanel())
            tapRow(row);
        answerPrompt(QString::fromUtf8(wrong));
        ASSERT_TRUE(waitUntil([&] { return !m_list->box(); })) << wrong;
        EXPECT_EQ(toastText(), L(QStringLiteral("Incorrect password"))) << wrong;
        EXPECT_EQ(m_stack->topViewController(), m_list) << wrong;
    }

    tapRow(row);
    answerPrompt(QStringLiteral("Secret1"));
    ParameterViewController* parameter = pushedParameter();
    ASSERT_NE(parameter, nullptr);
    EXPECT_EQ(parameter->Comman().code, QStringLiteral("RESET#"));
}

// The keyboard goes to the prompt's field as it opens; Return answers as "Confirm" does.
TEST_F(InstructionTest, ThePromptTakesTheKeyboardAndReturnConfirms)
{
    showList();
    tapRow(rowOf(QStringLiteral("RESET#")));
    ASSERT_NE(promptPanel(), nullptr);
    // Keys sent before the field has the focus would go elsewhere, so the test waits for it and
    // then types to the focus widget, as a user does.
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == promptPanel()->nameText(); }));
    QTest::keyClicks(QApplication::focusWidget(), DemoWorld::demoPassword);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    processPostedEvents();
    ParameterViewController* parameter = pushedParameter();
    ASSERT_NE(parameter, nullptr);
    EXPECT_EQ(parameter->Comman().code, QStringLiteral("RESET#"));
}

TEST_F(InstructionTest, CancelClosesThePromptAndOpensNothing)
{
    showList();
    tapRow(rowOf(QStringLiteral("000#")));
    ASSERT_NE(promptPanel(), nullptr);
    promptPanel()->noBtn()->click();
    ASSERT_TRUE(waitUntil([&] { return !m_list->box(); }));
    EXPECT_EQ(m_stack->topViewController(), m_list);
}

TEST_F(InstructionTest, TheRootShowsTheMenuImageAndAPushedListBack)
{
    showList();
    auto* rootItem = qobject_cast<QAbstractButton*>(m_list->navigationItem()->leftItem());
    ASSERT_NE(rootItem, nullptr);
    // The image itself is not compared; an empty text tells the menu button from "Back".
    EXPECT_TRUE(rootItem->text().isEmpty());

    auto* pushed = new InstructionViewController;
    pushed->setCar(carData(DemoWorld::otherImei));
    // The same class as the root, one level up, so the left item is shown to depend on the place
    // in the stack.
    m_stack->pushViewController(pushed, false);
    processPostedEvents();
    auto* backItem = qobject_cast<QAbstractButton*>(pushed->navigationItem()->leftItem());
    ASSERT_NE(backItem, nullptr);
    EXPECT_EQ(backItem->text(), L(QStringLiteral("Back")));
}
