#pragma once
// Wrapping as the phone's labels do it: a word wider than the room it wraps in (a device's answer,
// an address) breaks anywhere instead of standing out of its label.

#include <QFont>
#include <QString>

class TextWrap
{
public:
    // text with zero-width spaces between the characters of each word wider than width, which
    // give Qt's word wrap its chances; other words are left as they are.
    static QString breakableAnywhere(const QString& text, const QFont& font, double width);
};
