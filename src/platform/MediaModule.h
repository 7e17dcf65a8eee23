#pragma once
// Camera, sounds and QR reading come from a module loaded on first use: the media and codec
// libraries behind them cost start-up time and memory that most sessions never need.

#include <QImage>
#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <functional>
#include <memory>
#include <optional>

class MediaCamera
{
public:
    virtual ~MediaCamera() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
};

class MediaSound
{
public:
    virtual ~MediaSound() = default;
    virtual void play() = 0;
};

class MediaModule
{
public:
    virtual ~MediaModule() = default;

    // The module, loaded by the first call from any thread; null, after one warning, when it cannot
    // be loaded. It looks beside the executable, then where the build put it.
    static MediaModule* shared();

    virtual bool hasCamera() const = 0;
    // The default camera (null without one); its frames go to onFrame on the main thread while it
    // runs. Call on the main thread.
    virtual std::unique_ptr<MediaCamera> openCamera(std::function<void(const QImage&)> onFrame) = 0;
    virtual std::unique_ptr<MediaSound> loadSound(const QUrl& source) = 0;
    // The QR code's text, or none when the image shows no readable code. Safe on any thread.
    virtual std::optional<QString> decodeQr(const QImage& image) const = 0;
};

Q_DECLARE_INTERFACE(MediaModule, "autowatch.MediaModule/1")
