// The lock's rules on their own: first messages, attempt warnings, the per-user attempt count, the
// pattern store, the layout constants, the shake and the grid picture.

#include "LockFixture.h"

#include "lock/LayerAnim.h"
#include "lock/LockAttempts.h"
#include "lock/LockTexts.h"
#include "lock/QXLockInfoView.h"
#include "platform/AppPaths.h"

#include <QFile>

namespace {

// Checks the rules that need no lock screen by calling them directly and comparing the results
// with tables of cases. The texts and the attempt count belong together: a failure returns the
// count before it, which is the number attemptWarning() takes. The stores are used without
// LockFixture, so the tests set up the entries they need themselves. The layout and shake checks
// use plain numbers, except for one shake run on a real widget under the manual clock.
TEST(LockTextsTest, FirstMessageByTypeAndShowText)
{
    struct Case
    {
        int type;
        bool showText;
        // The text as the code holds it, before any translation.
        const char* key;
    };
    const Case cases[] = {
        {QXLockView::Set, false, "Draw Your Pattern"},
        {QXLockView::Set, true, "Draw Your Pattern"},
        {QXLockView::Verify, false, "Draw Your Pattern"},
        {QXLockView::Verify, true, "Draw Original Pattern"},
        {QXLockView::Modify, false, "Draw Original Pattern"},
        {QXLockView::Modify, true, "Draw Original Pattern"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LockTexts::messageForType(c.type, c.showText), QString::fromLatin1(c.key)) << c.type << c.showText;
}

// The argument is the count before the failure, so 5 reads "4 attempt(s) left". At 1 the last
// attempt is used up, and 0 or a count above 5 gives the same reset text.
TEST(LockTextsTest, WarningByAttemptsLeftBeforeTheWrongPattern)
{
    const std::pair<int, const char*> cases[] = {
        {5, "Invalid Password.4 attempt(s) left."},
        {4, "Invalid Password.3 attempt(s) left."},
        {3, "Invalid Password.2 attempt(s) left."},
        {2, "Invalid Password.1 attempt(s) left."},
        {1, "Invalid Password.Please reset password."},
        {0, "Invalid Password.Please reset password."},
        {6, "Invalid Password.Please reset password."},
    };
    for (const auto& [before, key] : cases)
        EXPECT_EQ(LockTexts::attemptWarning(before), QString::fromLatin1(key)) << before;
}

// Here the argument is the count after the failure, so 4 reads as 4; passing one function's number
// to the other would be off by one.
TEST(LockTextsTest, PasswordWarningByAttemptsLeftAfterTheWrongPassword)
{
    const std::pair<int, const char*> cases[] = {
        { 4, "Incorrect password.4 attempt(s) left." },
        { 3, "Incorrect password.3 attempt(s) left." },
        { 2, "Incorrect password.2 attempt(s) left." },
        { 1, "Incorrect password.1 attempt(s) left." },
    };
    for (const auto& [left, key] : cases)
        EXPECT_EQ(LockTexts::passwordWarning(left), QString::fromLatin1(key)) << left;
}

TEST(LockAttemptsTest, CountsPerUserDownToNoneAndResets)
{
    const QString other = QStringLiteral("13900139000");
    EXPECT_EQ(LockAttempts::left(kUser), 5);
    // Returns the count before each failure: 5, 4, 3, 2, 1. Once nothing is left it stays at 0 and
    // does not go negative.
    for (int before = 5; before >= 1; --before)
        EXPECT_EQ(LockAttempts::fail(kUser), before);
    EXPECT_EQ(LockAttempts::left(kUser), 0);
    EXPECT_EQ(LockAttempts::fail(kUser), 0);
    EXPECT_EQ(LockAttempts::left(kUser), 0);
    EXPECT_EQ(LockAttempts::left(other), 5);
    LockAttempts::reset(kUser);
    EXPECT_EQ(LockAttempts::left(kUser), 5);
}

TEST(CoreArchiveTest, KeepsOneTextPerKeyInTheSecureStoreOnly)
{
    EXPECT_FALSE(CoreArchive::strForKey(kUser));
    CoreArchive::setStr(QStringLiteral("0124"), kUser);
    // The second write replaces the first under the same key.
    CoreArchive::setStr(kPattern, kUser);
    EXPECT_EQ(CoreArchive::strForKey(kUser), kPattern);
    EXPECT_EQ(SecureStore::sharedInstance()->text(kUser), kPattern);
    // A null key reads as nothing, and writing under it stores nothing.
    EXPECT_FALSE(CoreArchive::strForKey(QString()));
    CoreArchive::setStr(kPattern, QString());
    EXPECT_FALSE(SecureStore::sharedInstance()->text(QString()));

    // Written out first, so the file read below is up to date. If there is no file to open, there
    // is nothing to search for the pattern.
    UserDefaults::sharedInstance()->synchronize();
    QFile defaults(AppPaths::dataDir() + QStringLiteral("/defaults.ini"));
    if (defaults.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(defaults.readAll().contains(kPattern.toUtf8()));
    }

    CoreArchive::removeStrForKey(kUser);
    EXPECT_FALSE(CoreArchive::strForKey(kUser));
    CoreArchive::setStr(kPattern, kUser);
    // Storing nullopt removes the entry, just as removeStrForKey() does.
    CoreArchive::setStr(std::nullopt, kUser);
    EXPECT_FALSE(CoreArchive::strForKey(kUser));
}

TEST(QXLockMainViewTest, AShort480PointScreenPullsTheLayoutTogether)
{
    const QXLockMainView::Constraints short480 = QXLockMainView::constraintsForScreenHeight(480);
    EXPECT_EQ(short480.topC, 30);
    EXPECT_EQ(short480.bottomMarginC, -30);
    EXPECT_EQ(short480.infoViewTopMoveC, -10);
    EXPECT_EQ(short480.labelTopMarginC, 10);
    // The taller heights share one set of values; against it, 480 moves the top up by 20 and cuts
    // the label margin from 16 to 10.
    for (double height : {568.0, 667.0, 736.0}) {
        const QXLockMainView::Constraints other = QXLockMainView::constraintsForScreenHeight(height);
        EXPECT_EQ(other.topC, 50);
        EXPECT_EQ(other.bottomMarginC, -10);
        EXPECT_EQ(other.infoViewTopMoveC, 0);
        EXPECT_EQ(other.labelTopMarginC, 16);
    }
}

TEST(LayerAnimTest, ShakeSwingsTwiceThroughTheKeyFrames)
{
    // Key positions are 1/14 apart, running from -16 through 0 to 16 and back, with straight lines
    // between. So 1/28 is half a step and gives -8, and 0.25 is three and a half steps, halfway
    // from 0 to -16. At 0.5 the second swing starts afresh at -16, and 1.0 ends at 0.
    const std::pair<double, double> cases[] = {
        {0.0, -16}, {1.0 / 28, -8}, {1.0 / 14, 0}, {3.0 / 28, 8}, {1.0 / 7, 16}, {0.25, -8}, {0.5, -16},
        {0.5 + 1.0 / 7, 16}, {1.0, 0},
    };
    for (const auto& [progress, offset] : cases)
        EXPECT_NEAR(LayerAnim::shakeOffset(progress), offset, 1e-9) << progress;
}

TEST(LayerAnimTest, AShakeEndsWhereTheWidgetStood)
{
    QWidget parent;
    auto* label = new QWidget(&parent);
    label->move(20, 50);
    LayerAnim::shake(label);
    // Leaves the label displaced, so a second shake that took this place as its resting point
    // would end beside (20, 50).
    manualClock()->advance(0.05);
    EXPECT_NE(label->x(), 20);
    LayerAnim::shake(label);  // a second wrong pattern while the first still shakes
    manualClock()->advance(0.1);
    manualClock()->advance(0.2);
    EXPECT_EQ(label->pos(), QPoint(20, 50));
}

TEST(QXLockInfoViewTest, NineCirclesThreePointsApart)
{
    // Twelve for the circle and three for the gap make a step of 15, so columns start at 1, 16 and
    // 31. The last ends at 43, one point short of 44.
    EXPECT_EQ(QXLockInfoView::circleRect(44, 0), QRectF(1, 1, 12, 12));
    EXPECT_EQ(QXLockInfoView::circleRect(44, 4), QRectF(16, 16, 12, 12));
    EXPECT_EQ(QXLockInfoView::circleRect(44, 8), QRectF(31, 31, 12, 12));
    EXPECT_EQ(QXLockInfoView::circleRect(44, 5), QRectF(31, 16, 12, 12));
}

} // namespace
