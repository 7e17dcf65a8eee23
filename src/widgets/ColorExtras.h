#pragma once
// Colours from the hexadecimal texts the screens are styled with, and plain one-colour images.

#include <QColor>
#include <QPixmap>
#include <QString>

class ColorExtras
{
public:
    // "4891E4", "#4891e4" or "0x4891E4", white space around allowed; anything else is clear.
    static QColor colorWithHexString(const QString& text, float alpha);
    static QColor colorWithHexString(const QString& text);
    // A 100 x 100 image filled with the colour.
    static QPixmap getImageWithColor(const QColor& color);
};
