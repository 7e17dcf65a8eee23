#pragma once
// Choosing the home screen's background picture: a photo from the album, a new photo from the
// camera, or one of the presets. Pushed from the home screen's logo.

#include "app/FCBaseController.h"
#include "platform/ui/TableView.h"

#include <QStringList>

class ChooseBackgroundController : public FCBaseController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit ChooseBackgroundController(QObject* parent = nullptr);

    TableView* tableView() const { return m_tableView; }
    // The row titles by section.
    const QList<QStringList>& dataArray() const { return m_dataArray; }

    int numberOfSections(TableView* tableView) override;
    int numberOfRowsInSection(TableView* tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    double heightForHeaderInSection(TableView* tableView, int section) override;
    double heightForFooterInSection(TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    TableView* m_tableView = nullptr;
    QList<QStringList> m_dataArray;
};
