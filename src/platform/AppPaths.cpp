#include "platform/AppPaths.h"

#include <QDir>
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

void AppPaths::setDataDir(const QString& path)
{
    overrideDir() = path;
}
