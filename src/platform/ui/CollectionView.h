#pragma once
// A scrolling grid of items laid out by a flow layout (the background chooser's pictures). The data
// source makes the item widgets; a tap on an item selects it and is reported with its index.

#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ScrollView.h"

#include <QList>
#include <QPointer>

#include <optional>

class CollectionView;

class CollectionViewDataSource
{
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfItems(CollectionView* collectionView) = 0;
    // The view takes ownership of the returned widget and deletes it at the next reload.
    virtual QWidget* cellForItemAtIndex(CollectionView* collectionView, int index) = 0;
};

class CollectionView : public ScrollView
{
    Q_OBJECT
public:
    explicit CollectionView(const CollectionViewFlowLayout& layout = {}, QWidget* parent = nullptr);

    CollectionViewFlowLayout flowLayout() const { return m_layout; }
    void setFlowLayout(const CollectionViewFlowLayout& layout);
    // Not owned; must outlive the view or be reset to null.
    void setDataSource(CollectionViewDataSource* dataSource) { m_dataSource = dataSource; }

    void reloadData();
    int numberOfItems() const { return int(m_cells.size()); }
    QWidget* cellForItem(int index) const;
    // point in the view's own coordinates.
    std::optional<int> indexForItemAtPoint(const QPoint& point) const;
    std::optional<int> selectedIndex() const { return m_selected; }

signals:
    void didSelectItemAtIndex(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void touchEnded(const QPoint& pos) override;

private:
    void layoutItems();

    CollectionViewFlowLayout m_layout;
    CollectionViewDataSource* m_dataSource = nullptr;
    QList<QPointer<QWidget>> m_cells;
    std::optional<int> m_selected;
};
