// The command history: the logged-in account's records as the store keeps them, their cells, the
// tip when there are none, and the refresh button.

#include "CommandsFixture.h"

#include "commands/MessageCellHeight.h"
#include "commands/MessageTableViewCell.h"
#include "commands/NoticeListViewController.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationItem.h"

namespace {

// Builds a record as a send would leave it. msg is the state: "1" sending, "0" sent, "2" failed,
// with the code of the failure in why. The time and the account are not set here: the cells show
// the manual clock's time, and the list goes by the account logged in at the insert.
SendCmdData record(const char* cmd, const char* temp, const char* msg, const char* why, const char* results,
    const char* car = "粤B12345")
{
    SendCmdData data;
    data.cmd = QString::fromUtf8(cmd);
    data.temp = QString::fromUtf8(temp);
    data.msg = QString::fromUtf8(msg);
    data.car = QString::fromUtf8(car);
    data.why = QString::fromUtf8(why);
    data.results = QString::fromUtf8(results);
    return data;
}

} // namespace

// Records go straight into the store with insertpushData() and are read back through the screen.
// What is inserted before showHistory() is there at once; what is inserted later needs a new
// appearance or the refresh button.
class NoticeListTest : public CommandsFixture
{
protected:
    void showHistory()
    {
        m_history = new NoticeListViewController;
        show(m_history);
    }

    MessageTableViewCell* cell(int row) const
    {
        // Scrolled to first, so that the row is in view and the table has a cell to give for it.
        m_history->tableView()->scrollToRow(IndexPath { 0, row });
        return qobject_cast<MessageTableViewCell*>(m_history->tableView()->cellForRow(IndexPath { 0, row }));
    }

    QPointer<NoticeListViewController> m_history;
};

TEST_F(NoticeListTest, WithoutRecordsTheTipStandsOverAnEmptyTable)
{
    showHistory();
    EXPECT_EQ(m_history->titleLabel()->text(), L(QStringLiteral("Instruction record")));
    // The tip lies under the table itself here, while the command list has it under the
    // controller's view, so the search starts from another widget.
    QLabel* tip = noDataTip(m_history->tableView());
    ASSERT_NE(tip, nullptr);
    // The two line breaks are part of the label's text and have to be matched.
    EXPECT_EQ(tip->text(), L(QStringLiteral("No message")) + QStringLiteral("\n\n"));
    EXPECT_EQ(m_history->tableView()->numberOfRowsInSection(0), 0);
    auto* menu = qobject_cast<QAbstractButton*>(m_history->navigationItem()->leftItem());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->text().isEmpty());
}

TEST_F(NoticeListTest, OnlyTheLoggedInAccountsRecordsAreListedNewestFirst)
{
    DataBaseTool::insertpushData(record("寻车", "20240115090000", "0", "0", "寻车成功！"));
    // The account must exist on the server before logIn() can succeed with it.
    m_server->world().createAccount(QStringLiteral("13900139000"), DemoWorld::demoPassword);
    logIn(QStringLiteral("13900139000"));
    // Records are listed by account, so the switch is confirmed before the next insert relies on
    // it.
    ASSERT_EQ(TSystemConfig::sharedInstance()->user()->account, QStringLiteral("13900139000"));
    DataBaseTool::insertpushData(record("设防", "20240115090100", "2", "238", ""));
    logIn(DemoWorld::demoAccount);
    DataBaseTool::insertpushData(record("撤防", "20240115090200", "1", "1", ""));

    showHistory();
    const QList<SendCmdData>& shown = m_history->dataArray();
    // Three records were inserted, one of them under the other account, which leaves two. Fatal,
    // because the lines below index into the list.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].cmd, QStringLiteral("撤防"));
    EXPECT_EQ(shown[1].cmd, QStringLiteral("寻车"));
    EXPECT_EQ(noDataTip(m_history->tableView()), nullptr);
}

TEST_F(NoticeListTest, EachStateShowsItsTextIconSentenceAndAnswer)
{
    DataBaseTool::insertpushData(record("寻车", "20240115090000", "0", "0", "寻车成功！"));
    DataBaseTool::insertpushData(record("设防", "20240115090100", "2", "240", ""));
    // Inserted last and so shown as row 0; its car is an imei instead of a plate, which the last
    // check of the test reads from the badge.
    DataBaseTool::insertpushData(record("撤防", "20240115090200", "1", "1", "", "868120145233605"));
    showHistory();
    ASSERT_EQ(m_history->tableView()->numberOfRowsInSection(0), 3);

    // The rows stand newest first, the reverse of the inserts above. title is a key that goes
    // through L(), while sentence and answer are compared as they are written.
    const struct
    {
        const char* title;
        const char* icon;
        const char* sentence;
        const char* answer;
    } rows[] = {
        { "Sending", "正在发送", "撤防指令正在发送中，请耐心等待", "" },
        { "Sending Failed", "发送失败", "由于参数错误，您的指令设防发送失败，请重新尝试", "" },
        { "Send success", "发送成功", "寻车指令发送成功", "寻车成功！" },
    };
    for (int row = 0; row < 3; ++row) {
        MessageTableViewCell* shown = cell(row);
        ASSERT_NE(shown, nullptr) << row;
        EXPECT_EQ(shown->title()->text(), L(QString::fromUtf8(rows[row].title))) << row;
        // Compared as images, since QPixmap has no comparison by content, and loaded at the
        // label's own size so that the pixels can match.
        EXPECT_EQ(shown->headImg()->pixmap().toImage(),
            Images::named(QString::fromUtf8(rows[row].icon), shown->headImg()->size()).toImage())
            << row;
        EXPECT_EQ(shown->comment()->text(), QString::fromUtf8(rows[row].sentence)) << row;
        // The same for all rows though their temp values are a minute apart: the text comes from
        // the clock, which stands still here, and not from temp.
        EXPECT_EQ(shown->time()->text(), QStringLiteral("2024-01-15 09:00:00")) << row;
        const QString answer = QString::fromUtf8(rows[row].answer);
        EXPECT_EQ(shown->Results()->isVisible(), !answer.isEmpty()) << row;
        if (!answer.isEmpty()) {
            EXPECT_EQ(shown->Results()->text(), answer);
            EXPECT_EQ(shown->Results()->x(), shown->comment()->x());
            EXPECT_EQ(shown->Results()->width(), shown->comment()->width());
            // QRect::bottom() is the last row of pixels inside the label, so + 1 gives the first
            // one below it and 5 is the gap. A sentence with bottom 59 puts the answer at 65.
            EXPECT_EQ(shown->Results()->y(), shown->comment()->geometry().bottom() + 1 + 5);
        }
        EXPECT_EQ(shown->name()->x(), shown->comment()->x()) << row;
        // The table has to use the height computed for the same record, rounded to whole pixels;
        // otherwise the cell's labels and its row would drift apart.
        EXPECT_EQ(m_history->tableView()->rectForRow(IndexPath { 0, row }).height(),
            qRound(MessageCellHeight::heightForCommunityCell(m_history->dataArray()[row])))
            << row;
    }
    EXPECT_EQ(cell(0)->name()->text(), QStringLiteral(" 868120145233605"));
}

TEST_F(NoticeListTest, TheRowHoldsItsSentenceWholeOnBothScreenWidths)
{
    const QString longAnswer = QStringLiteral("Lat:N22.543096,Lon:E114.057865,Speed:0km/h,DateTime:2024-06-12 "
                                              "19:58:00,Course:125,Satellites:9,GSM:27,Battery:4.1V");
    for (const double width : { 375.0, 320.0 }) {
        // Set before the screen is created, so the layout is made for this width.
        DeviceEnv::sharedInstance()->setMainScreenSize(QSizeF(width, 667));
        // Each pass adds two records, so the second finds four. Newest first, rows 0 and 1 are
        // still those of this pass: the long answer, then the failure.
        DataBaseTool::insertpushData(record("位置查询", "20240115090000", "2", "228", ""));
        DataBaseTool::insertpushData(record("位置查询", "20240115090100", "0", "0", longAnswer.toUtf8().constData()));
        showHistory();
        for (int row = 0; row < 2; ++row) {
            MessageTableViewCell* shown = cell(row);
            ASSERT_NE(shown, nullptr);
            QLabel* comment = shown->comment();
            // heightForWidth() is what the wrapped text needs at this width; a lower label would
            // cut off its last line.
            EXPECT_GE(comment->height(), comment->heightForWidth(comment->width())) << width;
            EXPECT_LE(comment->geometry().bottom(), shown->height()) << width;
            if (shown->Results()->isVisible()) {
                QLabel* answer = shown->Results();
                EXPECT_GE(answer->height(), answer->heightForWidth(answer->width())) << width;
                // For a wrapping label the minimum width follows the widest piece that cannot be
                // broken, so this fails if part of the answer has no place to wrap.
                EXPECT_LE(answer->minimumSizeHint().width(), answer->width()) << width;
                // Zero-width spaces in the label's text give the long answer places to break. They
                // are taken out of a copy here, and the rest must be the answer unchanged.
                EXPECT_EQ(answer->text().remove(QChar(0x200B)), longAnswer);
                EXPECT_LE(answer->geometry().bottom(), shown->height()) << width;
            }
        }
    }
}

TEST_F(NoticeListTest, TheBadgeIsAtLeast110PointsAndGrowsWithALongName)
{
    EXPECT_EQ(MessageTableViewCell::badgeWidth(QStringLiteral("粤B12345")), 110);
    QFont font;
    // The expected width is measured with this font, so its size has to agree with the badge's.
    font.setPixelSize(13);
    const QString longName = QStringLiteral("深圳市南山区科技园三号冷藏车");
    const int wide = MessageTableViewCell::badgeWidth(longName);
    // The text is measured with the leading space that the badge shows, plus 15 for the padding;
    // the tolerance of 1 takes up the rounding to an int.
    EXPECT_NEAR(wide, QFontMetricsF(font).horizontalAdvance(QStringLiteral(" ") + longName) + 15, 1);
    // A name wider than the row wraps at the badge's widest, which holds its first line.
    const int widest = MessageTableViewCell::badgeWidth(longName + longName + longName);
    // On a screen 375 wide the limit is 375 - 86 + 15 = 304.
    EXPECT_LE(widest, DeviceEnv::sharedInstance()->mainScreenSize().width() - 86 + 15);
    EXPECT_GT(widest, wide);
}

TEST_F(NoticeListTest, ASendMadeWhileHiddenShowsAtTheNextAppearance)
{
    showHistory();
    ASSERT_EQ(m_history->tableView()->numberOfRowsInSection(0), 0);
    auto* cover = new ViewController;
    m_stack->pushViewController(cover, false);
    processPostedEvents();
    // Goes into the store alone and nothing tells the covered screen, so the row seen after the
    // pop comes from a reload at its appearance.
    DataBaseTool::insertpushData(record("寻车", "20240115090000", "1", "1", ""));
    m_stack->popViewControllerAnimated(false);
    processPostedEvents();
    EXPECT_EQ(m_history->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(noDataTip(m_history->tableView()), nullptr);
}

TEST_F(NoticeListTest, TheListReloadsEmptyAfterAChangeOfAccount)
{
    DataBaseTool::insertpushData(record("寻车", "20240115090000", "0", "0", "寻车成功！"));
    showHistory();
    ASSERT_EQ(m_history->tableView()->numberOfRowsInSection(0), 1);
    auto* cover = new ViewController;
    m_stack->pushViewController(cover, false);
    processPostedEvents();
    m_server->world().createAccount(QStringLiteral("13900139000"), DemoWorld::demoPassword);
    // The switch happens while the history is covered. The first account's record stays in the
    // store and must not be listed for the new one.
    logIn(QStringLiteral("13900139000"));
    m_stack->popViewControllerAnimated(false);
    processPostedEvents();
    EXPECT_EQ(m_history->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_NE(noDataTip(m_history->tableView()), nullptr);
}

TEST_F(NoticeListTest, TheRefreshButtonReadsTheStoreUnderTheIndicator)
{
    showHistory();
    // Inserted after the screen has read the store, so the row can come from the refresh alone.
    DataBaseTool::insertpushData(record("寻车", "20240115090000", "0", "0", "寻车成功！"));
    auto* refresh = qobject_cast<QAbstractButton*>(m_history->navigationItem()->rightItem());
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(refresh->size(), QSize(25, 25));
    tap(refresh);
    EXPECT_EQ(m_history->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(indicatorResult(), QStringLiteral("刷新成功"));
    // The tip is left as it was.
    EXPECT_NE(noDataTip(m_history->tableView()), nullptr);
}
