#include "account/AccountWidgets.h"

#include "platform/ui/ImageButton.h"
#include "platform/ui/TextField.h"

#include <QLabel>

namespace {

constexpr int kDefaultFontPixels = 17;
const QColor kHighlightedTitle(176, 196, 222);

QFont fittingFont(QFont font, const QString& text, int width)
{
    const int full = font.pixelSize();
    while (font.pixelSize() > full / 2 && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

} // namespace

namespace AccountWidgets {

QWidget* whitePanel(QWidget* parent, const QRect& frame)
{
    auto* panel = new QWidget(parent);
    panel->setGeometry(frame);
    panel->setAutoFillBackground(true);
    panel->setPalette(QPalette(Qt::white));
    return panel;
}

QLabel* caption(QWidget* parent, const QRect& frame, const QString& text)
{
    auto* label = new QLabel(parent);
    label->setGeometry(frame);
    QFont font = label->font();
    font.setPixelSize(kDefaultFontPixels);
    label->setFont(fittingFont(font, text, frame.width()));
    label->setText(text);
    return label;
}

TextField* field(QWidget* parent, const QRect& frame, const QString& placeholder)
{
    auto* field = new TextField(parent);
    field->setGeometry(frame);
    field->setFrame(false);
    field->setAutoFillBackground(true);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Qt::white);
    field->setPalette(palette);
    field->setPlaceholderText(placeholder);
    return field;
}

ImageButton* wideButton(QWidget* parent, const QRect& frame, const QString& title)
{
    auto* button = new ImageButton(parent);
    button->setGeometry(frame);
    button->setBackgroundImageNamed(QStringLiteral("测试"));
    button->setText(title);
    button->setTitleColor(Qt::white);
    button->setTitleColor(kHighlightedTitle, ImageButton::State::Highlighted);
    QFont font = button->font();
    font.setPixelSize(16);
    button->setFont(font);
    return button;
}

} // namespace AccountWidgets
