/*
 * Draws the bar and places the top screen's title, left item and right item in it. showItem()
 * stores the screen's item and listens for its changes; each call and each change goes through
 * refresh(), which hides the old widgets, takes in the new ones and ends in layoutItems(). Item
 * widgets become children of the bar and are hidden, not deleted, when replaced. A resize runs the
 * layout alone.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/NavigationItem.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// The part of a bar item that shows, in its own coordinates: a title or image button's text and
// image, not the clear rest of its frame, which the title may overlap.
QRect shownPart(QWidget* item)
{
    // A button with a background image shows its whole frame, so only one without is narrowed to
    // its image and text.
    auto* button = qobject_cast<ImageButton*>(item);
    if (!button || !button->backgroundImage(button->currentState()).isNull())
        return item->rect();
    const ImageButton::TitleLayout layout = button->titleLayout();
    const QRect shown = (layout.imageRect | layout.textRect) & item->rect();
    // With no image or text inside the frame, the whole frame counts.
    return shown.isEmpty() ? item->rect() : shown;
}

} // namespace

NavigationBar::NavigationBar(QWidget* parent)
    : QWidget(parent)
    , m_titleLabel(new QLabel(this))
    , m_backButton(new QPushButton(this))
{
    // Stops a title that looks like markup from being read as rich text.
    m_titleLabel->setTextFormat(Qt::PlainText);
    QFont titleFont = m_titleLabel->font();
    titleFont.setPixelSize(17);
    titleFont.setBold(true);
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    setTitleColor(m_titleColor);

    m_backButton->setText(QStringLiteral("\u2039 ") + L(QStringLiteral("Back")));
    m_backButton->setFlat(true);
    m_backButton->setCursor(Qt::PointingHandCursor);
    m_backButton->setStyleSheet(
        QStringLiteral("QPushButton { border: none; color: rgb(0,122,255); font-size: 17px; text-align: left; }"));
    m_backButton->hide();
    connect(m_backButton, &QPushButton::clicked, this, &NavigationBar::backTapped);
}

int NavigationBar::fullHeight()
{
    return int(DeviceEnv::sharedInstance()->statusBarHeight()) + kBarHeight;
}

void NavigationBar::setBackgroundImage(const QPixmap& image)
{
    m_backgroundImage = image;
    update();
}

void NavigationBar::setBarTintColor(const QColor& color)
{
    m_barTintColor = color;
    update();
}

void NavigationBar::setTitleColor(const QColor& color)
{
    m_titleColor = color;
    QPalette palette = m_titleLabel->palette();
    palette.setColor(QPalette::WindowText, color);
    m_titleLabel->setPalette(palette);
}

void NavigationBar::showItem(NavigationItem* item, const QString& title, bool backVisible)
{
    if (m_item != item) {
        // Otherwise changes to the item shown before would still refresh the bar.
        if (m_item)
            disconnect(m_item, nullptr, this, nullptr);
        m_item = item;
        if (item)
            connect(item, &NavigationItem::changed, this, &NavigationBar::refresh);
    }
    m_title = title;
    m_backVisible = backVisible;
    refresh();
}

void NavigationBar::refresh()
{
    // Hide the old widgets before taking in the new: adopt() shows again those still in use, while
    // the others would stay on the bar.
    for (QWidget* old : {m_titleView.data(), m_leftItem.data(), m_rightItem.data()}) {
        if (old)
            old->hide();
    }
    m_titleView = m_item ? m_item->titleView() : nullptr;
    m_leftItem = m_item ? m_item->leftItem() : nullptr;
    m_rightItem = m_item ? m_item->rightItem() : nullptr;
    for (QWidget* widget : {m_titleView.data(), m_leftItem.data(), m_rightItem.data()})
        adopt(widget);
    m_titleLabel->setText(m_title);
    m_titleLabel->setVisible(!m_titleView);
    // The back button gives way to a left item, and the screen's item can refuse it.
    m_backButton->setVisible(!m_leftItem && m_backVisible && !(m_item && m_item->hidesBackButton()));
    layoutItems();
}

void NavigationBar::adopt(QWidget* widget)
{
    if (!widget)
        return;
    if (widget->parentWidget() != this)
        widget->setParent(this);
    // Needed in both cases: setParent() leaves a widget hidden, and refresh() has hidden those it
    // uses again.
    widget->show();
}

void NavigationBar::layoutItems()
{
    const int top = int(DeviceEnv::sharedInstance()->statusBarHeight());
    const auto sizeOf = [](QWidget* widget) {
        // Qt sets WA_Resized once a widget has been given a size; one without it is laid out at
        // its size hint.
        return widget->testAttribute(Qt::WA_Resized) ? widget->size() : widget->sizeHint();
    };
    // An item 30 high in the 44-high bar starts 7 below the status bar.
    const auto centredY = [top](const QSize& size) { return top + (kBarHeight - size.height()) / 2; };
    int leftEdge = kItemMargin;
    int rightEdge = width() - kItemMargin;
    if (m_leftItem) {
        const QSize size = sizeOf(m_leftItem);
        m_leftItem->setGeometry(kItemMargin, centredY(size), size.width(), size.height());
        // right() is the last pixel inside the rectangle, so 1 is added to reach the first free x:
        // a 40-wide item shown in full gives 16 + 39 + 1 = 56.
        leftEdge = kItemMargin + shownPart(m_leftItem).right() + 1;
    } else if (m_backButton->isVisible()) {
        // The cap of 100 keeps a long translation of the back text from taking the title's room.
        const QSize size(qMin(m_backButton->sizeHint().width(), 100), kBarHeight);
        m_backButton->setGeometry(8, top, size.width(), size.height());
        leftEdge = 8 + size.width();
    }
    if (m_rightItem) {
        const QSize size = sizeOf(m_rightItem);
        m_rightItem->setGeometry(rightEdge - size.width(), centredY(size), size.width(), size.height());
        // Clear space at the item's left is given to the title.
        rightEdge = m_rightItem->x() + shownPart(m_rightItem).left();
    }
    // The title stays centred on the bar, as wide as the items beside it allow.
    const int halfRoom = qMax(0, qMin(width() / 2 - leftEdge, rightEdge - width() / 2) - 4);
    if (m_titleView) {
        // A title view wider than that room is narrowed to it; a fitting title then shrinks its text.
        const QSize size = sizeOf(m_titleView);
        const int titleWidth = qMin(size.width(), 2 * halfRoom);
        m_titleView->setGeometry((width() - titleWidth) / 2, centredY(size), titleWidth, size.height());
    }
    // In a bar 320 wide with edges at 56 and 304, halfRoom is min(104, 144) - 4 = 100, so the
    // label spans x 60 to 260.
    m_titleLabel->setGeometry(width() / 2 - halfRoom, top, 2 * halfRoom, kBarHeight);
}

void NavigationBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The colour goes first, so it shows through transparent parts of the image.
    painter.fillRect(rect(), m_barTintColor);
    if (!m_backgroundImage.isNull())
        painter.drawPixmap(rect(), m_backgroundImage);
}

void NavigationBar::resizeEvent(QResizeEvent*)
{
    layoutItems();
}
