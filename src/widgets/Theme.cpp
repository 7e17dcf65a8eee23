/*
 * Builds the fonts, palette changes and style-sheet strings that widgets share. The setters copy
 * the widget's current font or palette, change what is asked and put it back, so its other
 * settings survive.
 */
#include "widgets/Theme.h"

#include <QWidget>

namespace Theme {

QFont font(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

QFont boldFont(int pixels)
{
    QFont font = Theme::font(pixels);
    font.setBold(true);
    return font;
}

void setPixelSize(QWidget* widget, int pixels)
{
    QFont font = widget->font();
    font.setPixelSize(pixels);
    widget->setFont(font);
}

void setBoldPixelSize(QWidget* widget, int pixels)
{
    QFont font = widget->font();
    font.setPixelSize(pixels);
    font.setBold(true);
    widget->setFont(font);
}

void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    // WindowText is the role labels draw with; push buttons use ButtonText.
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

QWidget* fillBackground(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    // Without this a child widget does not paint its Window colour.
    widget->setAutoFillBackground(true);
    return widget;
}

QString colorSheet(const QColor& color)
{
    // name() gives #rrggbb, so any alpha in the colour is dropped.
    return QStringLiteral("color: %1;").arg(color.name());
}

QString clearLabelSheet(const QColor& color)
{
    return QStringLiteral("color: %1; background: transparent;").arg(color.name());
}

QString redDotSheet(int diameter)
{
    // Integer half: a diameter of 9 gives a radius of 4.
    return QStringLiteral("background: red; border-radius: %1px;").arg(diameter / 2);
}

QString actionSheetButton(const QColor& title, const QString& background)
{
    return QStringLiteral(
        "QPushButton { background: %1; border: none; color: %2; font-weight: bold; font-size: 18px; }")
        .arg(background, title.name());
}

} // namespace Theme
