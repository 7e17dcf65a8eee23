#include "platform/SoundPlayer.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSoundEffect>
#include <QUrl>

SoundPlayer* SoundPlayer::sharedInstance()
{
    static SoundPlayer* player = new SoundPlayer;
    return player;
}

void SoundPlayer::playAlertSound(const QString& name)
{
    QSoundEffect* sound = effect(name);
    if (!sound)
        return;
    sound->play();
    emit played(name);
}

// Effects are loaded once and kept: the same alert sound plays for every push.
QSoundEffect* SoundPlayer::effect(const QString& name)
{
    if (QSoundEffect* known = m_effects.value(name))
        return known;
    const QString path = QStringLiteral(":/sounds/%1.wav").arg(name);
    if (!QFile::exists(path)) {
        qWarning("sound not found: %s", qPrintable(name));
        return nullptr;
    }
    auto* sound = new QSoundEffect(this);
    sound->setSource(QUrl(QStringLiteral("qrc") + path));
    m_effects.insert(name, sound);
    return sound;
}
