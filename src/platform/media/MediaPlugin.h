#pragma once
// The media module's entry: the only code that links Qt Multimedia and ZXing.

#include "platform/MediaModule.h"

#include <QObject>

class MediaPlugin : public QObject, public MediaModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "autowatch.MediaModule/1")
    Q_INTERFACES(MediaModule)
public:
    bool hasCamera() const override;
    std::unique_ptr<MediaCamera> openCamera(std::function<void(const QImage&)> onFrame) override;
    std::unique_ptr<MediaSound> loadSound(const QUrl& source) override;
    std::optional<QString> decodeQr(const QImage& image) const override;
};
