/*
 * Passes frames from a source to listeners and reads QR codes from some of them. takeFrame() emits
 * every frame received while active, then gives one at a time to the thread pool. The decoded text
 * returns through the application's event loop, where the state is checked again, since the camera
 * may have stopped or gone meanwhile.
 */
#include "platform/ui/Camera.h"

#include "platform/ProcessWide.h"
#include "platform/ui/QrDecoder.h"

#include "platform/MediaModule.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace {

// An empty factory, the initial state, stands for the device source.
Camera::SourceFactory& sourceFactory()
{
    static ProcessWide<Camera::SourceFactory> factory;
    return *factory;
}

// Frames of the first camera device, if the machine has one and the media module loads.
class DeviceFrameSource : public CameraFrameSource
{
public:
    bool isAvailable() const override
    {
        MediaModule* media = MediaModule::shared();
        return media && media->hasCamera();
    }

    void start() override
    {
        // The device is opened at the first start and kept through stop() for later starts. If
        // none was available, the next start tries again.
        if (!m_camera && isAvailable())
            m_camera = MediaModule::shared()->openCamera([this](const QImage& image) { emit frame(image); });
        if (m_camera)
            m_camera->start();
    }

    void stop() override
    {
        if (m_camera)
            m_camera->stop();
    }

private:
    std::unique_ptr<MediaCamera> m_camera;
};

} // namespace

void TestFrameSource::feed(const QImage& image)
{
    if (m_running)
        emit frame(image);
}

Camera::Camera(QObject* parent)
    : QObject(parent)
    , m_source(sourceFactory() ? sourceFactory()() : std::make_unique<DeviceFrameSource>())
{
    connect(m_source.get(), &CameraFrameSource::frame, this, &Camera::takeFrame);
}

Camera::~Camera()
{
    stop();
}

void Camera::setSourceFactory(SourceFactory factory)
{
    sourceFactory() = std::move(factory);
}

bool Camera::isAvailable() const
{
    return m_source->isAvailable();
}

void Camera::start()
{
    if (m_active)
        return;
    // Set before the source starts, so that a frame emitted from within start() is not dropped.
    m_active = true;
    m_source->start();
}

void Camera::stop()
{
    if (!m_active)
        return;
    m_active = false;
    m_source->stop();
}

void Camera::setQrCodeHandler(QObject* context, std::function<void(const QString&)> handler)
{
    // Replaces the earlier handler; an empty one turns decoding off while frames still go out.
    m_qrContext = context;
    m_qrHandler = std::move(handler);
}

void Camera::takeFrame(const QImage& image)
{
    if (!m_active)
        return;
    emit frameReady(image);
    if (!m_qrHandler || !m_qrContext || m_decoding)
        return;
    m_decoding = true;
    // The worker only carries this pointer along; it is tested back in the application's thread.
    QPointer<Camera> self = this;
    // The worker touches only its own copy of the frame; the answer is handed back through the
    // application object, which outlives both the camera and the context.
    QThreadPool::globalInstance()->start([self, image] {
        const std::optional<QString> text = QrDecoder::decode(image);
        QMetaObject::invokeMethod(qApp, [self, text] {
            if (!self)
                return;
            // Cleared whether or not a code was found, and before the handler runs; otherwise no
            // later frame would be decoded.
            self->m_decoding = false;
            if (text && self->m_active && self->m_qrContext && self->m_qrHandler)
                self->m_qrHandler(*text);
        }, Qt::QueuedConnection);
    });
}
