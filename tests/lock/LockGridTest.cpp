// The gesture grid on its own: layout, the pattern string of a drawing, the arrows, the two-pass
// entry and the blocks each mode calls, drawn with the mouse and with touches.

#include "LockFixture.h"

#include <QPointingDevice>

namespace {

// Runs a bare QXLockView with no lock screen around it and writes each block call into log as one
// line of text. draw() empties the log and sends one drawing, so a test can compare the calls of
// that drawing in their order. The verify block here accepts kPattern alone, and its answer
// decides whether Modify goes on to the new pattern. The mode, the first pattern and the verified
// state stay in the grid between drawings, so the order of drawings within a test matters.
class LockGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The side has to equal the 375 passed to itemFrame() below, where computed frames are
        // compared with the real circles.
        grid.resize(375, 375);
        grid.show();
        QXLockView::Blocks blocks;
        blocks.setPWBeginBlock = [this] { log << QStringLiteral("setBegin"); };
        blocks.setPWConfirmlock = [this] { log << QStringLiteral("setConfirm"); };
        // n is the number of circles drawn, so three circles log "short 3".
        blocks.setPWSErrorLengthTooShortBlock = [this](unsigned n) { log << QStringLiteral("short %1").arg(n); };
        blocks.setPWSErrorTwiceDiffBlock
            = [this](const QString& first, const QString& p) { log << QStringLiteral("diff %1 %2").arg(first, p); };
        blocks.setPWFirstRightBlock = [this] { log << QStringLiteral("first"); };
        blocks.setPWTwiceSameBlock = [this](const QString& p) { log << QStringLiteral("same %1").arg(p); };
        blocks.verifyPWBeginBlock = [this] { log << QStringLiteral("verifyBegin"); };
        blocks.verifyPwdBlock = [this](const QString& p) {
            log << QStringLiteral("verify %1").arg(p);
            return p == kPattern;
        };
        blocks.modifyPwdBlock = [this] { log << QStringLiteral("modifyBegin"); };
        grid.setBlocks(std::move(blocks));
    }

    QPoint centre(int index) { return circleCentre(&grid, index); }
    // Clears first, so the log holds this drawing alone. Calling drawThrough() directly does not,
    // and such tests clear the log themselves or read its last line.
    void draw(const QString& digits)
    {
        log.clear();
        drawPattern(&grid, digits);
    }

    QXLockView grid;
    QStringList log;
};

TEST_F(LockGridTest, CirclesSitInASquareWith36PointMargins)
{
    // Two margins and two gaps of 36 leave 375 - 144 = 231, or 77 for each of three circles. The
    // step is 77 + 36 = 113, which puts the columns at 36, 149 and 262, and the last ends at 339.
    EXPECT_EQ(QXLockView::itemFrame(375, 0), QRectF(36, 36, 77, 77));
    EXPECT_EQ(QXLockView::itemFrame(375, 4), QRectF(149, 149, 77, 77));
    EXPECT_EQ(QXLockView::itemFrame(375, 8), QRectF(262, 262, 77, 77));
    EXPECT_EQ(QXLockView::itemFrame(375, 5), QRectF(262, 149, 77, 77));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(grid.items().at(i)->geometry(), QXLockView::itemFrame(375, i).toRect()) << i;
}

// A step between two circles, numbered row by row from 0 at the top left, and its direction code.
// Codes run clockwise from 1 for up through 3 for right, 5 for down and 7 for left, with the
// diagonals on even numbers.
struct DirectCase
{
    int from;
    int to;
    int direct;
};

TEST_F(LockGridTest, ArrowDirectionFollowsOnlyTheSignsOfTheStep)
{
    // The first eight go round circle 4; the others are longer or uneven. From 0 to 5 is two
    // columns right and one row down, yet gives 4 like the plain diagonal.
    const DirectCase cases[] = {
        {4, 1, 1}, {4, 2, 2}, {4, 5, 3}, {4, 8, 4}, {4, 7, 5}, {4, 6, 6}, {4, 3, 7}, {4, 0, 8},
        {0, 5, 4}, {0, 7, 4}, {6, 2, 2}, {8, 0, 8}, {2, 8, 5}, {1, 6, 6},
    };
    for (const DirectCase& c : cases) {
        EXPECT_EQ(QXLockView::calDirect(QXLockView::itemFrame(375, c.from).topLeft(),
                      QXLockView::itemFrame(375, c.to).topLeft()),
            c.direct)
            << c.from << " -> " << c.to;
    }
}

TEST_F(LockGridTest, EachCircleBeforeTheLastPointsToTheNextWhileTheFingerIsDown)
{
    QTest::mousePress(&grid, Qt::LeftButton, {}, centre(0));
    for (int index : {1, 2, 5})
        QTest::mouseMove(&grid, centre(index));
    const QList<QXLockItemView*> items = grid.items();
    EXPECT_EQ(grid.itemViewsM(), (QList<QXLockItemView*> {items[0], items[1], items[2], items[5]}));
    EXPECT_EQ(items[0]->direct(), 3);
    EXPECT_EQ(items[1]->direct(), 3);
    EXPECT_EQ(items[2]->direct(), 5);
    // Direction 5 lies four steps of 45 degrees from up, which makes half a turn.
    EXPECT_DOUBLE_EQ(items[2]->angle(), M_PI);
    // The last circle has no next one to point to, so it keeps 0.
    EXPECT_EQ(items[5]->direct(), 0);
    for (int index : {0, 1, 2, 5})
        EXPECT_TRUE(items[index]->isSelected()) << index;
    EXPECT_FALSE(items[4]->isSelected());

    // The line runs from centre to centre and stops at the rings.
    const QImage picture = grid.grab().toImage();
    // The point lies between the right edge of circle 0 at 113 and the left edge of circle 1 at
    // 149, so blue there can't come from a ring. Ten points lower there is none, which bounds the
    // line's width.
    const QPoint gap((centre(0).x() + centre(1).x()) / 2, centre(0).y());
    EXPECT_EQ(picture.pixelColor(gap).rgb(), QXLockItemView::kBlue.rgb());
    EXPECT_NE(picture.pixelColor(gap + QPoint(0, 10)).rgb(), QXLockItemView::kBlue.rgb());

    QTest::mouseRelease(&grid, Qt::LeftButton, {}, centre(5));
    EXPECT_TRUE(grid.itemViewsM().isEmpty());
    for (QXLockItemView* item : items) {
        EXPECT_FALSE(item->isSelected());
        EXPECT_EQ(item->direct(), 0);
    }
    EXPECT_NE(grid.grab().toImage().pixelColor(gap).rgb(), QXLockItemView::kBlue.rgb());
}

TEST_F(LockGridTest, ACircleTouchedAgainIsPassedOver)
{
    grid.setType(QXLockView::Verify);
    // The second 0 adds nothing, and the four circles left are still long enough to be verified.
    draw(QStringLiteral("01025"));
    EXPECT_EQ(log, (QStringList {QStringLiteral("verifyBegin"), QStringLiteral("verify 0125")}));
}

TEST_F(LockGridTest, OnlySampledPositionsInsideAFrameAddACircle)
{
    grid.setType(QXLockView::Verify);
    const QPoint inGap((centre(0).x() + centre(1).x()) / 2, centre(0).y());
    // Straight from 0 to 2 leaves 1 out; through the gap adds nothing; through 1 adds it.
    drawThrough(&grid, {centre(0), inGap, centre(2), centre(5), centre(8)});
    EXPECT_EQ(log.last(), QStringLiteral("verify 0258"));
    log.clear();
    // A frame reaches 38.5 points to each side of its centre, so 30 to the right still hits circle
    // 1.
    drawThrough(&grid, {centre(0), centre(1) + QPoint(30, 0), centre(2), centre(5)});
    EXPECT_EQ(log.last(), QStringLiteral("verify 0125"));
}

TEST_F(LockGridTest, ADrawingOutsideEveryCircleCallsOnlyTheBeginBlock)
{
    const std::pair<int, const char*> modes[] = {
        {QXLockView::Set, "setBegin"}, {QXLockView::Verify, "verifyBegin"}, {QXLockView::Modify, "modifyBegin"}};
    for (const auto& [type, begin] : modes) {
        grid.setType(type);
        log.clear();
        // All three points lie in the outer margin: 20 is above the first row at 36, and 370 is
        // beyond 339. With no circle hit, not even the too-short block is called.
        drawThrough(&grid, {QPoint(5, 5), QPoint(120, 20), QPoint(370, 370)});
        EXPECT_EQ(log, QStringList {QString::fromLatin1(begin)}) << type;
    }
}

TEST_F(LockGridTest, ThreeCirclesAreTooShortInEveryModeAndChangeNoState)
{
    grid.setType(QXLockView::Set);
    // Puts a first pattern in place, so the loop can show that neither a short drawing nor a
    // change of mode drops it.
    draw(QStringLiteral("3456"));
    ASSERT_EQ(grid.firstRightPWD(), QStringLiteral("3456"));
    for (int type : {QXLockView::Set, QXLockView::Verify, QXLockView::Modify}) {
        grid.setType(type);
        draw(QStringLiteral("012"));
        EXPECT_EQ(log.last(), QStringLiteral("short 3")) << type;
        // The begin call and the complaint; the begin text differs by mode, so the count is
        // compared.
        EXPECT_EQ(log.size(), 2) << type;
        EXPECT_EQ(grid.firstRightPWD(), QStringLiteral("3456"));
        EXPECT_FALSE(grid.modifyVerifyOldRight());
    }
    draw(QStringLiteral("0"));
    EXPECT_EQ(log.last(), QStringLiteral("short 1"));
}

TEST_F(LockGridTest, SetModeHoldsTheFirstPatternThroughAMismatchUntilReset)
{
    grid.setType(QXLockView::Set);
    draw(QStringLiteral("0124"));
    EXPECT_EQ(log, (QStringList {QStringLiteral("setBegin"), QStringLiteral("first")}));
    // The mismatch reports the held pattern first and the new one second, and keeps the held one,
    // so drawing 0124 again still succeeds.
    draw(QStringLiteral("0125"));
    EXPECT_EQ(log, (QStringList {QStringLiteral("setConfirm"), QStringLiteral("diff 0124 0125")}));
    draw(QStringLiteral("0124"));
    EXPECT_EQ(log, (QStringList {QStringLiteral("setConfirm"), QStringLiteral("same 0124")}));

    // After the reset the next drawing counts as a first pass again and begins with setBegin.
    grid.resetPwd();
    draw(QStringLiteral("0125"));
    EXPECT_EQ(log, (QStringList {QStringLiteral("setBegin"), QStringLiteral("first")}));
    EXPECT_EQ(grid.firstRightPWD(), QStringLiteral("0125"));
}

TEST_F(LockGridTest, ModifyModeVerifiesTheOldPatternThenRunsTheTwoPassEntry)
{
    grid.setType(QXLockView::Modify);
    // A refused old pattern leaves the grid at the verifying stage, so kPattern can be tried next.
    draw(QStringLiteral("8765"));
    EXPECT_EQ(log, (QStringList {QStringLiteral("modifyBegin"), QStringLiteral("verify 8765")}));
    EXPECT_FALSE(grid.modifyVerifyOldRight());
    draw(kPattern);
    EXPECT_TRUE(grid.modifyVerifyOldRight());
    // The first pass of the new pattern still begins with modifyBegin and not with setBegin.
    draw(QStringLiteral("3456"));
    EXPECT_EQ(log, (QStringList {QStringLiteral("modifyBegin"), QStringLiteral("first")}));
    draw(QStringLiteral("3456"));
    EXPECT_EQ(log.last(), QStringLiteral("same 3456"));
}

TEST_F(LockGridTest, AHiddenPatternIsRecordedButNeverShown)
{
    // Despite its name, the flag hides the drawing when true.
    UserDefaults::sharedInstance()->setBool(StorageKeys::showPattern, true);
    grid.setType(QXLockView::Verify);
    QTest::mousePress(&grid, Qt::LeftButton, {}, centre(0));
    QTest::mouseMove(&grid, centre(1));
    QTest::mouseMove(&grid, centre(2));
    // The circles are collected as usual; only the selected look and the line are held back.
    EXPECT_EQ(grid.itemViewsM().size(), 2 + 1);
    for (QXLockItemView* item : grid.items())
        EXPECT_FALSE(item->isSelected());
    const QPoint gap((centre(0).x() + centre(1).x()) / 2, centre(0).y());
    EXPECT_NE(grid.grab().toImage().pixelColor(gap).rgb(), QXLockItemView::kBlue.rgb());
    QTest::mouseMove(&grid, centre(5));
    QTest::mouseMove(&grid, centre(8));
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, centre(8));
    EXPECT_EQ(log.last(), QStringLiteral("verify 01258"));
}

TEST_F(LockGridTest, AFingerDrawsLikeTheMouse)
{
    grid.setType(QXLockView::Verify);
    // Touch events travel through the window, so it has to be exposed before they are sent.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QPointingDevice* finger = QTest::createTouchDevice();
    // Each touchEvent() temporary sends its event when it is destroyed at the end of the
    // statement, so press, moves and release arrive one by one.
    QTest::touchEvent(&grid, finger).press(0, centre(0));
    for (int index : {1, 2, 5, 8})
        QTest::touchEvent(&grid, finger).move(0, centre(index));
    QTest::touchEvent(&grid, finger).release(0, centre(8));
    EXPECT_EQ(log, (QStringList {QStringLiteral("verifyBegin"), QStringLiteral("verify 01258")}));
}

TEST_F(LockGridTest, ADisabledGridTakesNoDrawing)
{
    grid.setType(QXLockView::Verify);
    grid.setEnabled(false);
    // Not even the begin block may run, as the empty log shows.
    draw(kPattern);
    EXPECT_TRUE(log.isEmpty());
}

} // namespace
