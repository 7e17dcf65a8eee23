#pragma once
// Where a grid puts its items: rows of equal items from left to right, as many as fit the width
// between the insets with at least the item spacing, the room left over shared out between them.

#include <QMargins>
#include <QRect>
#include <QSize>

struct CollectionViewFlowLayout
{
    QSize itemSize{50, 50};
    int minimumInteritemSpacing = 10;
    int minimumLineSpacing = 10;
    QMargins sectionInset;

    // Items in one row for a view of the given width (at least one).
    int columns(int width) const;
    QRect frameForItem(int index, int width) const;
    int contentHeight(int itemCount, int width) const;
};
