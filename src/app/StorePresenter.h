#pragma once
// Shows what the shared store reports: a failed vehicle-list or settings refresh as a toast, and
// the update check's answers as alerts. The store itself knows no widget.

#include <QObject>

class StorePresenter : public QObject
{
    Q_OBJECT
public:
    explicit StorePresenter(QObject* parent = nullptr);

private:
    void showNewVersionAlert();
    void showNoUpdateAlert();
};
