#pragma once
// Named images of the bundle: ":/images/<name>.png" or ".svg" (or the name as given when it
// carries its own extension, such as "ProgressHUD.bundle/success-white.png").

#include <QPixmap>
#include <QSize>
#include <QString>

class Images
{
public:
    // The image at its natural size, or rendered at size when one is given. Null when unknown.
    static QPixmap named(const QString& name, const QSize& size = QSize());
    static bool exists(const QString& name);
    static QString path(const QString& name);
};
