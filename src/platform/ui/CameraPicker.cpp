/*
 * Lets the user take one picture from the live camera. present() creates the picker and shows it;
 * the camera runs from just before the view appears until it has gone. Each frame is kept as the
 * latest and drawn in the preview, and the shutter or "Cancel" leads to answer(), which reports
 * once. The picker does not close itself.
 */
#include "platform/ui/CameraPicker.h"

#include "platform/Localizer.h"
#include "platform/ProcessWide.h"
#include "platform/ui/Camera.h"
#include "platform/ui/ImageButton.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace {

constexpr int kBarHeight = 96;
constexpr int kShutterSide = 66;

std::optional<CameraPicker::Authorization>& testAuthorization()
{
    static ProcessWide<std::optional<CameraPicker::Authorization>> authorization;
    return *authorization;
}

// Drawn at double density: 132 by 132 pixels shown as 66 by 66, with the coordinates below in the
// smaller unit. The ring's 4-wide line runs from 1 to 5 in from the edge and the disc starts at 9,
// which leaves a gap of 4.
QPixmap shutterImage()
{
    QPixmap image(kShutterSide * 2, kShutterSide * 2);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 4));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(3, 3, kShutterSide - 6, kShutterSide - 6));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(9, 9, kShutterSide - 18, kShutterSide - 18));
    return image;
}

} // namespace

bool CameraPicker::isSourceAvailable()
{
    // Asks a temporary camera, so a source installed by a test counts here too. It is never
    // started.
    return Camera().isAvailable();
}

CameraPicker::Authorization CameraPicker::authorizationStatus()
{
    return testAuthorization().value_or(Authorization::Authorized);
}

void CameraPicker::setTestAuthorization(std::optional<Authorization> authorization)
{
    testAuthorization() = authorization;
}

CameraPicker* CameraPicker::present(ViewController* presenter, Done done)
{
    // Covers only a presenter deleted later; it must not be null now, as it is used directly
    // below.
    QPointer<ViewController> guard = presenter;
    auto* picker = new CameraPicker([guard, done = std::move(done)](const std::optional<QImage>& image) {
        if (guard)
            done(image);
    });
    presenter->presentViewController(picker, true);
    return picker;
}

CameraPicker::CameraPicker(Done done)
    : m_done(std::move(done))
    , m_camera(new Camera(this))
{
    connect(m_camera, &Camera::frameReady, this, [this](const QImage& frame) {
        // The frame is kept at its own size for the picture; only the preview's copy is scaled.
        m_lastFrame = frame;
        // The connection is made in the constructor, before viewDidLoad() has created the preview.
        if (m_preview)
            m_preview->setPixmap(
                QPixmap::fromImage(frame).scaled(m_preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    });
}

void CameraPicker::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setAutoFillBackground(true);
    view()->setPalette(QPalette(Qt::black));
    m_preview = new QLabel(view());
    m_preview->setAlignment(Qt::AlignCenter);

    m_shutter = new ImageButton(view());
    m_shutter->setImage(shutterImage());
    connect(m_shutter, &ImageButton::clicked, this, &CameraPicker::takePicture);

    m_cancel = new ImageButton(view());
    m_cancel->setText(L(QStringLiteral("Cancel")));
    m_cancel->setTitleColor(Qt::white);
    m_cancel->setContentAlignment(Qt::AlignLeft);
    connect(m_cancel, &ImageButton::clicked, this, &CameraPicker::cancel);
}

void CameraPicker::viewDidLayoutSubviews()
{
    const QRect area = view()->rect();
    // In a 375 by 667 view the preview is 571 high, and the shutter sits at (375 - 66) / 2 = 154
    // across and 571 + (96 - 66) / 2 = 586 down.
    m_preview->setGeometry(0, 0, area.width(), area.height() - kBarHeight);
    const int barTop = area.height() - kBarHeight;
    m_shutter->setGeometry(
        (area.width() - kShutterSide) / 2, barTop + (kBarHeight - kShutterSide) / 2, kShutterSide, kShutterSide);
    m_cancel->setGeometry(16, barTop, 90, kBarHeight);
}

void CameraPicker::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    m_camera->start();
}

void CameraPicker::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    // Stopped only once the view has gone, so the picture stays live while the picker is closing.
    m_camera->stop();
}

// Nothing is taken before the camera has shown a picture.
void CameraPicker::takePicture()
{
    if (!m_lastFrame.isNull())
        answer(m_lastFrame);
}

void CameraPicker::cancel()
{
    answer(std::nullopt);
}

void CameraPicker::answer(const std::optional<QImage>& image)
{
    // The buttons still work until the presenter closes the picker, so later taps end here. The
    // flag is set before m_done runs, which also stops a repeat from inside it.
    if (m_answered)
        return;
    m_answered = true;
    m_done(image);
}
