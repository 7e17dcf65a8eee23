#pragma once
// Named images of the bundle: ":/images/<name>.png" or ".svg" (or the name as given when it
// carries its own extension, such as "ProgressHUD.bundle/success-white.png").

#include <QPixmap>
#include <QSize>
#include <QString>

class Images
{
public:
    // The pictures kept ready, in KiB: a car's layers in every state at a phone's ratio fit.
    static constexpr int kCacheLimitKb = 32 * 1024;

    // The image at its natural size, or rendered at size when one is given (at the screen's pixel
    // density; a bitmap from its 2x or 3x drawing on a denser screen). Null when unknown.
    static QPixmap named(const QString& name, const QSize& size = QSize());
    // The picture as drawn at size points on a screen of ratio pixels per point: an SVG rendered at
    // size × ratio, a bitmap scaled to it from its drawing for that ratio ("name@2x.png",
    // "name@3x.png"). Null when unknown or size is empty.
    static QPixmap named(const QString& name, const QSize& size, qreal ratio);
    // A picture shown once (a splash, a guide page): drawn as named() draws it but not kept, since a
    // screen-sized picture would push out of the cache the pictures that are shown again and again.
    static QPixmap namedOnce(const QString& name, const QSize& size);
    // Starts drawing the picture on a worker thread; the next named() or namedOnce() call for it
    // takes it from there, waiting only for what is left. The first screen's picture is drawn so
    // while the rest of the start-up runs.
    static void prepare(const QString& name, const QSize& size);
    static void prepare(const QString& name, const QSize& size, qreal ratio);
    static bool exists(const QString& name);
    static QString path(const QString& name);

    // What the cache holds, in KiB; emptied for tests and benchmarks that start cold.
    static int cacheCostKb();
    static void clearCache();
};
