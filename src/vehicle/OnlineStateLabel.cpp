/*
 * Shows one of two localised state words in shadowed white, fitting the font to the label's width
 * each time the state is set.
 */
#include "vehicle/OnlineStateLabel.h"

#include "platform/Localizer.h"
#include "widgets/Theme.h"

#include <QGraphicsDropShadowEffect>

namespace {

constexpr int fontSize = 20;

} // namespace

OnlineStateLabel::OnlineStateLabel(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    Theme::setTextColor(this, Qt::white);
    // White on the white car: a soft shadow keeps it readable.
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(6);
    shadow->setOffset(0, 1);
    shadow->setColor(QColor(0, 0, 0, 160));
    setGraphicsEffect(shadow);
}

void OnlineStateLabel::setOnline(bool online)
{
    const QString text = L(online ? QStringLiteral("Online") : QStringLiteral("Offline"));
    QFont font = this->font();
    font.setBold(true);
    // Each call starts again from 20, so a shorter word regains its full size after a longer one.
    // Size the label before the call, since a later resize does not refit the text.
    int size = fontSize;
    font.setPixelSize(size);
    while (size > 1 && QFontMetrics(font).horizontalAdvance(text) > width())
        font.setPixelSize(--size);
    setFont(font);
    setText(text);
}
