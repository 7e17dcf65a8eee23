/*
 * Picks the application's folders, creating them on request, and restricts single files to their
 * owner. The folder is worked out anew at each call, so an override applies from the next call on,
 * while paths already handed out keep pointing at the old place.
 */
#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {
QString& overrideDir()
{
    static QString dir;
    return dir;
}
} // namespace

QString AppPaths::dataDir()
{
    QString dir = overrideDir();
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return dir;
}

QString AppPaths::documentsDir()
{
    const QString dir = dataDir() + QStringLiteral("/Documents");
    QDir().mkpath(dir);
    return dir;
}

bool AppPaths::makePrivateFile(const QString& path)
{
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // The owner, group and others bits; the "user" bits only repeat the owner's for the running user.
    constexpr QFileDevice::Permissions everyone = QFileDevice::Permissions::fromInt(0x7077);
    QFile file(path);
    if (!file.exists())
        return file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly) || file.exists();
    // A file with mode 0644 has read bits for group and others left after the mask, so it is
    // narrowed; one with 0600 matches and is not touched.
    return (file.permissions() & everyone) == ownerOnly || file.setPermissions(ownerOnly);
}

void AppPaths::setDataDir(const QString& path)
{
    overrideDir() = path;
}
