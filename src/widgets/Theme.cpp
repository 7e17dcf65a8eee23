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

QString textColor(const QColor& color)
{
    return QStringLiteral("color: %1;").arg(color.name());
}

QString clearLabel(const QColor& color)
{
    return QStringLiteral("color: %1; background: transparent;").arg(color.name());
}

QString redDot(int diameter)
{
    return QStringLiteral("background: red; border-radius: %1px;").arg(diameter / 2);
}

QString sheetButton(const QColor& title, const QString& background)
{
    return QStringLiteral("QPushButton { background: %1; border: none; color: %2; font-weight: bold; font-size: 18px; }")
        .arg(background, title.name());
}

} // namespace Theme
