/*
 * Draws a button from pixmaps and title colours kept per state, falling back to the normal entry
 * where a state has none. currentState picks the state, titleLayout works out font, text and rects
 * for the present size, and paintEvent draws the background, then the image, then the title from
 * that result. The layout is computed afresh at each paint and never stored, so the setters need
 * no more than a repaint.
 */
#include "platform/ui/ImageButton.h"

#include "platform/ui/Images.h"

#include <QPainter>

ImageButton::ImageButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // titleColor falls back to the normal entry, so one has to exist from the start.
    m_titleColors.insert(State::Normal, Qt::white);
}

void ImageButton::setImage(const QPixmap& image, State state)
{
    m_images.insert(state, image);
    updateGeometry();
    update();
}

void ImageButton::setImageNamed(const QString& name, State state)
{
    setImage(Images::named(name), state);
}

void ImageButton::setBackgroundImage(const QPixmap& image, State state)
{
    m_backgrounds.insert(state, image);
    update();
}

void ImageButton::setBackgroundImageNamed(const QString& name, State state)
{
    setBackgroundImage(Images::named(name), state);
}

void ImageButton::setTitleColor(const QColor& color, State state)
{
    m_titleColors.insert(state, color);
    update();
}

QColor ImageButton::titleColor(State state) const
{
    return m_titleColors.value(state, m_titleColors.value(State::Normal));
}

void ImageButton::setContentAlignment(Qt::Alignment alignment)
{
    // Vertical flags are dropped, since titleLayout centres the image vertically and gives the
    // title the full height.
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void ImageButton::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    m_adjustsFontSize = adjusts;
    update();
}

void ImageButton::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

ImageButton::State ImageButton::currentState() const
{
    // A press outranks selection, so a selected button shows its highlighted look while held down.
    if (isDown())
        return State::Highlighted;
    return m_selected ? State::Selected : State::Normal;
}

QPixmap ImageButton::pixmapFor(const QHash<State, QPixmap>& pixmaps) const
{
    const QPixmap pixmap = pixmaps.value(currentState());
    return pixmap.isNull() ? pixmaps.value(State::Normal) : pixmap;
}

QSize ImageButton::sizeHint() const
{
    const QPixmap image = m_images.value(State::Normal);
    QSize size = image.isNull() ? QSize() : image.deviceIndependentSize().toSize();
    if (!text().isEmpty()) {
        const QSize textSize = fontMetrics().size(Qt::TextSingleLine, text());
        size = QSize(size.width() + textSize.width() + 8, qMax(size.height(), textSize.height() + 8));
    }
    // Without an image and a title the size is still the invalid default, and the button falls
    // back to 44 by 44.
    return size.isValid() ? size : QSize(44, 44);
}

ImageButton::TitleLayout ImageButton::titleLayout() const
{
    const QPixmap image = pixmapFor(m_images);
    const QSize imageSize = image.isNull() ? QSize(0, 0) : image.deviceIndependentSize().toSize();
    TitleLayout layout { font(), text(), {}, {} };
    int textWidth = text().isEmpty() ? 0 : QFontMetrics(layout.font).horizontalAdvance(text());
    const int room = width() - imageSize.width();
    // pixelSize() is -1 for a font set in points, so such a title is not shrunk and goes straight
    // to the elision below.
    if (m_adjustsFontSize && textWidth > room && layout.font.pixelSize() > 0) {
        // With no minimum set, a 17 pixel title may go down to 8, and qMax keeps the floor at 1 or
        // more, which setPixelSize needs.
        const int smallest = m_minimumFontPixelSize > 0 ? m_minimumFontPixelSize : qMax(1, layout.font.pixelSize() / 2);
        while (layout.font.pixelSize() > smallest && textWidth > room) {
            layout.font.setPixelSize(layout.font.pixelSize() - 1);
            textWidth = QFontMetrics(layout.font).horizontalAdvance(text());
        }
    }
    // A title that still does not fit ends in "…" rather than running past the button.
    if (textWidth > room && room > 0) {
        // The text is measured again afterwards because the shortened title is usually narrower
        // than the room, and centring needs its real width.
        layout.text = QFontMetrics(layout.font).elidedText(layout.text, Qt::ElideRight, room);
        textWidth = QFontMetrics(layout.font).horizontalAdvance(layout.text);
    }
    const int contentWidth = imageSize.width() + textWidth;
    // For a 200 wide button, a 20 wide image and an 80 wide title, the content is 100 wide: the
    // image starts at 50 and the title at 70.
    int x = (width() - contentWidth) / 2;
    if (m_alignment & Qt::AlignLeft)
        x = 0;
    else if (m_alignment & Qt::AlignRight)
        x = width() - contentWidth;
    layout.imageRect = QRect(QPoint(x, (height() - imageSize.height()) / 2), imageSize);
    layout.textRect = QRect(x + imageSize.width(), 0, textWidth, height());
    return layout;
}

void ImageButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap background = pixmapFor(m_backgrounds);
    if (!background.isNull())
        painter.drawPixmap(rect(), background);

    const TitleLayout layout = titleLayout();
    const QPixmap image = pixmapFor(m_images);
    if (!image.isNull())
        painter.drawPixmap(layout.imageRect, image);
    if (!text().isEmpty()) {
        QColor color = titleColor(currentState());
        // Applies when no highlighted colour was set, as titleColor has then returned the normal
        // one and the press would not show.
        if (isDown() && !m_titleColors.contains(State::Highlighted))
            color.setAlphaF(0.5f); // the phone dims a pressed title
        painter.setFont(layout.font);
        painter.setPen(color);
        // The rect reaches at least to the button's right edge, so glyphs that run a little past
        // their measured width are not cut.
        const QRect room(layout.textRect.left(), 0, qMax(layout.textRect.width(), width() - layout.textRect.left()), height());
        painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, layout.text);
    }
}
