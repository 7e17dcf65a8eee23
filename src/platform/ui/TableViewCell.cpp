/*
 * Lays out and paints one table row. Setters store a value and then trigger what it affects: a
 * change in the room needed runs layoutSubviews(), a change in look calls update(), and selection
 * goes through updateSelectionLook(). accessoryWidth() decides how much of the right side the
 * content loses, while paintEvent() draws the arrow, tick and separator on the row itself, beneath
 * the child widgets. Text and images are set directly on the labels, so a layout has to run
 * afterwards for the geometry to follow them.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/ui/FittingLabel.h"

#include <QLabel>
#include <QPainter>

namespace {

const QColor kHighlightColor(217, 217, 217);
const QColor kAccessoryColor(199, 199, 204);
const QColor kCheckmarkColor(0, 122, 255);
// Room the built-in accessories take at the right of the row.
constexpr int kDisclosureWidth = 33;
// The drawn tick spans 14 and stands kMargin (15) from the edge, 29 in all, so 39 leaves 10
// between it and the content.
constexpr int kCheckmarkWidth = 39;

QLabel* makeLabel(QWidget* parent, int pixelSize, const QColor& color)
{
    // Cells show device names, alert texts and the like: plain text, ending in "…" when cut.
    auto* label = new FittingLabel(FittingLabel::Fit::Elide, parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

} // namespace

TableViewCell::TableViewCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
    , m_reuseIdentifier(reuseIdentifier)
    , m_contentView(new QWidget(this))
{
    m_imageView = new QLabel(m_contentView);
    m_textLabel = makeLabel(m_contentView, 17, Qt::black);
    const bool subtitle = style == Style::Subtitle;
    // Subtitle pairs a 12 pixel black detail with the 17 pixel text; the value styles use one size
    // for both and set the detail apart by grey.
    m_detailTextLabel = makeLabel(m_contentView, subtitle ? 12 : 17, subtitle ? QColor(Qt::black) : QColor(142, 142, 147));
    m_detailTextLabel->setVisible(style != Style::Default);
    if (style == Style::Value1)
        m_detailTextLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resize(320, 44);
}

void TableViewCell::setAccessoryType(Accessory type)
{
    m_accessoryType = type;
    layoutSubviews();
    update();
}

void TableViewCell::setAccessoryView(QWidget* view)
{
    if (m_accessoryView == view)
        return;
    // The check above matters here: setting the same view again would otherwise delete it. A null
    // view brings the built-in accessory back.
    delete m_accessoryView;
    m_accessoryView = view;
    if (view) {
        view->setParent(this);
        // setParent() hides a widget, so it has to be shown again.
        view->show();
    }
    layoutSubviews();
    update();
}

void TableViewCell::setTextColumnWidth(int width)
{
    m_textColumnWidth = width;
    layoutSubviews();
}

void TableViewCell::setSelectionStyle(SelectionStyle style)
{
    m_selectionStyle = style;
    updateSelectionLook();
}

void TableViewCell::setSelectedBackgroundView(QWidget* view)
{
    if (m_selectedBackgroundView == view)
        return;
    delete m_selectedBackgroundView;
    m_selectedBackgroundView = view;
    if (view) {
        view->setParent(this);
        view->setGeometry(rect());
        // A newly parented widget lands on top of its siblings and would cover the content without
        // this.
        view->lower();
    }
    updateSelectionLook();
}

void TableViewCell::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void TableViewCell::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    updateSelectionLook();
}

void TableViewCell::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    updateSelectionLook();
}

void TableViewCell::updateSelectionLook()
{
    // Must agree with the condition in paintEvent(), which fills the plain highlight only when
    // there is no such view.
    if (m_selectedBackgroundView)
        m_selectedBackgroundView->setVisible(m_selectionStyle != SelectionStyle::None && (m_selected || m_highlighted));
    update();
}

void TableViewCell::setSeparatorVisible(bool visible)
{
    m_separatorVisible = visible;
    update();
}

void TableViewCell::setSeparatorColor(const QColor& color)
{
    m_separatorColor = color;
    update();
}

void TableViewCell::prepareForReuse()
{
    // Only the selection state is cleared; text, image and accessories stay from the last use
    // until they are set again.
    setSelected(false);
    setHighlighted(false);
}

int TableViewCell::accessoryWidth() const
{
    // A view 20 wide takes 20 + 2 * 15 = 50, a margin on each side.
    if (m_accessoryView)
        return m_accessoryView->width() + 2 * kMargin;
    switch (m_accessoryType) {
    case Accessory::DisclosureIndicator:
        return kDisclosureWidth;
    case Accessory::Checkmark:
        return kCheckmarkWidth;
    case Accessory::None:
        break;
    }
    return 0;
}

void TableViewCell::layoutSubviews()
{
    // A 320 wide row with the arrow leaves 320 - 33 = 287 for the content; a row narrower than its
    // accessory leaves 0, not a negative width.
    const int contentWidth = qMax(0, width() - accessoryWidth());
    const int h = height();
    m_contentView->setGeometry(0, 0, contentWidth, h);
    if (m_selectedBackgroundView)
        m_selectedBackgroundView->setGeometry(rect());
    if (m_accessoryView) {
        const QSize size = m_accessoryView->size();
        m_accessoryView->move(width() - kMargin - size.width(), (h - size.height()) / 2);
    }

    int textLeft = kMargin;
    const QPixmap image = m_imageView->pixmap();
    m_imageView->setVisible(!image.isNull());
    if (!image.isNull()) {
        // Logical size, so a 58 pixel image with a device pixel ratio of 2 takes 29 and starts the
        // text at 15 + 29 + 15 = 59.
        const QSize size = image.deviceIndependentSize().toSize();
        m_imageView->setGeometry(kMargin, (h - size.height()) / 2, size.width(), size.height());
        textLeft = kMargin + size.width() + kMargin;
    }
    const int textWidth = qMax(0, contentWidth - textLeft - kMargin);
    switch (m_style) {
    case Style::Default:
        m_textLabel->setGeometry(textLeft, 0, textWidth, h);
        break;
    case Style::Subtitle: {
        const int textHeight = m_textLabel->sizeHint().height();
        const int detailHeight = m_detailTextLabel->sizeHint().height();
        // Centres the two lines as one block: with h 44 and line heights 20 and 15, top is 4.
        const int top = (h - textHeight - detailHeight) / 2;
        m_textLabel->setGeometry(textLeft, top, textWidth, textHeight);
        m_detailTextLabel->setGeometry(textLeft, top + textHeight, textWidth, detailHeight);
        break;
    }
    case Style::Value1: {
        // The detail is served first and may take the whole width; the text gets what is left less
        // a gap of 6. With textWidth 257 and a detail of 80, the text keeps 171.
        const int detailWidth = qMin(textWidth, m_detailTextLabel->sizeHint().width());
        m_detailTextLabel->setGeometry(textLeft + textWidth - detailWidth, 0, detailWidth, h);
        m_textLabel->setGeometry(textLeft, 0, qMax(0, textWidth - detailWidth - 6), h);
        break;
    }
    case Style::Value2: {
        // With textLeft 15, textWidth 257 and a column of 100, the detail starts at 121 and is 151
        // wide.
        const int columnWidth = qMin(textWidth, m_textColumnWidth);
        m_textLabel->setGeometry(textLeft, 0, columnWidth, h);
        const int detailLeft = textLeft + columnWidth + 6;
        m_detailTextLabel->setGeometry(detailLeft, 0, qMax(0, textLeft + textWidth - detailLeft), h);
        break;
    }
    }
}

void TableViewCell::resizeEvent(QResizeEvent*)
{
    layoutSubviews();
}

void TableViewCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_backgroundColor.alpha() > 0)
        painter.fillRect(rect(), m_backgroundColor);
    if (m_selectionStyle != SelectionStyle::None && (m_selected || m_highlighted) && !m_selectedBackgroundView)
        painter.fillRect(rect(), kHighlightColor);

    painter.setRenderHint(QPainter::Antialiasing);
    const int midY = height() / 2;
    if (!m_accessoryView && m_accessoryType == Accessory::DisclosureIndicator) {
        const int right = width() - kMargin;
        painter.setPen(QPen(kAccessoryColor, 2));
        painter.drawPolyline(QPolygon({QPoint(right - 7, midY - 7), QPoint(right, midY), QPoint(right - 7, midY + 7)}));
    } else if (!m_accessoryView && m_accessoryType == Accessory::Checkmark) {
        const int right = width() - kMargin;
        painter.setPen(QPen(kCheckmarkColor, 2));
        painter.drawPolyline(QPolygon({QPoint(right - 14, midY), QPoint(right - 9, midY + 5), QPoint(right, midY - 6)}));
    }
    if (m_separatorVisible) {
        // Antialiasing was on for the slanted strokes; it could blur the one pixel line.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(m_separatorColor);
        painter.drawLine(m_separatorInset, height() - 1, width(), height() - 1);
    }
}
