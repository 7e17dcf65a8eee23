#pragma once
// Choosing the home screen's background picture: a photo from the album, a new photo from the
// camera, or one of the presets. Pushed from the home screen's logo.

#include "platform/ui/TableView.h"
#include "screenbase/FCBaseController.h"

#include <QImage>
#include <QPointer>
#include <QStringList>

#include <optional>

class CameraPicker;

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

    // A picture picked from the album or taken with the camera becomes the background.
    void imagePickerController(const QImage& image);

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void chooseFromAlbum();
    void takePhoto();
    void pickerAnswered(const std::optional<QImage>& image);

    TableView* m_tableView = nullptr;
    QList<QStringList> m_dataArray;
    QPointer<CameraPicker> m_cameraPicker;
};
