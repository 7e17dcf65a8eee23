#pragma once
// The one controller behind every server list that pages (trips, alerts, messages, command history,
// vehicles): it asks the screen's fetch function for page 1 on reload and for the next page on
// load-more, keeps the rows, drives the table's pull-to-refresh and load-more controls and the
// no-data tip. The screen shows its own failure texts inside its fetch function.

#include "platform/Localizer.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "widgets/JRHUDManager.h"
#include "widgets/PagedListState.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

template <typename Row>
class PagedListController
{
public:
    using Rows = QList<Row>;
    // Rows of the page, or none when the request failed.
    using Done = std::function<void(std::optional<Rows> rows)>;
    // Asks the server for page (from 1) of pageSize rows and calls done once, on the main thread.
    using Fetch = std::function<void(int page, int pageSize, Done done)>;

    PagedListController(PagedListPolicy policy, Fetch fetch)
        : m_state(policy)
        , m_fetch(std::move(fetch))
    {
    }

    // Adds the pull-to-refresh and load-more controls to table and reloads it after each page.
    void attachTableView(TableView* table)
    {
        m_table = table;
        table->addRefreshHeader([this] { reload(); });
        table->addLoadMoreFooter([this] { loadMore(); });
        syncControls();
    }
    // Called with true when a page left the list empty, false when it has rows.
    void setNoDataTip(std::function<void(bool show)> tip) { m_tip = std::move(tip); }
    // Called after a page was applied to the rows (page 1 replaced them).
    void setPageApplied(std::function<void(int page)> applied) { m_applied = std::move(applied); }

    void reload() { request(m_state.beginReload()); }
    void loadMore()
    {
        const std::optional<int> page = m_state.beginLoadMore();
        if (page)
            request(*page);
        else
            syncControls();
    }

    const Rows& rows() const { return m_rows; }
    const PagedListState& state() const { return m_state; }

private:
    void request(int page)
    {
        syncControls();
        const auto generation = std::make_shared<int>(0);
        m_generation = generation;
        m_fetch(page, PagedListState::kPageSize,
                [this, alive = std::weak_ptr<int>(generation)](std::optional<Rows> rows) {
                    // A reply for a superseded request, or for a list that is gone, changes nothing.
                    if (alive.expired() || alive.lock() != m_generation)
                        return;
                    m_generation.reset();
                    finish(std::move(rows));
                });
    }

    void finish(std::optional<Rows> rows)
    {
        if (!rows) {
            m_state.pageFailed();
            syncControls();
            return;
        }
        const PagedListState::Applied applied = m_state.pageLoaded(int(rows->size()));
        if (applied.replacesRows)
            m_rows = std::move(*rows);
        else
            m_rows.append(*rows);
        syncControls();
        if (m_table)
            m_table->reloadData();
        if (m_tip)
            m_tip(m_rows.isEmpty());
        if (applied.saysNoMoreData)
            JRHUDManager::totastOnView(m_table, L(QStringLiteral("No more data")));
        if (m_applied)
            m_applied(m_state.page());
    }

    void syncControls()
    {
        if (!m_table)
            return;
        if (RefreshHeader* header = m_table->refreshHeader(); header && !m_state.isReloading())
            header->endRefreshing();
        if (LoadMoreFooter* footer = m_table->loadMoreFooter()) {
            if (!m_state.isLoading() || m_state.isReloading())
                footer->endLoading();
            footer->setLoadMoreEnabled(m_state.isLoadMoreEnabled());
        }
    }

    PagedListState m_state;
    Fetch m_fetch;
    Rows m_rows;
    QPointer<TableView> m_table;
    std::function<void(bool)> m_tip;
    std::function<void(int)> m_applied;
    // The running request's token: replies carrying another one are stale.
    std::shared_ptr<int> m_generation;
};
