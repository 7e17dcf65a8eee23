#pragma once
// The page bookkeeping of a server list that pages: which page to ask for next, whether a request
// is running, and when load-more switches off. Pure state, so the rules are tested by table.

#include <optional>

struct PagedListPolicy
{
    enum class LoadMoreOff {
        // Any page shorter than the page size ends the list (trips).
        WhenAnyPageIsShort,
        // A short first page, or a further page that brings nothing, ends the list (alerts, messages);
        // the empty further page is told to the user.
        WhenFirstPageIsShortOrFurtherPageIsEmpty,
    };

    LoadMoreOff loadMoreOff = LoadMoreOff::WhenFirstPageIsShortOrFurtherPageIsEmpty;
    // A reload switches load-more on again before it asks for the first page.
    bool reloadSwitchesLoadMoreOn = true;

    static PagedListPolicy trips();
    static PagedListPolicy alerts();
    // A reload leaves load-more as it is; only a full first page switches it on again.
    static PagedListPolicy messages();
};

class PagedListState
{
public:
    static constexpr int kPageSize = 10;

    explicit PagedListState(PagedListPolicy policy = {});

    // What the list does with a page that arrived.
    struct Applied
    {
        bool replacesRows = false;  // a first page replaces, a further page appends
        bool saysNoMoreData = false;
    };

    // The page to ask for; a reload always starts (a running load is superseded).
    int beginReload();
    // The page to ask for, or none while a load runs or when load-more is off.
    std::optional<int> beginLoadMore();
    // A page of rowCount rows arrived for the running request.
    Applied pageLoaded(int rowCount);
    // The running request failed; a failed further page is asked for again by the next load-more.
    void pageFailed();

    bool isLoading() const { return m_loading.has_value(); }
    bool isReloading() const { return m_loading == 1; }
    bool isLoadMoreEnabled() const { return m_loadMoreEnabled; }
    // The last page that arrived (0 before the first).
    int page() const { return m_page; }

private:
    PagedListPolicy m_policy;
    int m_page = 0;
    std::optional<int> m_loading;
    bool m_loadMoreEnabled = true;
};
