/*
 * Runs the camera and a moving scan line while the screen is visible, and reports a decoded text
 * to the completion first and the delegate second. The overlay's layout drives the rest:
 * viewDidLayoutSubviews sizes it, it answers with the scan window, and loadScanWindow places
 * marks, hint and line. Appearing starts the scan and disappearing stops it. A result or a cancel
 * also stops it before anyone is told.
 */
#include "devices/ScanPaneViewController.h"

#include "devices/ScanPaneDelegate.h"
#include "devices/ScanPaneView.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/Scheduler.h"
#include "platform/SoundPlayer.h"
#include "platform/ui/Camera.h"
#include "platform/ui/FittingLabel.h"
#include "platform/ui/Images.h"
#include "widgets/Animation.h"
#include "widgets/Theme.h"

#include <QLabel>

ScanPaneViewController::ScanPaneViewController(QObject* parent)
    : FCBaseController(parent)
{
}

ScanPaneViewController::~ScanPaneViewController()
{
    // Covers a controller destroyed while the scan is still running.
    if (m_timerScan)
        m_timerScan->invalidate();
}

void ScanPaneViewController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setTitle(L(QStringLiteral("Scan")));
    setLeftBackNavigationItem(L(QStringLiteral("Back")));
    view()->setPalette(QPalette(Qt::black));
    view()->setAutoFillBackground(true);
    // Has to come before the interface is set up, which connects the overlay to m_camera only if
    // that is already set.
    setupAVComponents();
    setupUIComponents();
}

// Without a camera nothing is started and no code is ever reported.
void ScanPaneViewController::setupAVComponents()
{
    auto* camera = new Camera(this);
    if (!camera->isAvailable()) {
        delete camera;
        return;
    }
    m_camera = camera;
    m_camera->setQrCodeHandler(this, [this](const QString& text) { didScan(text); });
}

void ScanPaneViewController::setupUIComponents()
{
    m_cameraView = new ScanPaneView(view());
    // Connected before the overlay gets its size, because the resize is what emits the first
    // window.
    connect(m_cameraView, &ScanPaneView::loadView, this, &ScanPaneViewController::loadScanWindow);
    if (m_camera)
        connect(m_camera, &Camera::frameReady, m_cameraView, &ScanPaneView::setFrame);

    // A hint longer than a narrow screen shrinks rather than run off its edges.
    auto* tip = new FittingLabel(FittingLabel::Fit::ShrinkThenWrap, view());
    tip->setMinimumPixelSize(10);
    tip->setText(L(QStringLiteral("Move to next step after QR code scanned")));
    Theme::setPixelSize(tip, 13);
    tip->setAlignment(Qt::AlignCenter);
    tip->setStyleSheet(Theme::colorSheet(Qt::white));
    m_lblTip = tip;

    // The creation order matters: loadScanWindow pairs these labels by index with the rectangles
    // from ScanPaneView::cornerMarks.
    for (int i = 0; i < 4; ++i) {
        auto* corner = new QLabel(view());
        corner->setPixmap(Images::named(QStringLiteral("cor%1").arg(i + 1), QSize(16, 16)));
        m_corners.append(corner);
    }
    m_imgLine = new QLabel(view());
    m_imgLine->setScaledContents(true);
    m_imgLine->setPixmap(Images::named(
        QStringLiteral("QRCodeScanLine"), QSize(int(DeviceEnv::sharedInstance()->mainScreenSize().width()), 12)));
}

// The overlay takes the view's size once the view has it; the window follows from that size.
void ScanPaneViewController::viewDidLayoutSubviews()
{
    if (m_cameraView)
        m_cameraView->setGeometry(view()->rect());
}

void ScanPaneViewController::loadScanWindow(const QRect& window)
{
    // Kept because the timer's later sweeps need the window too.
    m_scanWindow = window;
    const QList<QRect> marks = ScanPaneView::cornerMarks(window);
    for (int i = 0; i < m_corners.size(); ++i) {
        m_corners.at(i)->setGeometry(marks.at(i));
        m_corners.at(i)->raise();
    }
    m_lblTip->setGeometry(ScanPaneView::tipFrame(window, view()->width()));
    m_lblTip->raise();
    scanAnimate();
}

void ScanPaneViewController::scanAnimate()
{
    const int width = view()->width();
    m_imgLine->setGeometry(0, m_scanWindow.y(), width, 12);
    m_imgLine->raise();
    // The line is 12 high and stops 6 above the window's end, so it straddles the lower edge: with
    // a window at y = 150 and 275 high it travels from 150 to 419. The sweep lasts as long as the
    // timer's period, so one follows the other.
    Animation::moveTo(m_imgLine, QRect(0, m_scanWindow.y() + m_scanWindow.height() - 6, width, 12), kScanSeconds);
}

void ScanPaneViewController::viewWillAppear(bool animated)
{
    FCBaseController::viewWillAppear(animated);
    startScanning();
}

void ScanPaneViewController::viewWillDisappear(bool animated)
{
    stopScanning();
    FCBaseController::viewWillDisappear(animated);
}

bool ScanPaneViewController::isScanning() const
{
    // Goes by the timer and not the camera, so it is true on a visible screen without a camera as
    // well.
    return m_timerScan != nullptr;
}

void ScanPaneViewController::startScanning()
{
    if (m_camera && !m_camera->isActive())
        m_camera->start();
    // A second start replaces the timer instead of adding one, which would restart the sweep twice
    // in each period.
    if (m_timerScan)
        m_timerScan->invalidate();
    m_timerScan = Scheduler::sharedInstance()->every(kScanSeconds, this, [this] { scanAnimate(); });
}

void ScanPaneViewController::stopScanning()
{
    if (m_camera && m_camera->isActive())
        m_camera->stop();
    if (m_timerScan)
        m_timerScan->invalidate();
    // An invalidated timer still counts as scanning in isScanning until the pointer is cleared.
    m_timerScan.reset();
}

// A frame decoded after the scan stopped is not reported.
void ScanPaneViewController::didScan(const QString& text)
{
    if (!m_camera || !m_camera->isActive())
        return;
    // Stopping first means that a further code from the same scan fails the check above, so one
    // scan gives one result.
    stopScanning();
    // The completion usually pops this screen.
    QPointer<ScanPaneViewController> guard(this);
    if (m_completionBlock) {
        SoundPlayer::sharedInstance()->playAlertSound(QStringLiteral("beep"));
        m_completionBlock(text);
    }
    // If the completion destroyed this controller, guard is null and is tested first, so
    // m_delegate, a member of the destroyed object, is not read.
    if (guard && m_delegate)
        m_delegate->readerDidScanResult(this, text);
}

void ScanPaneViewController::cancelAction()
{
    stopScanning();
    // The empty optional tells a cancel from a code whose text is empty.
    if (m_completionBlock)
        m_completionBlock(std::nullopt);
    if (m_delegate)
        m_delegate->readerDidCancel(this);
}
