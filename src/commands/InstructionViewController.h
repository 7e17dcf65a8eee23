#pragma once
// The commands that the tracking server offers for one vehicle; choosing one opens the command
// screen, after the login password when the command is protected.

#include "net/Models.h"
#include "platform/ui/TableView.h"
#include "screenbase/FCBaseController.h"
#include "widgets/MyPopBox.h"

#include <QList>
#include <QPointer>

#include <optional>

class InstructionViewController : public FCBaseController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr double kRowHeight = 60;

    explicit InstructionViewController(QObject* parent = nullptr);

    // The vehicle whose commands are listed, set by the opener before the push.
    const std::optional<CarData>& car() const { return m_car; }
    void setCar(const CarData& car) { m_car = car; }

    const QList<CommanListData>& dataArray() const { return m_dataArray; }
    TableView* tableView() const { return m_tableView; }
    // The password prompt while it stands.
    MyPopBox* box() const { return m_box; }

    // Builds and shows the password prompt for the chosen command.
    void inputPassword();

    int numberOfRowsInSection(TableView* tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    double heightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void requestCommands();
    void pushParameter(const CommanListData& command);

    std::optional<CarData> m_car;
    QPointer<TableView> m_tableView;
    QList<CommanListData> m_dataArray;
    // The command of the row last chosen, kept while the password prompt is up.
    CommanListData m_data;
    QPointer<MyPopBox> m_box;
};
