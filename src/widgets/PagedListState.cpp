/*
 * Keeps the page number, the running request and the load-more switch in step. A begin call
 * records the requested page in m_loading; pageLoaded or pageFailed clears it, and only pageLoaded
 * moves m_page on.
 */
#include "widgets/PagedListState.h"

PagedListPolicy PagedListPolicy::trips()
{
    return {LoadMoreOff::WhenAnyPageIsShort, true};
}

PagedListPolicy PagedListPolicy::alerts()
{
    return {LoadMoreOff::WhenFirstPageIsShortOrFurtherPageIsEmpty, true};
}

PagedListPolicy PagedListPolicy::messages()
{
    return {LoadMoreOff::WhenFirstPageIsShortOrFurtherPageIsEmpty, false};
}

PagedListState::PagedListState(PagedListPolicy policy)
    : m_policy(policy)
{
}

int PagedListState::beginReload()
{
    if (m_policy.reloadSwitchesLoadMoreOn)
        m_loadMoreEnabled = true;
    m_loading = 1;
    return 1;
}

std::optional<int> PagedListState::beginLoadMore()
{
    // Before any page has arrived m_page is 0, so this asks for page 1, which counts as a reload
    // and replaces the rows.
    if (m_loading || !m_loadMoreEnabled)
        return std::nullopt;
    m_loading = m_page + 1;
    return m_loading;
}

PagedListState::Applied PagedListState::pageLoaded(int rowCount)
{
    // With no request running, the default Applied appends and says nothing, and the state stays
    // as it was.
    if (!m_loading)
        return {};
    const int page = *m_loading;
    m_loading.reset();
    m_page = page;
    Applied applied;
    applied.replacesRows = page == 1;
    const bool shortPage = rowCount < kPageSize;
    switch (m_policy.loadMoreOff) {
    case PagedListPolicy::LoadMoreOff::WhenAnyPageIsShort:
        // Seven rows on page 3 end the list silently; ten keep it open, so a further empty page
        // may follow.
        if (shortPage)
            m_loadMoreEnabled = false;
        break;
    case PagedListPolicy::LoadMoreOff::WhenFirstPageIsShortOrFurtherPageIsEmpty:
        // A full first page switches load-more on again also where a reload alone does not.
        if (page == 1) {
            m_loadMoreEnabled = !shortPage;
        } else if (page > 1 && rowCount == 0) {
            m_loadMoreEnabled = false;
            applied.saysNoMoreData = true;
        }
        break;
    }
    return applied;
}

void PagedListState::pageFailed()
{
    // m_page is untouched: if page 3 fails, m_page stays 2 and the next load-more asks for 3
    // again.
    m_loading.reset();
}
