/*
 * Puts Qt Multimedia and ZXing behind small interfaces that deal in QImage, QUrl and QString. A
 * camera frame passes from the capture session to the video sink, becomes a QImage and reaches the
 * callback given to openCamera(). Reading QR codes is a separate step that keeps no state between
 * images.
 */
#include "platform/media/MediaPlugin.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QVideoFrame>
#include <QVideoSink>

#include <ZXing/ReadBarcode.h>

namespace {

class DeviceCamera : public MediaCamera
{
public:
    explicit DeviceCamera(std::function<void(const QImage&)> onFrame)
        : m_camera(QMediaDevices::defaultVideoInput())
    {
        m_session.setCamera(&m_camera);
        m_session.setVideoSink(&m_sink);
        // The sink may report on a capture thread; the sink as context brings each frame to the
        // main thread, and drops it once the camera is gone.
        QObject::connect(&m_sink, &QVideoSink::videoFrameChanged, &m_sink,
                         [onFrame = std::move(onFrame)](const QVideoFrame& frame) { onFrame(frame.toImage()); });
    }

    void start() override { m_camera.start(); }
    void stop() override { m_camera.stop(); }

private:
    QCamera m_camera;
    QVideoSink m_sink;
    // Declared last so that it is destroyed first, while the camera and sink it points to still
    // exist.
    QMediaCaptureSession m_session;
};

class EffectSound : public MediaSound
{
public:
    explicit EffectSound(const QUrl& source) { m_effect.setSource(source); }
    void play() override { m_effect.play(); }

private:
    QSoundEffect m_effect;
};

} // namespace

bool MediaPlugin::hasCamera() const
{
    return !QMediaDevices::videoInputs().isEmpty();
}

std::unique_ptr<MediaCamera> MediaPlugin::openCamera(std::function<void(const QImage&)> onFrame)
{
    if (!hasCamera())
        return nullptr;
    return std::make_unique<DeviceCamera>(std::move(onFrame));
}

std::unique_ptr<MediaSound> MediaPlugin::loadSound(const QUrl& source)
{
    return std::make_unique<EffectSound>(source);
}

std::optional<QString> MediaPlugin::decodeQr(const QImage& image) const
{
    if (image.isNull())
        return std::nullopt;
    // The view below borrows these pixels without copying them, so this image has to live until
    // the read is done.
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // The row length is passed because QImage pads rows to a multiple of 4 bytes: a 641-pixel-wide
    // grey image has 644-byte rows, and without it each row would be read further out of step.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    const ZXing::Result result
        = ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
    if (!result.isValid())
        return std::nullopt;
    return QString::fromStdString(result.text());
}
