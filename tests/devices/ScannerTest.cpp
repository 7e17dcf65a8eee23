#include "DeviceFixture.h"
#include "QrFrame.h"

#include "devices/ScanPaneDelegate.h"
#include "devices/ScanPaneView.h"
#include "devices/ScanPaneViewController.h"
#include "platform/DeviceEnv.h"
#include "platform/SoundPlayer.h"
#include "platform/ui/Camera.h"
#include "platform/ui/FittingLabel.h"
#include "screenbase/FCBaseController.h"

#include <QSignalSpy>

namespace {

// Says it is unavailable and ignores start and stop, which is how the tests below get a controller
// whose camera() is null.
class NoCamera : public CameraFrameSource
{
public:
    bool isAvailable() const override { return false; }
    void start() override {}
    void stop() override {}
};

// Appends instead of overwriting, so comparing the whole list also catches a code reported twice.
struct RecordingDelegate : ScanPaneDelegate
{
    QStringList results;
    void readerDidScanResult(ScanPaneViewController*, const QString& result) override { results.append(result); }
};

} // namespace

TEST_F(DeviceFixture, ScannerWithoutCameraBuildsAndNeverReports)
{
    Camera::setSourceFactory([] { return std::make_unique<NoCamera>(); });
    auto* scanner = new ScanPaneViewController;
    bool reported = false;
    scanner->setCompletionWithBlock(qApp, [&](const std::optional<QString>&) { reported = true; });
    show(new FCBaseController, scanner);
    EXPECT_EQ(scanner->camera(), nullptr);
    EXPECT_TRUE(scanner->isScanning()) << "the line still sweeps";
    // Two seconds on the clock give a late report the chance to arrive before the flag is read.
    manualClock()->advance(2.0);
    EXPECT_FALSE(reported);
    m_stack->popViewControllerAnimated(false);
    EXPECT_FALSE(scanner->isScanning());
    Camera::setSourceFactory({});
}

// Pins the formula by number: (603 - 275) / 2 is 164 and 603 / 6 counts as 100, so the window's
// top is 129. The layout test below compares with scanWindow() itself and would follow a changed
// formula as long as the window stays inside the view.
TEST_F(DeviceFixture, ScanWindowFollowsTheViewSize)
{
    // Portrait 375 x 603: x 50, side 275, y = 65 + (603 - 275) / 2 - 603 / 6.
    EXPECT_EQ(ScanPaneView::scanWindow(QSize(375, 603)), QRect(50, 65 + 164 - 100, 275, 275));
}

namespace {

class ScannerLayoutTest : public DeviceFixture, public ::testing::WithParamInterface<QSize>
{
protected:
    void SetUp() override
    {
        // Set before the base set-up, so that whatever it builds already finds this case's phone
        // size.
        DeviceEnv::sharedInstance()->setMainScreenSize(GetParam());
        DeviceFixture::SetUp();
        Camera::setSourceFactory([] { return std::make_unique<NoCamera>(); });
    }
};

} // namespace

// The overlay covers the screen's view at every phone size; the window it dims around sits in the
// corner marks, the line sweeps inside it and the hint is under it, all inside the window.
TEST_P(ScannerLayoutTest, TheOverlayMatchesItsCornerMarks)
{
    auto* scanner = new ScanPaneViewController;
    show(new FCBaseController, scanner);
    QWidget* view = scanner->view();
    ScanPaneView* overlay = scanner->cameraView();
    EXPECT_EQ(overlay->geometry(), view->rect());
    EXPECT_EQ(view->width(), GetParam().width());

    const QRect window = overlay->innerViewRect();
    EXPECT_EQ(window, ScanPaneView::scanWindow(view->size()));
    EXPECT_TRUE(view->rect().contains(window));
    // In the order of cornerMarks(), as the loop pairs them by index. QRect's right and bottom are
    // the last pixels inside it, so a mark has to cover a pixel of the window.
    const QPoint corners[] = { window.topLeft(), window.topRight(), window.bottomLeft(), window.bottomRight() };
    ASSERT_EQ(scanner->cornerMarks().size(), 4);
    for (int i = 0; i < 4; ++i) {
        const QRect mark = scanner->cornerMarks().at(i)->geometry();
        EXPECT_TRUE(mark.contains(corners[i])) << "cor" << i + 1;
        EXPECT_TRUE(view->rect().contains(mark)) << "cor" << i + 1;
        EXPECT_TRUE(scanner->cornerMarks().at(i)->isVisible()) << "cor" << i + 1;
    }
    const QRect tip = scanner->lblTip()->geometry();
    EXPECT_GT(tip.top(), window.bottom());
    EXPECT_TRUE(view->rect().contains(tip));
    auto* hint = qobject_cast<FittingLabel*>(scanner->lblTip());
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->wrapsText()) << "the hint is read whole on one line";
    const QRect line = scanner->imgLine()->geometry();
    EXPECT_EQ(line.width(), view->width());
    EXPECT_GE(line.top(), window.top());
    // The line may hang over the window's lower edge by up to 6 pixels.
    EXPECT_LE(line.bottom(), window.bottom() + 6);
}

// The last argument names each case by its size, such as 375x667, in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Phones, ScannerLayoutTest,
    ::testing::Values(QSize(375, 667), QSize(320, 480), QSize(414, 736)),
    [](const auto& info) { return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height()); });

TEST_F(DeviceFixture, DelegateHearsTheCodeWithoutACompletionAndNoBeep)
{
    // Only borrowed: the factory hands the object itself over. Still null after show() would mean
    // that the screen asked for no source.
    TestFrameSource* source = nullptr;
    Camera::setSourceFactory([&] {
        auto made = std::make_unique<TestFrameSource>();
        source = made.get();
        return made;
    });
    auto* scanner = new ScanPaneViewController;
    RecordingDelegate delegate;
    scanner->setDelegate(&delegate);
    show(new FCBaseController, scanner);
    ASSERT_NE(source, nullptr);
    QSignalSpy beeps(SoundPlayer::sharedInstance(), &SoundPlayer::played);
    // The blanks around the digits would show up any trimming on the way to the delegate.
    const QString code = QStringLiteral("  868120145233606 ");
    source->feed(qrFrame(code));
    ASSERT_TRUE(waitUntil([&] { return !delegate.results.isEmpty(); }));
    EXPECT_EQ(delegate.results, QStringList { code }) << "unchanged, once";
    EXPECT_FALSE(scanner->isScanning());
    EXPECT_EQ(beeps.count(), 0) << "no completion, no beep";
    EXPECT_FALSE(source->isRunning()) << "later frames are not delivered at all";
    Camera::setSourceFactory({});
}
