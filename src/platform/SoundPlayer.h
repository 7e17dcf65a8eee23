#pragma once
// Plays the short system-style sounds of the bundle (":/sounds/<name>.wav"). Silent, without
// failing, where the machine has no audio device.

#include <QHash>
#include <QObject>
#include <QString>

class QSoundEffect;

class SoundPlayer : public QObject
{
    Q_OBJECT
public:
    static SoundPlayer* sharedInstance();

    // Plays the named sound as an alert sound; an unknown name plays nothing.
    void playAlertSound(const QString& name);

signals:
    void played(const QString& name);

private:
    SoundPlayer() = default;
    QSoundEffect* effect(const QString& name);

    QHash<QString, QSoundEffect*> m_effects;
};
