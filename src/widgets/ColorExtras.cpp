/*
 * Parses six hexadecimal digits into a colour, two digits per component, and makes one-colour
 * images.
 */
#include "widgets/ColorExtras.h"

namespace {

// A pair that is not hexadecimal counts as 0.
float component(const QString& digits, int index)
{
    return static_cast<float>(digits.mid(index * 2, 2).toUInt(nullptr, 16)) / 255.0f;
}

} // namespace

QColor ColorExtras::colorWithHexString(const QString& text, float alpha)
{
    QString digits = text.trimmed().toUpper();
    // Measured with any prefix still on; the exact length is checked once the prefix is gone, so
    // "#4891E" passes here but fails there.
    if (digits.size() < 6)
        return QColor(Qt::transparent);
    if (digits.startsWith(QLatin1String("0X")))
        digits.remove(0, 2);
    if (digits.startsWith(QLatin1Char('#')))
        digits.remove(0, 1);
    if (digits.size() != 6)
        return QColor(Qt::transparent);
    // For "4891E4" red is 0x48, that is 72 / 255 or about 0.28.
    return QColor::fromRgbF(component(digits, 0), component(digits, 1), component(digits, 2), alpha);
}

QColor ColorExtras::colorWithHexString(const QString& text)
{
    return colorWithHexString(text, 1.0f);
}

QPixmap ColorExtras::getImageWithColor(const QColor& color)
{
    QPixmap image(100, 100);
    image.fill(color);
    return image;
}
