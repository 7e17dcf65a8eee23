/*
 * Computes a grid's geometry from an item index and a width alone, keeping no state between calls,
 * so frames and content height agree as long as callers pass the same width.
 */
#include "platform/ui/CollectionViewFlowLayout.h"

#include <algorithm>

int CollectionViewFlowLayout::columns(int width) const
{
    const int room = width - sectionInset.left() - sectionInset.right();
    const int step = itemSize.width() + minimumInteritemSpacing;
    if (step <= 0)
        return 1;
    // The last item needs no gap after it, hence the added spacing: 320 wide with 50 wide items
    // and gaps of 10 gives 330 / 60 = 5.
    return std::max(1, (room + minimumInteritemSpacing) / step);
}

QRect CollectionViewFlowLayout::frameForItem(int index, int width) const
{
    const int perRow = columns(width);
    const int room = width - sectionInset.left() - sectionInset.right();
    // The row is spread across the width; a row of one item sits at the left inset.
    const int gaps = perRow - 1;
    // Continuing at 320: (320 - 250) / 4 = 17, and the 2 pixels lost to rounding stay at the
    // right.
    const int spacing = gaps > 0 ? std::max(minimumInteritemSpacing, (room - perRow * itemSize.width()) / gaps) : 0;
    const int column = index % perRow;
    const int row = index / perRow;
    return QRect(sectionInset.left() + column * (itemSize.width() + spacing),
                 sectionInset.top() + row * (itemSize.height() + minimumLineSpacing), itemSize.width(),
                 itemSize.height());
}

int CollectionViewFlowLayout::contentHeight(int itemCount, int width) const
{
    // Rounds up, so 11 items at 5 a row take 3 rows.
    const int rows = itemCount <= 0 ? 0 : (itemCount + columns(width) - 1) / columns(width);
    const int lines = rows > 0 ? rows * itemSize.height() + (rows - 1) * minimumLineSpacing : 0;
    return sectionInset.top() + lines + sectionInset.bottom();
}
