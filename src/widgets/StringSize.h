#pragma once
// The room a text needs when laid out over several lines within a given size.

#include <QFont>
#include <QSizeF>
#include <QString>

class StringSize
{
public:
    // Word-wrapped within size's width; the height may exceed size's.
    static QSizeF boundingWithSize(const QString& text, const QSizeF& size, const QFont& font);
};
