/*
 * Shows a centred label whose text follows two flags, loading and enabled. beginLoading() sets the
 * first and calls the handler, which runs until endLoading() or switching off clears the flag
 * again.
 */
#include "platform/ui/LoadMoreFooter.h"

#include "platform/Localizer.h"
#include "platform/ui/TableView.h"

#include <QLabel>
#include <QVBoxLayout>

LoadMoreFooter::LoadMoreFooter(TableView* tableView, std::function<void()> onLoadMore)
    : QWidget(tableView)
    , m_tableView(tableView)
    , m_onLoadMore(std::move(onLoadMore))
    , m_label(new QLabel(this))
{
    m_label->setAlignment(Qt::AlignCenter);
    QFont font = m_label->font();
    font.setPixelSize(14);
    m_label->setFont(font);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, QColor(90, 90, 90));
    m_label->setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
}

QString LoadMoreFooter::text() const
{
    return m_loading ? L(QStringLiteral("refreshing")) : QString();
}

void LoadMoreFooter::beginLoading()
{
    if (m_loading || !m_enabled)
        return;
    // Set before the handler runs: a handler that calls endLoading() at once leaves the footer
    // idle, and a nested beginLoading() is ignored.
    m_loading = true;
    m_label->setText(text());
    if (m_onLoadMore)
        m_onLoadMore();
}

void LoadMoreFooter::endLoading()
{
    m_loading = false;
    m_label->setText(text());
}

void LoadMoreFooter::setLoadMoreEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // Only the flag is cleared; the handler is not told. Without this, switching on again would
    // find a stale load and beginLoading() would refuse to start.
    if (!enabled)
        m_loading = false;
    m_label->setText(text());
    setVisible(enabled);
    m_tableView->relayout(false);
}
