#pragma once
// The pieces the account forms are made of: white rows with a caption and a borderless field,
// and the wide button of the forms.

#include <QRect>
#include <QString>

class ImageButton;
class QLabel;
class QWidget;
class TextField;

namespace AccountWidgets {

// A white row.
QWidget* whitePanel(QWidget* parent, const QRect& frame);
// A caption in the platform's default font (17 points), shrinking to fit its width. Where even a
// smaller font does not fit (long English captions) it takes two lines and as much width as its
// longest word needs.
QLabel* caption(QWidget* parent, const QRect& frame, const QString& text);
// The width a caption needs on one line in the default font.
int captionWidth(const QString& text);
// The width a field in parent needs to show text (its hint) whole.
int fieldTextWidth(const QWidget* parent, const QString& text);
// A borderless field with a white background, starting right of caption when the caption grew
// into its frame; its right edge stays.
TextField* field(QWidget* parent, const QRect& frame, const QString& placeholder, const QLabel* caption = nullptr);
// The wide button of the forms: background "测试", white title in 16 points.
ImageButton* wideButton(QWidget* parent, const QRect& frame, const QString& title);

} // namespace AccountWidgets
