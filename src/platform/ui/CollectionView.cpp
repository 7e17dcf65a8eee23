/*
 * Keeps one widget per item of the data source, places them by the flow layout and turns a tap
 * into an item index. Placement and hit testing ask the layout for frames with the same width, so
 * a tap finds the item drawn there. Setting a data source shows nothing by itself; reloadData must
 * follow, and it also drops the selection.
 */
#include "platform/ui/CollectionView.h"

CollectionView::CollectionView(const CollectionViewFlowLayout& layout, QWidget* parent)
    : ScrollView(parent)
    , m_layout(layout)
{
}

void CollectionView::setFlowLayout(const CollectionViewFlowLayout& layout)
{
    m_layout = layout;
    layoutItems();
}

void CollectionView::reloadData()
{
    for (const QPointer<QWidget>& cell : m_cells)
        delete cell;
    m_cells.clear();
    m_selected.reset();
    const int count = m_dataSource ? m_dataSource->numberOfItems(this) : 0;
    for (int i = 0; i < count; ++i) {
        QWidget* cell = m_dataSource->cellForItemAtIndex(this, i);
        // A blank widget stands in for a null, so positions in m_cells stay equal to the data
        // source's indexes.
        if (!cell)
            cell = new QWidget;
        cell->setParent(contentView());
        // Taps land on the grid, which tells which item they hit.
        cell->setAttribute(Qt::WA_TransparentForMouseEvents);
        cell->show();
        m_cells.append(cell);
    }
    layoutItems();
}

void CollectionView::layoutItems()
{
    for (int i = 0; i < m_cells.size(); ++i) {
        if (m_cells[i])
            m_cells[i]->setGeometry(m_layout.frameForItem(i, width()));
    }
    setContentSize(QSizeF(width(), m_layout.contentHeight(int(m_cells.size()), width())));
}

QWidget* CollectionView::cellForItem(int index) const
{
    return index >= 0 && index < m_cells.size() ? m_cells[index].data() : nullptr;
}

std::optional<int> CollectionView::indexForItemAtPoint(const QPoint& point) const
{
    // With the content scrolled down by 100, a tap at y 20 is looked up at y 120.
    const QPoint inContent = point + contentOffset().toPoint();
    for (int i = 0; i < m_cells.size(); ++i) {
        if (m_layout.frameForItem(i, width()).contains(inContent))
            return i;
    }
    return std::nullopt;
}

void CollectionView::resizeEvent(QResizeEvent* event)
{
    layoutItems();
    ScrollView::resizeEvent(event);
}

void CollectionView::touchEnded(const QPoint& pos)
{
    const std::optional<int> index = indexForItemAtPoint(pos);
    if (!index)
        return;
    // Stored before the signal, so a slot that reads selectedIndex() sees the new item.
    m_selected = index;
    emit didSelectItemAtIndex(*index);
}
