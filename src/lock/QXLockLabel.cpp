/*
 * Shows normal and warning messages through one shared step that sets colour and text; a warning
 * then also shakes the label.
 */
#include "lock/QXLockLabel.h"

#include "lock/LayerAnim.h"
#include "widgets/Theme.h"

const QColor QXLockLabel::kWarnColor(254, 82, 92);

QXLockLabel::QXLockLabel(QWidget* parent)
    : QLabel(parent)
{
    setFont(Theme::font(16));
    setAlignment(Qt::AlignCenter);
    // Markup in a message is shown as typed, not rendered.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

void QXLockLabel::showNormalMsg(const QString& text)
{
    m_warning = false;
    showMsg(text, Theme::lockWhite);
}

void QXLockLabel::showWarnMsg(const QString& text)
{
    m_warning = true;
    showMsg(text, kWarnColor);
    // The shake moves the label itself and returns it to its resting x.
    LayerAnim::shake(this);
}

void QXLockLabel::showMsg(const QString& text, const QColor& color)
{
    Theme::setTextColor(this, color);
    setText(text);
}
