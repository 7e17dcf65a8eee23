/*
 * Lays out the preset pictures in a grid, marks the stored one and stores whichever is tapped
 * before going back to the root screen. Pictures and titles are two lists read with the same
 * index, and m_selectIndex says which cell shows the mark. All three are filled before the grid
 * first loads, as its cells are built from them.
 */
#include "account/ChooseOwnBackgroundController.h"

#include "account/BackgroundCell.h"
#include "account/BackgroundImages.h"
#include "platform/Localizer.h"
#include "platform/ui/NavigationController.h"

#include <QLabel>

ChooseOwnBackgroundController::ChooseOwnBackgroundController(QObject* parent)
    : FCBaseController(parent)
{
}

void ChooseOwnBackgroundController::viewDidLoad()
{
    FCBaseController::viewDidLoad();
    setLeftBackNavigationItem(L(QStringLiteral("Back")));
    setTitle(L(QStringLiteral("Change the background")));
    m_dataArray = BackgroundImages::presets();
    for (const QString& key : BackgroundImages::presetTitleKeys())
        m_titleArray.append(L(key));
    // This encodes the presets one after another until one matches. It stays -1, with no cell
    // marked, when the background is a photo or nothing was stored.
    m_selectIndex = BackgroundImages::presetIndex(BackgroundImages::stored(), m_dataArray);

    m_collectionView = new CollectionView(layoutForWidth(view()->width()), view());
    m_collectionView->setGeometry(view()->rect());
    m_collectionView->setAutoFillBackground(true);
    m_collectionView->setPalette(QPalette(Qt::white));
    m_collectionView->setDataSource(this);
    connect(m_collectionView, &CollectionView::didSelectItemAtIndex, this,
        &ChooseOwnBackgroundController::didSelectItemAtIndex);
    m_collectionView->reloadData();
}

// Three and a half items across: three fit a row with room between them.
CollectionViewFlowLayout ChooseOwnBackgroundController::layoutForWidth(int width) const
{
    CollectionViewFlowLayout layout;
    // At width 375 an item is 107 x 192. Three of them take 321, and with the two insets of 10
    // that leaves 34 for the gaps, too little for a fourth.
    const int itemWidth = int(width / 3.5);
    layout.itemSize = QSize(itemWidth, int(itemWidth * 1.8));
    layout.sectionInset = QMargins(10, 10, 10, 10);
    return layout;
}

void ChooseOwnBackgroundController::viewDidLayoutSubviews()
{
    FCBaseController::viewDidLayoutSubviews();
    if (!m_collectionView)
        return;
    m_collectionView->setGeometry(view()->rect());
    // Item size depends on the width, so a resize needs a new layout and not just a new geometry.
    m_collectionView->setFlowLayout(layoutForWidth(view()->width()));
}

int ChooseOwnBackgroundController::numberOfItems(CollectionView*)
{
    return int(m_dataArray.size());
}

QWidget* ChooseOwnBackgroundController::cellForItemAtIndex(CollectionView*, int index)
{
    auto* cell = new BackgroundCell;
    cell->setPicture(m_dataArray.value(index));
    cell->TitleLabel()->setText(m_titleArray.value(index));
    cell->SelectImage()->setVisible(index == m_selectIndex);
    return cell;
}

void ChooseOwnBackgroundController::didSelectItemAtIndex(int index)
{
    // Set before the reload, because the cells compare their index with it to show or hide the
    // mark.
    m_selectIndex = index;
    m_collectionView->reloadData();
    // Stored through the same encoding that presetIndex() compares, which is what lets the next
    // visit find this preset again.
    BackgroundImages::store(BackgroundImages::pngData(m_dataArray.value(index).toImage()));
    navigationController()->popToRootViewControllerAnimated(true);
}
