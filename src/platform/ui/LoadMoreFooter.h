#pragma once
// The load-more control below a TableView's rows: when it scrolls into view while enabled it starts
// loading and runs its handler until endLoading(). Screens switch it off when no page is left.

#include <QWidget>

#include <functional>

class QLabel;
class TableView;

class LoadMoreFooter : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    LoadMoreFooter(TableView* tableView, std::function<void()> onLoadMore);

    bool isLoading() const { return m_loading; }
    // Starts loading and runs the handler unless loading already or switched off.
    void beginLoading();
    void endLoading();
    // Switched off, the control is hidden and never starts.
    bool isLoadMoreEnabled() const { return m_enabled; }
    void setLoadMoreEnabled(bool enabled);

    QString text() const;

private:
    TableView* m_tableView;
    std::function<void()> m_onLoadMore;
    bool m_loading = false;
    bool m_enabled = true;
    QLabel* m_label = nullptr;
};
