/*
 * Shows a line of text on a translucent band and scrolls it when it is too wide. showText()
 * measures the text and either rests the label in the strip or starts or updates the marquee.
 * m_isAnimation is true while no marquee runs; titileAnimation() clears it and stopMarquee() sets
 * it again, so the two must stay paired or a second animation could start on the same label.
 */
#include "vehicle/StatusStrip.h"
#include "widgets/Theme.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>

namespace {

constexpr int fontSize = 15;
const QColor stripColor(51, 51, 51, 102);

} // namespace

StatusStrip::StatusStrip(int width, QWidget* parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
{
    setGeometry(0, 0, width, kHeight);
    m_title->setGeometry(rect());
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    Theme::setTextColor(m_title, Qt::white);
    Theme::setPixelSize(m_title, fontSize);
    hide();
}

void StatusStrip::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), stripColor);
}

QString StatusStrip::text() const
{
    return m_title->text();
}

QRect StatusStrip::textFrame() const
{
    return m_title->geometry();
}

int StatusStrip::textWidth(const QString& text) const
{
    return QFontMetrics(m_title->font()).horizontalAdvance(text);
}

void StatusStrip::showText(const QString& text)
{
    m_title->setText(text);
    setVisible(!text.isEmpty());
    // An empty text measures 0, so it takes the branch below: the strip is hidden and a running
    // marquee ends.
    const int width = textWidth(text);
    if (width <= this->width()) {
        stopMarquee();
        return;
    }
    QRect frame = m_title->geometry();
    frame.setWidth(width);
    if (m_isAnimation) {
        // The full text width must be set first, because titileAnimation() takes its frames from
        // the label's geometry.
        m_title->setGeometry(frame);
        titileAnimation(kMarqueeSeconds);
    } else if (m_marquee) {
        // The running marquee carries the new text across at its full width: both ends take it, or the
        // animation would narrow the label back and cut the text.
        m_title->resize(width, frame.height());
        m_marquee->setStartValue(QRect(this->width(), frame.y(), width, frame.height()));
        m_marquee->setEndValue(QRect(-width, frame.y(), width, frame.height()));
    }
}

void StatusStrip::placeText(const QString& text)
{
    m_title->setText(text);
    if (textWidth(text) <= width())
        stopMarquee();
}

void StatusStrip::titileAnimation(double seconds)
{
    m_sframe = m_title->geometry();
    // In a strip 320 wide, a text of 500 runs from x 320 to x -500, so it starts and ends each
    // pass just out of sight.
    m_sframe.moveLeft(width());
    m_title->setGeometry(m_sframe);
    m_marquee = new QPropertyAnimation(m_title, "geometry", this);
    m_marquee->setStartValue(m_sframe);
    m_sframe.moveLeft(-m_sframe.width());
    m_marquee->setEndValue(m_sframe);
    m_marquee->setDuration(qRound(seconds * 1000));
    m_marquee->setEasingCurve(QEasingCurve::Linear);
    // It loops until stop() is called, which also deletes the animation because of
    // DeleteWhenStopped.
    m_marquee->setLoopCount(-1);
    m_isAnimation = false;
    m_marquee->start(QAbstractAnimation::DeleteWhenStopped);
}

void StatusStrip::stopMarquee()
{
    if (m_marquee)
        m_marquee->stop();
    // Qt defers that deletion, so the pointer is cleared by hand instead of waiting for the
    // QPointer to do it.
    m_marquee = nullptr;
    m_isAnimation = true;
    m_title->setGeometry(rect());
}
