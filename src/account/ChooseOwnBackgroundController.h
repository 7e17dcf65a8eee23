#pragma once
// The preset backgrounds as a grid with a check mark on the current one; choosing one stores it
// and returns to the home screen.

#include "platform/ui/CollectionView.h"
#include "screenbase/FCBaseController.h"

#include <QPixmap>
#include <QStringList>

class ChooseOwnBackgroundController : public FCBaseController, public CollectionViewDataSource
{
    Q_OBJECT
public:
    explicit ChooseOwnBackgroundController(QObject* parent = nullptr);

    CollectionView* collectionView() const { return m_collectionView; }
    const QList<QPixmap>& dataArray() const { return m_dataArray; }
    const QStringList& titleArray() const { return m_titleArray; }
    // The preset that is the current background, -1 for none.
    int selectIndex() const { return m_selectIndex; }

    int numberOfItems(CollectionView* collectionView) override;
    QWidget* cellForItemAtIndex(CollectionView* collectionView, int index) override;
    void didSelectItemAtIndex(int index);

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    CollectionViewFlowLayout layoutForWidth(int width) const;

    CollectionView* m_collectionView = nullptr;
    QList<QPixmap> m_dataArray;
    QStringList m_titleArray;
    int m_selectIndex = -1;
};
