// The background choosers: the rows of the first chooser, the presets with the current one marked,
// a preset chosen, stored as PNG and applied by the home screen when it shows again.

#include "vehicle/HomeFixture.h"

#include "account/BackgroundCell.h"
#include "account/BackgroundImages.h"
#include "account/ChooseBackgroundController.h"
#include "account/ChooseOwnBackgroundController.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CameraPicker.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/PhotoPicker.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/HVProgressHUD.h"
#include "widgets/JRHUDManager.h"

#include <QLabel>

// Walks from the home screen through the two choosers and back, and follows the picture by the
// bytes BackgroundImages keeps and by a pixel of the home screen. A choice is written to the store
// by the chooser and picked up by home when it appears again, so the order is show home, choose,
// return, look. Album and camera are replaced by test answers and a test frame source. Pushes and
// taps are followed by processPostedEvents, so that the screens have settled before they are
// checked.
class BackgroundTest : public HomeFixture
{
protected:
    // Showing home first also leaves a stored background behind, which the album and camera tests
    // use as the value that must not change.
    ChooseBackgroundController* openChooser()
    {
        showHome(DemoWorld::carImei);
        auto* chooser = new ChooseBackgroundController;
        m_stack->pushViewController(chooser, false);
        processPostedEvents();
        return chooser;
    }

    // rectForRow answers in content coordinates while the click needs widget coordinates, hence
    // the subtraction: a row centred at 300 in a table scrolled by 100 is clicked at 200. The row
    // has to lie in the visible part.
    static void tapRow(TableView* table, const IndexPath& indexPath)
    {
        const QRect rect = table->rectForRow(indexPath);
        QTest::mouseClick(table, Qt::LeftButton, {}, rect.center() - QPoint(0, int(table->contentOffset())));
        processPostedEvents();
    }

    // The presets are the only row of the second section. The result is null when another screen
    // is on top, so a caller can assert on it.
    ChooseOwnBackgroundController* openPresets(ChooseBackgroundController* chooser)
    {
        tapRow(chooser->tableView(), { 1, 0 });
        return qobject_cast<ChooseOwnBackgroundController*>(m_stack->topViewController());
    }

    // Works like tapRow, but takes the scroll offset off in both directions.
    static void tapItem(CollectionView* grid, int index)
    {
        const QRect frame = grid->flowLayout().frameForItem(index, grid->width());
        QTest::mouseClick(grid, Qt::LeftButton, {}, frame.center() - grid->contentOffset().toPoint());
        processPostedEvents();
    }

    // Collects every marked cell instead of stopping at the first, so a second mark left behind
    // makes the comparison fail. An item without a cell is skipped. isVisible is true only while
    // all parents are shown too, so the screen must be on display when this is called.
    static std::vector<int> markedItems(ChooseOwnBackgroundController* presets)
    {
        std::vector<int> marked;
        for (int i = 0; i < presets->collectionView()->numberOfItems(); ++i) {
            auto* cell = qobject_cast<BackgroundCell*>(presets->collectionView()->cellForItem(i));
            if (cell && cell->SelectImage()->isVisible())
                marked.push_back(i);
        }
        return marked;
    }
};

TEST_F(BackgroundTest, TheChooserOffersAlbumCameraAndPresets)
{
    ChooseBackgroundController* chooser = openChooser();
    EXPECT_EQ(chooser->titleLabel()->text(), L(QStringLiteral("Change the background")));
    TableView* table = chooser->tableView();
    ASSERT_EQ(table->numberOfSections(), 2);
    ASSERT_EQ(table->numberOfRowsInSection(0), 2);
    ASSERT_EQ(table->numberOfRowsInSection(1), 1);
    const std::vector<std::pair<IndexPath, const char*>> rows
        = { { { 0, 0 }, "Choose from the album" }, { { 0, 1 }, "Take a photo" }, { { 1, 0 }, "The default setting" } };
    for (const auto& [indexPath, title] : rows) {
        TableViewCell* cell = table->cellForRow(indexPath);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->textLabel()->text(), L(QString::fromLatin1(title)));
        EXPECT_EQ(cell->accessoryType(), TableViewCell::Accessory::DisclosureIndicator);
    }
    // The first row starts 20 below the top of the content, not at its edge.
    EXPECT_EQ(table->rectForRow({ 0, 0 }).top(), 20);
}

TEST_F(BackgroundTest, AfterHomeStoredItsGreyThePresetsMarkTheDefaultImage)
{
    ChooseOwnBackgroundController* presets = openPresets(openChooser());
    ASSERT_NE(presets, nullptr);
    // Nothing has been chosen yet: what home stored by itself counts as preset 0.
    EXPECT_EQ(presets->selectIndex(), 0);
    EXPECT_EQ(markedItems(presets), std::vector<int> { 0 });
    ASSERT_EQ(presets->collectionView()->numberOfItems(), 5);
    const QStringList titles { L(QStringLiteral("The default image")), L(QStringLiteral("The starry sky")),
        L(QStringLiteral("Artistic conception")), L(QStringLiteral("The road")), L(QStringLiteral("The morning")) };
    for (int i = 0; i < 5; ++i) {
        auto* cell = qobject_cast<BackgroundCell*>(presets->collectionView()->cellForItem(i));
        EXPECT_EQ(cell->TitleLabel()->text(), titles[i]);
        EXPECT_FALSE(cell->BackgroundImage()->pixmap().isNull());
    }
    const int width = presets->view()->width();
    // The width is cut to a whole number before the height is worked out from it. For a view 375
    // wide, 375 / 3.5 gives 107, and 107 * 1.8 = 192.6 gives 192.
    EXPECT_EQ(presets->collectionView()->cellForItem(0)->size(), QSize(int(width / 3.5), int(int(width / 3.5) * 1.8)));
}

TEST_F(BackgroundTest, AChosenPresetIsStoredAndShownByHomeAndMarkedNextTime)
{
    ChooseOwnBackgroundController* presets = openPresets(openChooser());
    const QList<QPixmap> images = BackgroundImages::presets();
    // One pixel near the corner stands for the whole picture. It is read before the tap, since
    // home shows another image afterwards.
    const QRgb greyBefore = m_home->backgroundImage()->pixmap().toImage().pixel(5, 5);

    tapItem(presets->collectionView(), 3);
    // Both sides pass through the same PNG encoding, so equal pictures can be compared byte by
    // byte.
    EXPECT_EQ(BackgroundImages::stored(), BackgroundImages::pngData(images[3].toImage()));
    // Straight back to home, past the first chooser, which shows the road now.
    ASSERT_EQ(m_stack->depth(), 1);
    // Home has already taken up the new picture, with no further call from the test.
    EXPECT_NE(m_home->backgroundImage()->pixmap().toImage().pixel(5, 5), greyBefore);

    // The lambda runs on the spot and pushes a second chooser on the stack that is already there.
    // openChooser would show home anew before the mark is checked.
    presets = openPresets(qobject_cast<ChooseBackgroundController*>([&] {
        auto* chooser = new ChooseBackgroundController;
        m_stack->pushViewController(chooser, false);
        processPostedEvents();
        return chooser;
    }()));
    EXPECT_EQ(presets->selectIndex(), 3);
    EXPECT_EQ(markedItems(presets), std::vector<int> { 3 });
}

TEST_F(BackgroundTest, APictureThatIsNoPresetMarksNothing)
{
    // With nothing stored there is no match, and -1 stands for that as it does for a foreign
    // picture.
    EXPECT_EQ(BackgroundImages::presetIndex(std::nullopt, BackgroundImages::presets()), -1);
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::red);
    BackgroundImages::store(BackgroundImages::pngData(photo));
    auto* presets = new ChooseOwnBackgroundController;
    // The presets become the root of a new stack, and the fixture's m_stack is moved along with
    // it. Home is not shown in this test, so the photo stored above is what the screen finds.
    m_window->setRootViewController(m_stack = new NavigationController(presets, &m_owner));
    m_window->makeKeyAndVisible();
    processPostedEvents();
    EXPECT_EQ(presets->selectIndex(), -1);
    EXPECT_TRUE(markedItems(presets).empty());
}

namespace {

// At 60 x 40 the picture is smaller than the screen and is kept whole, so the stored bytes can be
// compared with those of a freshly made copy.
QImage filled(const QColor& color)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

} // namespace

TEST_F(BackgroundTest, AnAlbumPictureIsStoredTheChooserStaysAndHomeShowsIt)
{
    ChooseBackgroundController* chooser = openChooser();
    const std::optional<QByteArray> grey = BackgroundImages::stored();
    // Guards the later comparison: two missing values would also be equal and would prove nothing.
    ASSERT_TRUE(grey);

    // An empty answer is a picker closed without a picture. The store and the chooser must both
    // stay as they were.
    PhotoPicker::setTestAnswer(std::nullopt);
    tapRow(chooser->tableView(), { 0, 0 });
    processPostedEvents();
    EXPECT_EQ(BackgroundImages::stored(), grey);
    EXPECT_EQ(m_stack->topViewController(), chooser);

    PhotoPicker::setTestAnswer(filled(Qt::red));
    tapRow(chooser->tableView(), { 0, 0 });
    processPostedEvents();
    EXPECT_EQ(BackgroundImages::stored(), BackgroundImages::pngData(filled(Qt::red)));
    EXPECT_EQ(m_stack->topViewController(), chooser);

    // Home reloads its picture on showing again, so the red can be checked only after the way
    // back.
    m_stack->popViewControllerAnimated(false);
    processPostedEvents();
    EXPECT_EQ(m_home->backgroundImage()->pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));

    // A photo is no preset.
    m_stack->pushViewController(new ChooseOwnBackgroundController, false);
    processPostedEvents();
    EXPECT_EQ(qobject_cast<ChooseOwnBackgroundController*>(m_stack->topViewController())->selectIndex(), -1);
}

// A large photo is kept at the screen's pixels, cut to its shape as the home screen's fill shows it.
TEST(BackgroundImagesFit, APhotoIsKeptAtTheScreensPixels)
{
    // The limit is this size times the ratio: 375 x 667 at ratio 2 gives 750 x 1334. A photo of
    // 4000 x 3000 is wider in shape than the screen, so it loses its sides as well as its scale.
    // Nothing is enlarged: 600 x 2000 keeps its width of 600 and only its height comes down to
    // 1334.
    const QSizeF screen(375, 667);
    const struct
    {
        QSize photo;
        qreal ratio;
        QSize stored;
    } cases[] = {
        {{4000, 3000}, 2, {750, 1334}},
        {{3000, 4000}, 1, {375, 667}},
        {{300, 200}, 2, {300, 200}},      // smaller: kept whole
        {{600, 2000}, 2, {600, 1334}},    // narrower than the screen: only shortened
        {{750, 1334}, 2, {750, 1334}},
    };
    for (const auto& c : cases) {
        QImage photo(c.photo, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        EXPECT_EQ(BackgroundImages::fittedToScreen(photo, screen, c.ratio).size(), c.stored) << c.photo.width();
    }
}

TEST_F(BackgroundTest, ALargeAlbumPhotoLeavesTheSettingsSmall)
{
    ChooseBackgroundController* chooser = openChooser();
    QImage photo(4000, 3000, QImage::Format_RGB32);
    // The colours change from pixel to pixel, which PNG compresses badly. A photo of one colour
    // would stay small at full size, and the byte limit at the end would show nothing.
    for (int y = 0; y < photo.height(); ++y) {
        // Format_RGB32 keeps one 32-bit value per pixel, which is what makes the cast to QRgb
        // valid.
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = qRgb((x * 7 + y) % 256, (x + y * 3) % 256, (x ^ y) % 256);
    }
    PhotoPicker::setTestAnswer(photo);
    tapRow(chooser->tableView(), { 0, 0 });
    processPostedEvents();
    const std::optional<QByteArray> stored = BackgroundImages::stored();
    ASSERT_TRUE(stored);
    QImage kept;
    ASSERT_TRUE(kept.loadFromData(*stored, "PNG"));
    // The screen size is in logical units and the photo in pixels, hence the factor.
    const QSizeF screen = DeviceEnv::sharedInstance()->mainScreenSize() * chooser->view()->devicePixelRatioF();
    EXPECT_LE(kept.width(), screen.width());
    EXPECT_LE(kept.height(), screen.height());
    EXPECT_LT(stored->size(), 4 * 1024 * 1024);
}

TEST_F(BackgroundTest, TheCameraRowDependsOnTheCameraAndItsAccess)
{
    ChooseBackgroundController* chooser = openChooser();
    const std::optional<QByteArray> grey = BackgroundImages::stored();

    // This machine has no camera: the row says so and opens nothing.
    Camera::setSourceFactory({});
    // Without a factory the answer depends on the machine. Where there is a real camera this part
    // is skipped, and the rest of the test still runs.
    if (!CameraPicker::isSourceAvailable()) {
        tapRow(chooser->tableView(), { 0, 1 });
        EXPECT_EQ(chooser->presentedViewController(), nullptr);
        EXPECT_EQ(AlertView::current(), nullptr);
        HVProgressHUD* toast = JRHUDManager::sharedInstance()->toast();
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->detailsLabelText(), L(QStringLiteral("No camera available")));
        EXPECT_TRUE(toast->isVisible());
    }

    // The camera side owns the frame source it gets from the factory, and the test only watches
    // it. The QPointer turns null if the source is destroyed, so a stale one cannot be fed by
    // mistake.
    QPointer<TestFrameSource> source;
    Camera::setSourceFactory([&source] {
        auto made = std::make_unique<TestFrameSource>();
        // Noted before the return, which gives the ownership away.
        source = made.get();
        return made;
    });
    // Both refusals end in an alert with a single button and no picker. The alert is closed within
    // the round, so the next round finds its own.
    for (const auto denied : { CameraPicker::Authorization::Denied, CameraPicker::Authorization::Restricted }) {
        CameraPicker::setTestAuthorization(denied);
        tapRow(chooser->tableView(), { 0, 1 });
        AlertView* alert = AlertView::current();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), L(QStringLiteral("No camera access")));
        EXPECT_EQ(alert->numberOfButtons(), 1);
        EXPECT_EQ(alert->buttonTitleAtIndex(0), L(QStringLiteral("Confirm")));
        EXPECT_EQ(chooser->presentedViewController(), nullptr);
        alert->clickButtonAtIndex(0);
    }

    // An undecided permission does not block the row: the picker opens as it does with permission
    // granted.
    CameraPicker::setTestAuthorization(CameraPicker::Authorization::NotDetermined);
    tapRow(chooser->tableView(), { 0, 1 });
    auto* picker = qobject_cast<CameraPicker*>(chooser->presentedViewController());
    ASSERT_NE(picker, nullptr);
    tap(picker->cancelButton());
    processPostedEvents();
    EXPECT_EQ(chooser->presentedViewController(), nullptr);
    // Cancelling leaves the stored picture alone.
    EXPECT_EQ(BackgroundImages::stored(), grey);

    CameraPicker::setTestAuthorization(CameraPicker::Authorization::Authorized);
    tapRow(chooser->tableView(), { 0, 1 });
    picker = qobject_cast<CameraPicker*>(chooser->presentedViewController());
    ASSERT_NE(picker, nullptr);
    // Opening the picker a second time calls the factory again, so this checks that the newest
    // source exists and has been started.
    ASSERT_TRUE(source && source->isRunning());
    // The frame has to arrive before the shutter is tapped, since it is the picture the shutter
    // takes.
    source->feed(filled(Qt::blue));
    processPostedEvents();
    tap(picker->shutterButton());
    processPostedEvents();
    EXPECT_EQ(chooser->presentedViewController(), nullptr);
    EXPECT_EQ(BackgroundImages::stored(), BackgroundImages::pngData(filled(Qt::blue)));
    EXPECT_EQ(m_stack->topViewController(), chooser);
    // The answer is set on the class and not on one picker, so it is taken back here for whoever
    // opens the camera next.
    CameraPicker::setTestAuthorization(std::nullopt);
}
