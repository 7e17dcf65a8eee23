#pragma once
// The home screen's background picture as the choosers keep it: PNG data under "backgroundimage",
// the five preset pictures and which of them is the stored one. The same image always encodes to
// the same bytes, so a preset is recognised by comparing encodings.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QStringList>

#include <optional>

namespace BackgroundImages {

// A 100 x 100 image of the platform's grey, then "星空", "意境", "马路", "清晨".
QList<QPixmap> presets();
// Their titles (localisation keys), in the same order.
QStringList presetTitleKeys();

QByteArray pngData(const QImage& image);
// A chosen photo as the home screen fills the screen with it: no larger than the screen's pixels
// (points times ratio), cut to the screen's shape as the fill would; a smaller one is kept whole.
QImage fittedToScreen(const QImage& image, const QSizeF& screenPoints, qreal ratio);
// The index of the preset whose PNG encoding equals stored, or -1 (also for nothing stored).
int presetIndex(const std::optional<QByteArray>& stored, const QList<QPixmap>& presets);

std::optional<QByteArray> stored();
// Replaces the stored picture and writes the store through.
void store(const QByteArray& png);

} // namespace BackgroundImages
