/*
 * Places a small bullet image and a word-wrapped text label side by side inside the given frame.
 */
#include "commands/LableAndImgView.h"

#include "platform/ui/Images.h"
#include "widgets/Theme.h"

#include <QLabel>

LableAndImgView::LableAndImgView(const QRect& frame, const QString& text, QWidget* parent)
    : QWidget(parent)
{
    setGeometry(frame);
    setAttribute(Qt::WA_TranslucentBackground);

    auto* bullet = new QLabel(this);
    bullet->setGeometry(0, 4, 14, 14);
    bullet->setPixmap(Images::named(QStringLiteral("blue"), QSize(14, 14)));

    m_label = new QLabel(this);
    // The width is what the frame leaves after the text offset and the right margin.
    m_label->setGeometry(kTextLeft, 0, frame.width() - kTextLeft - kTextRightMargin, frame.height());
    m_label->setFont(Theme::font(16));
    m_label->setStyleSheet(QStringLiteral("color: rgb(24, 113, 250); background: transparent;"));
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label->setWordWrap(true);
    // Set before the text, so that markup in it appears as written.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(text);
}
