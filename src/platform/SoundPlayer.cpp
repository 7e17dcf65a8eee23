/*
 * Finds the bundled wav for a name, loads it through the media module on first use and replays the
 * kept object afterwards. A name with no file only logs a warning; for a bundled one played is
 * emitted even when there is no media module to sound it.
 */
#include "platform/SoundPlayer.h"

#include "platform/MediaModule.h"
#include "platform/ProcessWide.h"

#include <QFile>
#include <QUrl>

SoundPlayer* SoundPlayer::sharedInstance()
{
    static ProcessWide<SoundPlayer> instance([] { return new SoundPlayer; });
    return instance.get();
}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::playAlertSound(const QString& name)
{
    const QString path = QStringLiteral(":/sounds/%1.wav").arg(name);
    if (!QFile::exists(path)) {
        qWarning("sound not found: %s", qPrintable(name));
        return;
    }
    if (MediaSound* known = sound(name, path))
        known->play();
    emit played(name);
}

// Sounds are loaded once and kept: the same alert sound plays for every push.
MediaSound* SoundPlayer::sound(const QString& name, const QString& path)
{
    if (const auto known = m_sounds.find(name); known != m_sounds.end())
        return known->second.get();
    MediaModule* media = MediaModule::shared();
    if (!media)
        return nullptr;
    // The path starts with ":/", so ":/sounds/a.wav" becomes the URL "qrc:/sounds/a.wav".
    return m_sounds.emplace(name, media->loadSound(QUrl(QStringLiteral("qrc") + path))).first->second.get();
}
