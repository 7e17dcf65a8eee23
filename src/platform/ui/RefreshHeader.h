#pragma once
// The pull-to-refresh control above a TableView's rows: pulled past its height and released, it
// starts refreshing and runs its handler until endRefreshing(). Shows "Pull to refresh",
// "release to refresh" or "refreshing", and the time of the last update ("Never" before the first).

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class TableView;

class RefreshHeader : public QWidget
{
    Q_OBJECT
public:
    enum class State { Idle, Pulling, Refreshing };
    static constexpr int kHeight = 60;

    RefreshHeader(TableView* tableView, std::function<void()> onRefresh);

    State state() const { return m_state; }
    bool isRefreshing() const { return m_state == State::Refreshing; }
    // Shows the control refreshing and runs the handler, as a release past the threshold does.
    void beginRefreshing();
    // Hides the control and records the time of the update.
    void endRefreshing();

    QString stateText() const;
    QString lastUpdateText() const;

private:
    friend class TableView;
    // Called by the table while the rows are pulled down by distance points.
    void pulled(double distance);
    // Called by the table when the finger lifts; true when that started a refresh.
    bool released();
    void setState(State state);
    void updateTexts();

    TableView* m_tableView;
    std::function<void()> m_onRefresh;
    State m_state = State::Idle;
    std::optional<QDateTime> m_lastUpdate;
    QLabel* m_stateLabel = nullptr;
    QLabel* m_timeLabel = nullptr;
};
