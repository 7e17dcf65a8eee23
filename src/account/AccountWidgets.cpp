/*
 * Builds the parts of the account forms as children of the given parent, which owns them. The
 * builders keep no state, so the order of calls matters in one place: a caption passed to field
 * must already have its final geometry, because field reads it to find its left edge. The two
 * width functions let a form measure text before choosing its frames.
 */
#include "account/AccountWidgets.h"

#include "platform/ui/ImageButton.h"
#include "platform/ui/TextField.h"
#include "widgets/Theme.h"

#include <QFontMetricsF>
#include <QLabel>

#include <cmath>

namespace {

constexpr int kDefaultFontPixels = 17;
// Below this a caption takes two lines instead of shrinking further.
constexpr int kSmallestFontPixels = 13;
constexpr int kFieldGap = 6;

// Wrapping breaks lines at spaces, so the widest single word is the least width that keeps every
// word whole. Empty text gives 0.
int widestWord(const QFont& font, const QString& text)
{
    int widest = 0;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = qMax(widest, QFontMetrics(font).horizontalAdvance(word));
    return widest;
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
    label->setText(text);
    QFont font = label->font();
    font.setPixelSize(kDefaultFontPixels);
    // Tries 17, 16, 15 and 14 pixels and leaves at 13 without having measured it, which is why the
    // width is tested once more below.
    while (font.pixelSize() > kSmallestFontPixels && QFontMetrics(font).horizontalAdvance(text) > frame.width())
        font.setPixelSize(font.pixelSize() - 1);
    label->setFont(font);
    if (QFontMetrics(font).horizontalAdvance(text) <= frame.width()) {
        label->setGeometry(frame);
        return label;
    }
    label->setWordWrap(true);
    // The label may grow to the right of its frame but keeps its left edge. Its two-line height is
    // centred on the frame's middle, so it can also reach above and below a low frame.
    const int width = qMax(frame.width(), widestWord(font, text));
    const int height = QFontMetrics(font).lineSpacing() * 2;
    label->setGeometry(frame.x(), frame.center().y() - height / 2, width, height);
    return label;
}

int captionWidth(const QString& text)
{
    QFont font;
    font.setPixelSize(kDefaultFontPixels);
    return QFontMetrics(font).horizontalAdvance(text);
}

int fieldTextWidth(const QWidget* parent, const QString& text)
{
    // A field takes its parent's font; its inner margin is 2 points on each side of its text.
    return int(std::ceil(QFontMetricsF(parent->font()).horizontalAdvance(text))) + 4;
}

TextField* field(QWidget* parent, const QRect& frame, const QString& placeholder, const QLabel* caption)
{
    auto* field = new TextField(parent);
    QRect place = frame;
    // QRect::right() is the last pixel inside, hence the + 1. A caption at x 10, 80 wide, ends at
    // 89, so the field starts no further left than 96. setLeft moves only that edge, which narrows
    // the field.
    if (caption)
        place.setLeft(qMax(frame.left(), caption->geometry().right() + 1 + kFieldGap));
    field->setGeometry(place);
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
    button->setTitleColor(Theme::pressedTitle, ImageButton::State::Highlighted);
    Theme::setPixelSize(button, 16);
    return button;
}

} // namespace AccountWidgets
