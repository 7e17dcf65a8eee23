/*
 * Paints one dot per page, centred in the widget. The setters store their value and request a
 * repaint, and the geometry is worked out afresh from the widget's size on each paint.
 */
#include "platform/ui/PageControl.h"

#include <QPainter>

namespace {
constexpr double kDotDiameter = 7;
constexpr double kDotSpacing = 9;
} // namespace

PageControl::PageControl(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PageControl::setNumberOfPages(int pages)
{
    m_numberOfPages = qMax(0, pages);
    // The upper bound stays at 0 when there are no pages. Going from 5 pages to 3 moves the
    // current page from 4 to 2.
    m_currentPage = qBound(0, m_currentPage, qMax(0, m_numberOfPages - 1));
    update();
}

void PageControl::setCurrentPage(int page)
{
    m_currentPage = qBound(0, page, qMax(0, m_numberOfPages - 1));
    update();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor& color)
{
    m_currentColor = color;
    update();
}

void PageControl::setPageIndicatorTintColor(const QColor& color)
{
    m_otherColor = color;
    update();
}

// The dots are centred as a group; in a narrow control the gaps shrink first, then the dots.
void PageControl::paintEvent(QPaintEvent*)
{
    if (m_numberOfPages == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int gaps = m_numberOfPages - 1;
    double diameter = qMin(kDotDiameter, double(height()));
    double spacing = kDotSpacing;
    if (m_numberOfPages * diameter + gaps * spacing > width()) {
        // Ten pages in a width of 100 need 151 points at full size. The gaps shrink to 3.5, half a
        // dot, and the dots to (100 - 31.5) / 10 = 6.85.
        spacing = qMax(diameter / 2, gaps > 0 ? (width() - m_numberOfPages * diameter) / gaps : 0.0);
        diameter = qMin(diameter, (width() - gaps * spacing) / m_numberOfPages);
    }
    double x = (width() - (m_numberOfPages * diameter + gaps * spacing)) / 2;
    const double y = (height() - diameter) / 2;
    for (int page = 0; page < m_numberOfPages; ++page) {
        painter.setBrush(page == m_currentPage ? m_currentColor : m_otherColor);
        painter.drawEllipse(QRectF(x, y, diameter, diameter));
        x += diameter + spacing;
    }
}
