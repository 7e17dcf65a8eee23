/*
 * Tries the media plugin at each candidate path and keeps the outcome, module or null, in a
 * function-local static, so a failed search is not repeated.
 */
#include "platform/MediaModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPluginLoader>

namespace {

MediaModule* load()
{
    const QString built = QStringLiteral(AW_MEDIA_MODULE_PATH);
    QStringList paths;
    if (QCoreApplication::instance())
        paths.append(QCoreApplication::applicationDirPath() + u'/' + QFileInfo(built).fileName());
    paths.append(built);
    // Both candidates can be the same path when the executable sits in the module's build
    // directory; one failure would then be tried and reported twice.
    paths.removeDuplicates();
    QStringList errors;
    for (const QString& path : std::as_const(paths)) {
        // The loader may go: the library stays loaded, and the instance with it, for the process.
        QPluginLoader loader(path);
        if (auto* module = qobject_cast<MediaModule*>(loader.instance()))
            return module;
        errors.append(path + QStringLiteral(": ") + loader.errorString());
    }
    qWarning("media module not loaded, no camera, sounds or QR reading: %s", qPrintable(errors.join(u"; ")));
    return nullptr;
}

} // namespace

MediaModule* MediaModule::shared()
{
    static MediaModule* const module = load();
    return module;
}
