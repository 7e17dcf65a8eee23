#pragma once
// The longest server text of each kind that a screen is given, in UTF-16 characters. Each lies
// beyond what any screen can show of that kind (a label elides long before, a wrapped text runs off
// the screen) and beyond what any form accepts back, so a text cut to it is never saved again: the
// form refuses it as too long. Laying out a text costs time and memory by its length; these keep a
// screen's work bounded whatever the server sends. Ids, codes, IMEIs, times that are sent back and
// secrets are never cut.

#include <QString>

namespace TextLimits {

// A vehicle's, user's, brand's, alert kind's or command's name (forms accept 15 or 50).
constexpr qsizetype name = 128;
// A plate number (the form accepts 15).
constexpr qsizetype plate = 64;
// A short value shown as it stands: a time, a status, a phone or engine number.
constexpr qsizetype label = 64;
// A street address, which a call-out or detail row may wrap over a few lines.
constexpr qsizetype address = 512;
// An alert's or message's content, a command's description, a reply's message.
constexpr qsizetype message = 2048;

// text itself when it is no longer than longest; otherwise its first characters and "…", longest in
// all, never splitting a character that takes two UTF-16 units.
QString cut(QString text, qsizetype longest);

} // namespace TextLimits
