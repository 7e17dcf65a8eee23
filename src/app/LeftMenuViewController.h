#pragma once
// The side menu under the container: the user's picture and name, seven rows that put their
// navigation stack into the container, and red dots for unseen alerts and unread messages.

#include "net/RequestScope.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QStringList>

class ImageButton;
class NavigationController;
class TableViewCell;

class LeftMenuViewController : public ViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    // Rows 0 to 6; the user header is index 7.
    static constexpr int kUserIndex = 7;

    explicit LeftMenuViewController(QObject* parent = nullptr);

    TableView* table() const { return m_table; }
    ImageButton* headImg() const { return m_headImg; }
    ImageButton* nameBtn() const { return m_nameBtn; }
    QWidget* newAlarm() const { return m_newAlarm; }
    QWidget* newMessage() const { return m_newMessage; }
    QStringList titleArray() const { return m_titleArray; }

    void UserClick();
    // Puts the stack of the index into the container and closes the menu.
    void globalDelegate(int index);

    void addAlarmNotice();
    void removeAlarmNotice();
    void addMessageNotice();
    void removeMessageNotice();
    void removeSOSNotRed();

    int numberOfRowsInSection(TableView* tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    double heightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void buildHeader();
    void placeTable();
    void requestUnreadCount();
    void observeNotices();
    void userNameChanged();
    void addAlarmObserver(TableViewCell* cell);
    void addMessageObserver(TableViewCell* cell);
    void placeDot(QPointer<QWidget>& dot, TableViewCell* cell, bool shown);
    int pictureBottom() const;

    QStringList m_titleArray;
    ImageButton* m_headImg = nullptr;
    ImageButton* m_nameBtn = nullptr;
    TableView* m_table = nullptr;
    QPointer<QWidget> m_newAlarm;
    QPointer<QWidget> m_newMessage;
    // The dots follow these, also when a count arrives before its row exists.
    bool m_alarmShown = false;
    bool m_messageShown = false;
    // The unread count's call, and the session it was asked in (gone once that session ended).
    RequestScope m_countCall;
    QPointer<QObject> m_countSession;
    bool m_countOut = false;
};
