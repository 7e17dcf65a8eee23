#include "DeviceFixture.h"
#include "QrFrame.h"

#include "app/FCBaseController.h"
#include "devices/ScanPaneDelegate.h"
#include "devices/ScanPaneView.h"
#include "devices/ScanPaneViewController.h"
#include "platform/SoundPlayer.h"
#include "platform/ui/Camera.h"

#include <QSignalSpy>

namespace {

class NoCamera : public CameraFrameSource
{
public:
    bool isAvailable() const override { return false; }
    void start() override {}
    void stop() override {}
};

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
    scanner->setCompletionWithBlock([&](const std::optional<QString>&) { reported = true; });
    show(new FCBaseController, scanner);
    EXPECT_EQ(scanner->camera(), nullptr);
    EXPECT_TRUE(scanner->isScanning()) << "the line still sweeps";
    manualClock()->advance(2.0);
    EXPECT_FALSE(reported);
    m_stack->popViewControllerAnimated(false);
    EXPECT_FALSE(scanner->isScanning());
    Camera::setSourceFactory({});
}

TEST_F(DeviceFixture, ScanWindowFollowsTheViewSize)
{
    // Portrait 375 x 603: x 50, side 275, y = 65 + (603 - 275) / 2 - 603 / 6.
    EXPECT_EQ(ScanPaneView::scanWindow(QSize(375, 603)), QRect(50, 65 + 164 - 100, 275, 275));
}

TEST_F(DeviceFixture, DelegateHearsTheCodeWithoutACompletionAndNoBeep)
{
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
    const QString code = QStringLiteral("  868120145233606 ");
    source->feed(qrFrame(code));
    ASSERT_TRUE(waitUntil([&] { return !delegate.results.isEmpty(); }));
    EXPECT_EQ(delegate.results, QStringList { code }) << "unchanged, once";
    EXPECT_FALSE(scanner->isScanning());
    EXPECT_EQ(beeps.count(), 0) << "no completion, no beep";
    EXPECT_FALSE(source->isRunning()) << "later frames are not delivered at all";
    Camera::setSourceFactory({});
}
