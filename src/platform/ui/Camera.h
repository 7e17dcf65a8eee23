#pragma once
// The phone's camera as the QR scanner uses it: frames while running, and QR codes read from them
// off the main thread. Frames come from the first camera device (through the media module); without
// one the camera never reports. Tests install a source that feeds frames by hand.

#include <QImage>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class CameraFrameSource : public QObject
{
    Q_OBJECT
public:
    virtual bool isAvailable() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;

signals:
    void frame(const QImage& image);
};

// A source whose frames a test hands in; it delivers only while started.
class TestFrameSource : public CameraFrameSource
{
    Q_OBJECT
public:
    bool isAvailable() const override { return true; }
    void start() override { m_running = true; }
    void stop() override { m_running = false; }
    bool isRunning() const { return m_running; }
    void feed(const QImage& image);

private:
    bool m_running = false;
};

class Camera : public QObject
{
    Q_OBJECT
public:
    using SourceFactory = std::function<std::unique_ptr<CameraFrameSource>()>;

    explicit Camera(QObject* parent = nullptr);
    ~Camera() override;

    // Cameras made afterwards take their frames from factory's sources (null: the device again).
    static void setSourceFactory(SourceFactory factory);

    bool isAvailable() const;
    void start();
    void stop();
    bool isActive() const { return m_active; }
    CameraFrameSource* source() const { return m_source.get(); }

    // Each code read from the frames goes to handler on the main thread while context lives. One
    // frame is decoded at a time; frames arriving meanwhile are skipped.
    void setQrCodeHandler(QObject* context, std::function<void(const QString& text)> handler);

signals:
    void frameReady(const QImage& image);

private:
    void takeFrame(const QImage& image);

    std::unique_ptr<CameraFrameSource> m_source;
    bool m_active = false;
    bool m_decoding = false;
    QPointer<QObject> m_qrContext;
    std::function<void(const QString&)> m_qrHandler;
};
