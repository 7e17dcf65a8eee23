/*
 * Turns pictures into PNG bytes and keeps one such byte string in the user defaults as the current
 * background. A chooser gets its list from presets(), finds the current entry by passing stored()
 * to presetIndex(), and saves a new choice by handing the result of pngData() to store(). Photos
 * go through fittedToScreen() first, which limits what the encoder has to write.
 */
#include "account/BackgroundImages.h"

#include "platform/UserDefaults.h"
#include "platform/ui/Images.h"
#include "store/StorageKeys.h"
#include "widgets/ColorExtras.h"
#include "widgets/Theme.h"

#include <QBuffer>

#include <algorithm>

namespace BackgroundImages {

QList<QPixmap> presets()
{
    // The platform's grey, as the home screen stores it when nothing is chosen.
    QList<QPixmap> images { ColorExtras::getImageWithColor(Theme::gray) };
    // presetTitleKeys() is matched to this list by index, so an entry added, removed or moved here
    // needs the same change there.
    for (const char* name : { "星空", "意境", "马路", "清晨" })
        images.append(Images::named(QString::fromUtf8(name)));
    return images;
}

QStringList presetTitleKeys()
{
    return { QStringLiteral("The default image"), QStringLiteral("The starry sky"),
        QStringLiteral("Artistic conception"), QStringLiteral("The road"), QStringLiteral("The morning") };
}

QByteArray pngData(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QImage fittedToScreen(const QImage& image, const QSizeF& screenPoints, qreal ratio)
{
    const QSize pixels = (screenPoints * ratio).toSize();
    // A null image has width 0, and the scale below divides by the width.
    if (image.isNull() || pixels.isEmpty())
        return image;
    // The fill's own scale, never enlarging; then what the fill cuts off goes.
    const qreal scale = std::min(1.0, std::max(qreal(pixels.width()) / image.width(), qreal(pixels.height()) / image.height()));
    // A 4000 x 3000 photo for 750 x 1334 pixels: the larger ratio, 1334 / 3000, gives 1779 x 1334,
    // and the copy below keeps the middle 750 columns, from x = 514.
    const QImage scaled = scale < 1.0
        ? image.scaled((QSizeF(image.size()) * scale).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        : image;
    const QSize kept = scaled.size().boundedTo(pixels);
    if (kept == scaled.size())
        return scaled;
    return scaled.copy(QRect(QPoint((scaled.width() - kept.width()) / 2, (scaled.height() - kept.height()) / 2), kept));
}

int presetIndex(const std::optional<QByteArray>& stored, const QList<QPixmap>& presets)
{
    if (!stored)
        return -1;
    for (int i = 0; i < presets.size(); ++i) {
        if (pngData(presets[i].toImage()) == *stored)
            return i;
    }
    return -1;
}

std::optional<QByteArray> stored()
{
    return UserDefaults::sharedInstance()->bytes(StorageKeys::backgroundImage);
}

void store(const QByteArray& png)
{
    UserDefaults::sharedInstance()->setBytes(StorageKeys::backgroundImage, png);
    UserDefaults::sharedInstance()->synchronize();
}

} // namespace BackgroundImages
