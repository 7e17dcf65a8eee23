#pragma once
// Plays the short system-style sounds of the bundle (":/sounds/<name>.wav"). Silent, without
// failing, where the machine has no audio device or the media module is missing.

#include <QObject>
#include <QString>

#include <map>
#include <memory>

class MediaSound;

class SoundPlayer : public QObject
{
    Q_OBJECT
public:
    static SoundPlayer* sharedInstance();
    ~SoundPlayer() override;

    // Plays the named sound as an alert sound; an unknown name plays nothing.
    void playAlertSound(const QString& name);

signals:
    void played(const QString& name);

private:
    SoundPlayer() = default;
    MediaSound* sound(const QString& name, const QString& path);

    std::map<QString, std::unique_ptr<MediaSound>> m_sounds;
};
