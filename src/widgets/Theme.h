#pragma once
// The palette, text sizes, standard row and the style-sheet pieces several screens share, each written once.
// A colour or size only one view uses stays beside that view, and so do the frames a screen's layout gives.
// Named Theme, not Style: table views and cells have a Style of their own.

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace Theme {

// Palette.
inline const QColor systemBlue { 14, 128, 250 }; // buttons, links and accents
inline const QColor actionBlue { 0x2F, 0x80, 0xED }; // filled action buttons and badges
inline const QColor backgroundGray { 240, 240, 240 }; // behind lists and grey screens
inline const QColor gray { 128, 128, 128 }; // the platform's grey (white level 0.5), the style sheets' "gray"
inline const QColor darkGray = QColor::fromRgbF(0.3f, 0.3f, 0.3f); // white level 0.3: action-sheet titles, captions
inline const QColor textDark { 51, 51, 51 }; // #333333
inline const QColor textGray { 153, 153, 153 }; // #999999
inline const QColor promptGray { 170, 170, 170 }; // #aaaaaa: notes under a form
inline const QColor lightGray { 224, 224, 224 }; // hairlines, picture borders, a pressed white button
inline const QColor lockWhite { 241, 241, 241 }; // texts and lines on the gesture lock's dark blue
inline const QColor pressedTitle { 176, 196, 222 }; // a white title while its button is pressed
inline const QColor dimmed { 0, 0, 0, 128 }; // behind a pop-up
inline const QColor blackVeil = QColor::fromRgbF(0.01f, 0.01f, 0.01f, 0.5f); // panels the map shows through

// Metrics.
inline constexpr int rowHeight = 50; // a form's or a list's row

// Fonts: the system face at a pixel size.
QFont font(int pixels);
QFont boldFont(int pixels);
// Keep the widget's own face and set its pixel size (and weight).
void setPixelSize(QWidget* widget, int pixels);
void setBoldPixelSize(QWidget* widget, int pixels);
// The colour the widget's text is drawn in, through its palette (cheaper than a style sheet).
void setTextColor(QWidget* widget, const QColor& color);
// Fills the widget's background with the colour, through its palette; returns the widget.
QWidget* fillBackground(QWidget* widget, const QColor& color);

// Style sheets.
// "color: #rrggbb;"
QString colorSheet(const QColor& color);
// "color: #rrggbb; background: transparent;": a label drawn over a picture or a coloured panel.
QString clearLabelSheet(const QColor& color);
// A round red dot of the diameter: something new to read.
QString redDotSheet(int diameter);
// An action sheet's row: bold 18 px title of the colour on the background, no frame.
QString actionSheetButton(const QColor& title, const QString& background);

} // namespace Theme
