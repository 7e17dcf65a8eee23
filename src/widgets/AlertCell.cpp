/*
 * Lays out a fixed-size panel and paints its rounded background and button frames by hand. Both
 * buttons and the field's Return key end in selectClick(), which tells cancel from confirm by the
 * button's tag and passes the answer, with the field's text on confirm, to the delegate. Nothing
 * here hides the panel, so that is left to whoever receives the answer.
 */
#include "widgets/AlertCell.h"

#include "platform/ui/FittingLabel.h"

#include "platform/ui/ImageButton.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "widgets/Theme.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

ImageButton* makeButton(QWidget* parent, const QRect& frame)
{
    auto* button = new ImageButton(parent);
    button->setGeometry(frame);
    button->setFont(Theme::font(17));
    button->setTitleColor(Theme::systemBlue);
    return button;
}

} // namespace

namespace {

// A long title shrinks, then wraps, so it is read whole.
QLabel* makeTitle(QWidget* parent)
{
    auto* title = new FittingLabel(FittingLabel::Fit::ShrinkThenWrap, parent);
    title->setMinimumPixelSize(13);
    return title;
}

} // namespace

AlertCell::AlertCell(QWidget* parent)
    : QWidget(parent)
    , m_title(makeTitle(this))
    , m_nameText(new TextField(this))
    , m_yesBtn(makeButton(this, QRect(kWidth / 2, kHeight - 50, kWidth / 2, 50)))
    , m_noBtn(makeButton(this, QRect(0, kHeight - 50, kWidth / 2, 50)))
{
    // The buttons share the bottom 50 pixels: each is 130 wide and starts at y 137, cancel on the
    // left and confirm on the right.
    resize(kWidth, kHeight);
    // Leaves the corners outside the rounded panel see-through.
    setAttribute(Qt::WA_TranslucentBackground);

    m_title->setFont(Theme::boldFont(18));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setGeometry(15, 15, kWidth - 30, 40);  // centred as before; room for two wrapped lines

    m_nameText->setGeometry(20, 70, kWidth - 40, 40);
    m_nameText->setSecureTextEntry(true);

    // Only cancel gets the tag; selectClick() takes a button with another tag as confirm.
    ViewController::setTag(m_noBtn, kCancelTag);
    connect(m_yesBtn, &QAbstractButton::clicked, this, [this] { selectClick(m_yesBtn); });
    connect(m_noBtn, &QAbstractButton::clicked, this, [this] { selectClick(m_noBtn); });
    connect(m_nameText, &TextField::returnKeyPressed, this, [this] { selectClick(m_yesBtn); });
}

// The keyboard goes to the field as soon as the panel shows.
void AlertCell::showEvent(QShowEvent*)
{
    m_nameText->becomeFirstResponder();
}

void AlertCell::selectClick(QAbstractButton* button)
{
    // Without a delegate a click has no effect.
    AlertCellDelegate* delegate = m_delegate.get();
    if (!delegate)
        return;
    if (ViewController::tag(button) == kCancelTag)
        delegate->ChengeNoFeedView();
    else
        delegate->ChengeYesFeedView(m_nameText->text());
}

void AlertCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    // The clip also cuts the button frames drawn below, so their outer corners follow the panel's
    // rounding.
    painter.setClipPath(panel);
    painter.fillPath(panel, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Theme::gray, 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height. Taking one
    // off each keeps the right and bottom lines inside the button and the panel.
    for (const QAbstractButton* button : { m_noBtn, m_yesBtn })
        painter.drawRect(button->geometry().adjusted(0, 0, -1, -1));
}

// The panel's background is not part of the dimmed area: a tap on it keeps the box open.
void AlertCell::mousePressEvent(QMouseEvent* event)
{
    // An accepted press is not passed on to the parent widget.
    event->accept();
}
