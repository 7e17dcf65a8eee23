/*
 * Declares a controller that serves its own table and listens to two toggles living inside the
 * table's cells. The toggles are told apart by tag and the rows by index, so the constants, the
 * title lists and the cell code have to agree. Rows come and go with the lock, while the toggles
 * are made once and moved between cells and the screen's view.
 */
#pragma once
// The "Gesture" screen of the settings: turns the gesture lock on and off, chooses whether the grid
// shows the drawing, and opens the change of the pattern. The settings menu pushes it.

#include "platform/ui/TableView.h"
#include "screenbase/FCBaseController.h"
#include "widgets/ToggleView.h"

#include <QPointer>
#include <QStringList>

class GestureViewController : public FCBaseController,
                              public TableViewDataSource,
                              public TableViewDelegate,
                              public ToggleViewDelegate
{
    Q_OBJECT
public:
    // Tags, not row numbers: the lock switch has tag 1 but sits in row 0.
    static constexpr int kPatternSwitchTag = 1;
    static constexpr int kShowPatternSwitchTag = 2;
    // Valid only while the lock's extra rows are listed; it counts the fixed row 0 and then the
    // titles of m_array.
    static constexpr int kChangePatternRow = 2;

    explicit GestureViewController(QObject* parent = nullptr);

    // Creates the table when there is none, so the call can change the view.
    TableView* tableView();
    QStringList gestureArray() const { return m_gestureArray; }
    ToggleView* patternSwitch() const { return m_patternSwitch; }
    ToggleView* showPatternSwitch() const { return m_showPatternSwitch; }

    int numberOfRowsInSection(TableView* tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    double heightForHeaderInSection(TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

    void selectLeftButton(ToggleView* toggleView) override;
    void selectRightButton(ToggleView* toggleView) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void leftItemClick(QObject* sender) override;

private:
    ToggleView* makeSwitch(int tag);
    QWidget* accessoryFor(ToggleView* toggle);
    void parkSwitchesOf(TableViewCell* cell);
    void appendPatternRows();
    void removePatternRows();
    void turnLockOff();
    void turnLockOn();
    static QString userName();

    QPointer<TableView> m_tableView;
    // The titles now shown, one per row; its size is the table's row count.
    QStringList m_gestureArray;
    // The titles of the rows that depend on the lock, kept whole so they can be added to and
    // removed from m_gestureArray.
    QStringList m_array;
    // Owned by their current parent widget, either the screen's view or a cell's holder, so they
    // are not deleted here.
    QPointer<ToggleView> m_patternSwitch;
    QPointer<ToggleView> m_showPatternSwitch;
};
