// The base screen: title label, bar items and their hooks, page views, background and no-data tips.

#include "screenbase/FCBaseController.h"

#include "platform/AnalyticsClient.h"
#include "platform/ui/FittingLabel.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A base screen that records which item hooks ran. Its name becomes the title once the view has
// loaded.
class Screen : public FCBaseController
{
public:
    explicit Screen(const QString& name)
        : m_name(name)
    {
    }

    // Hook calls in the order they came, the left one with its sender's class.
    QStringList hooks;

protected:
    void viewDidLoad() override
    {
        // The base class loads first, and the title is set after it. An empty name skips setTitle
        // altogether, which gives the untitled screen of the page view test.
        FCBaseController::viewDidLoad();
        if (!m_name.isEmpty())
            setTitle(m_name);
    }
    void leftItemClick(QObject* sender) override
    {
        // The class name shows that the hook receives the tapped button itself as its sender.
        hooks << QStringLiteral("left:") + sender->metaObject()->className();
    }
    void rightItemClick(QObject*) override { hooks << QStringLiteral("right"); }

private:
    QString m_name;
};

// Puts a navigation stack with one screen, "Home", into a visible window. GoogleTest builds a new
// fixture for each test, so every test starts with that stack.
class FCBaseControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ViewController::setAnimationsEnabled(false);
        root = new Screen(QStringLiteral("Home"));
        stack = new NavigationController(root);
        window.setRootViewController(stack);
        window.makeKeyAndVisible();
        // Moves no time; it gives work that is already due a chance to run before a test looks at
        // the result. Tests repeat it after a push or a pop for the same reason.
        manualClock()->advance(0);
    }

    // The client is shared by the whole process and tests compare the log in full, so entries left
    // over from an earlier test would make them fail.
    QStringList pageLog() { return AnalyticsClient::sharedInstance()->pageLog(); }

    // Owns the parentless root controller set on it, which is why the raw pointers below are never
    // deleted here.
    Window window;
    Screen* root = nullptr;
    NavigationController* stack = nullptr;
};

TEST_F(FCBaseControllerTest, TitleLabelNamesThePageViews)
{
    ASSERT_NE(root->titleLabel(), nullptr);
    EXPECT_EQ(root->navigationItem()->titleView(), root->titleLabel());
    EXPECT_EQ(root->titleLabel()->text(), QStringLiteral("Home"));
    EXPECT_EQ(root->titleLabel()->size(), QSize(100, 44));
    EXPECT_TRUE(root->title().isEmpty()); // the platform's own title is left alone
    EXPECT_EQ(pageLog(), QStringList { QStringLiteral("begin:Home") });

    auto* untitled = new Screen(QString());
    stack->pushViewController(untitled, false);
    manualClock()->advance(0);
    // The covered page ends before the new one begins, and a screen without a title is still
    // logged, with nothing after the colon.
    EXPECT_EQ(pageLog(),
        (QStringList { QStringLiteral("begin:Home"), QStringLiteral("end:Home"), QStringLiteral("begin:") }));
}

// A title longer than the standard width takes the room the bar's items leave it, shrinking to
// it but not below a readable size: on one line, whole, clear of the items' texts. A title that
// fits keeps the standard width and full size.
TEST_F(FCBaseControllerTest, ALongTitleTakesTheRoomBesideTheItemsOnOneLine)
{
    struct Case
    {
        QString title;
        QString rightItem;
        bool shrinks;
    };
    // The screens are pushed one upon another without popping, so the last case runs on a stack of
    // five, "Home" included.
    const QList<Case> cases = {
        { QStringLiteral("Home"), QString(), false },
        { QStringLiteral("Forgot password"), QString(), false },
        { QStringLiteral("Upload interval"), QStringLiteral("Send"), false },
        { QStringLiteral("Change the background picture"), QStringLiteral("Save"), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        auto* screen = new Screen(c.title);
        stack->pushViewController(screen, false);
        // Added after the push but before the clock call, so the title is measured with the item
        // already in the bar.
        if (!c.rightItem.isEmpty())
            screen->addNavigationRightItemWithTitle(c.rightItem);
        manualClock()->advance(0);
        auto* title = qobject_cast<FittingLabel*>(screen->titleLabel());
        ASSERT_NE(title, nullptr);
        EXPECT_FALSE(title->wrapsText());
        // Measured in the font the label really draws with, since its nominal font would be too
        // wide for a title that shrank.
        EXPECT_LE(QFontMetrics(title->fittedFont()).horizontalAdvance(title->text()), title->width());
        // Full size is 20 pixels: a fitted size of 20 means no shrinking, anything from 13 to 19
        // counts as shrunk, and less than 13 fails the next check.
        EXPECT_EQ(title->fittedFont().pixelSize() < 20, c.shrinks);
        EXPECT_GE(title->fittedFont().pixelSize(), 13);
        // Only titles that keep their size are held to the standard width of 100; a shrunk one may
        // get less room than that.
        EXPECT_GE(title->width(), c.shrinks ? 0 : 100);
        const QRect titleRect = title->geometry();
        for (QWidget* item : { screen->navigationItem()->leftItem(), screen->navigationItem()->rightItem() }) {
            auto* button = qobject_cast<ImageButton*>(item);
            // An item may be absent, as on the right in the first two cases; the cast then gives
            // null and there is nothing to compare.
            if (!button)
                continue;
            // The text's rectangle is relative to its button, so it is shifted by the button's
            // position to compare with the title's. The title may overlap a button's empty margin,
            // but not its text.
            const QRect itemText = button->titleLayout().textRect.translated(button->pos());
            EXPECT_FALSE(titleRect.intersects(itemText)) << qPrintable(button->text());
        }
    }
}

TEST_F(FCBaseControllerTest, ImageItemsCallTheHooks)
{
    root->addNavigationLeftItemWithImage(Images::named(QStringLiteral("设置")), 34, 25);
    root->addNavigationRightItemWithTitle(QStringLiteral("Save"));
    auto* left = qobject_cast<QAbstractButton*>(root->navigationItem()->leftItem());
    auto* right = qobject_cast<QAbstractButton*>(root->navigationItem()->rightItem());
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // An image item takes the size it was given, while a text item added without one comes out as
    // 90 by 25.
    EXPECT_EQ(left->size(), QSize(34, 25));
    EXPECT_EQ(right->size(), QSize(90, 25));
    EXPECT_EQ(right->text(), QStringLiteral("Save"));
    QTest::mouseClick(left, Qt::LeftButton);
    QTest::mouseClick(right, Qt::LeftButton);
    EXPECT_EQ(root->hooks, (QStringList { QStringLiteral("left:ImageButton"), QStringLiteral("right") }));
}

TEST_F(FCBaseControllerTest, BackItemShowsTextOrImageAndPops)
{
    auto* pushed = new Screen(QStringLiteral("Detail"));
    stack->pushViewController(pushed, false);
    pushed->setLeftBackNavigationItem(QStringLiteral("Back"));
    auto* back = qobject_cast<ImageButton*>(pushed->navigationItem()->leftItem());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text(), QStringLiteral("Back"));
    EXPECT_EQ(back->size(), QSize(90, 25));

    // Without a text the back item shows the image instead, and it takes the place of the text
    // item set above.
    pushed->setLeftBackNavigationItem();
    auto* imageBack = qobject_cast<ImageButton*>(pushed->navigationItem()->leftItem());
    ASSERT_NE(imageBack, nullptr);
    EXPECT_TRUE(imageBack->text().isEmpty());
    // Equal cache keys mean both share the same picture data, so no pixels need comparing.
    EXPECT_EQ(imageBack->image().cacheKey(), Images::named(QStringLiteral("返回")).cacheKey());

    QTest::mouseClick(imageBack, Qt::LeftButton);
    manualClock()->advance(0);
    EXPECT_EQ(stack->depth(), 1);
    // The back item pops the screen by itself; the tap must not end up as an item click on the
    // screen that is uncovered.
    EXPECT_TRUE(root->hooks.isEmpty());
}

TEST_F(FCBaseControllerTest, TipWithActionRunsOncePerTapAndIsReplacedBySecondTip)
{
    int refreshes = 0;
    // The actions add 1 and 10 so that the sum tells which ran: two taps on the second tip give
    // 20, whereas running both actions each time would give 22.
    root->addNoDataTip(QStringLiteral("No data"), [&] { ++refreshes; });
    root->addNoDataTip(QStringLiteral("Still no data"), [&] { refreshes += 10; });
    QList<QWidget*> tips;
    // Collects every tagged widget instead of asking for one by tag, which would not reveal a
    // first tip left underneath.
    for (QWidget* child : root->view()->findChildren<QWidget*>()) {
        if (ViewController::tag(child) == FCBaseController::kNoDataTipTag)
            tips << child;
    }
    ASSERT_EQ(tips.size(), 1);
    auto* tip = qobject_cast<QLabel*>(tips.first());
    EXPECT_EQ(tip->text(), QStringLiteral("Still no data"));
    EXPECT_EQ(tip->geometry(), QRect(0, 0, 375, 667));
    QTest::mouseClick(tip, Qt::LeftButton);
    QTest::mouseClick(tip, Qt::LeftButton);
    EXPECT_EQ(refreshes, 20);

    root->removeNoDataTip();
    EXPECT_EQ(ViewController::viewWithTag(root->view(), FCBaseController::kNoDataTipTag), nullptr);
    // Removing a tip when there is none must do no harm.
    root->removeNoDataTip();
}

TEST_F(FCBaseControllerTest, TipOnParentTakesTapsWithoutAction)
{
    int refreshes = 0;
    // This tip has an action, so a tap that still reached it after the replacement would show up
    // in the count.
    root->addNoDataTip(QStringLiteral("first"), [&] { ++refreshes; });
    auto* list = new QWidget(root->view());
    list->setGeometry(root->view()->rect());
    list->show();
    root->addNoDataTipToParent(QStringLiteral("No record"), list);
    // Searched from the screen's view although the tip sits one level deeper, inside the list.
    QWidget* tip = ViewController::viewWithTag(root->view(), FCBaseController::kNoDataTipTag);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->parentWidget(), list);
    QTest::mouseClick(tip, Qt::LeftButton);
    EXPECT_EQ(refreshes, 0);

    // A null parent stands for the screen's own view, and the tip on the list is replaced by this
    // one.
    root->addNoDataTipToParent(QStringLiteral("On the view"), nullptr);
    tip = ViewController::viewWithTag(root->view(), FCBaseController::kNoDataTipTag);
    EXPECT_EQ(tip->parentWidget(), root->view());
    EXPECT_EQ(qobject_cast<QLabel*>(tip)->text(), QStringLiteral("On the view"));
}

TEST_F(FCBaseControllerTest, BackgroundPictureLiesBehindEverythingAndFollowsTheView)
{
    auto* content = new QWidget(root->view());
    content->show();
    QPixmap picture(40, 80);
    picture.fill(Qt::red);
    root->setBackgroundImage(picture);
    ImageView* background = root->backgroundImage();
    ASSERT_NE(background, nullptr);
    // Qt keeps child widgets in stacking order, lowest first. The content was added earlier, so
    // the picture has to be moved beneath it to come first.
    EXPECT_EQ(root->view()->children().first(), background);
    EXPECT_EQ(background->geometry(), root->view()->rect());
    root->setBackgroundImage(picture);
    // Setting a picture again reuses the same view, so no second one piles up.
    EXPECT_EQ(root->backgroundImage(), background);
}

} // namespace
