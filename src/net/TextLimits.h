#pragma once
// The longest server text of each kind that a screen is given, in UTF-16 characters. Every text
// member of a reply is cut to its kind's limit unless its field table keeps it whole (an id, a code,
// a secret, a text sent back), and a text kept whole is refused past `whole`: no server text a
// screen meets is longer than these. Each cut limit lies beyond what any screen can show of that
// kind (a label elides long before, a wrapped text runs off the screen) and beyond what any form
// accepts back, so a text cut to it is never saved again: the form refuses it as too long. Laying
// out a text costs time and memory by its length; these keep a screen's work bounded whatever the
// server sends.

#include <QString>

namespace TextLimits {

// A vehicle's, user's, brand's, alert kind's or command's name (forms accept 15 or 50).
constexpr qsizetype name = 128;
// A plate number (the form accepts 15).
constexpr qsizetype plate = 64;
// A short value shown as it stands: a time, a status, a number, a phone or engine number.
constexpr qsizetype label = 64;
// A street address, which a call-out or detail row may wrap over a few lines.
constexpr qsizetype address = 512;
// An alert's or message's content, a command's description or answer, a reply's message.
constexpr qsizetype message = 2048;
// A picture's address: longer than web servers take (8 KB of request line), so a cut one, which
// loads nothing and leaves the placeholder, was no address any server answers.
constexpr qsizetype link = 4096;
// The longest text kept whole (an id, a code, a secret, a text sent back): such a text must stay as
// received, so one longer than this is no such text and refuses its reply. The longest real ones
// are a few dozen characters (an IMEI has 15 digits, a time 19, an id a UUID's 36) and an account's
// e-mail address at most 254; this leaves them sixteen times that, while a text kept whole still
// costs nothing to copy, send or lay out.
constexpr qsizetype whole = 4096;

// text itself when it is no longer than longest; otherwise its first characters and "…", longest in
// all, never splitting a character that takes two UTF-16 units.
QString cut(QString text, qsizetype longest);

} // namespace TextLimits
