/*
 * Runs the pull-to-refresh states and the two labels that show them. Pulls switch between Idle and
 * Pulling, a release while Pulling starts the refresh, and only endRefreshing() leaves Refreshing.
 * During a refresh the table is given an inset of the header's height.
 */
#include "platform/ui/RefreshHeader.h"

#include "platform/Localizer.h"
#include "platform/Scheduler.h"
#include "platform/ui/TableView.h"

#include <QLabel>
#include <QVBoxLayout>

RefreshHeader::RefreshHeader(TableView* tableView, std::function<void()> onRefresh)
    : QWidget(tableView)
    , m_tableView(tableView)
    , m_onRefresh(std::move(onRefresh))
    , m_stateLabel(new QLabel(this))
    , m_timeLabel(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(2);
    for (QLabel* label : {m_stateLabel, m_timeLabel}) {
        label->setAlignment(Qt::AlignCenter);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(90, 90, 90));
        label->setPalette(palette);
        layout->addWidget(label);
    }
    QFont stateFont = m_stateLabel->font();
    stateFont.setPixelSize(14);
    stateFont.setBold(true);
    m_stateLabel->setFont(stateFont);
    QFont timeFont = m_timeLabel->font();
    timeFont.setPixelSize(12);
    m_timeLabel->setFont(timeFont);
    updateTexts();
}

QString RefreshHeader::stateText() const
{
    switch (m_state) {
    case State::Idle:
        return L(QStringLiteral("Pull to refresh"));
    case State::Pulling:
        return L(QStringLiteral("release to refresh"));
    case State::Refreshing:
        return L(QStringLiteral("refreshing"));
    }
    return QString();
}

QString RefreshHeader::lastUpdateText() const
{
    const QString when = m_lastUpdate ? m_lastUpdate->toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                      : L(QStringLiteral("Never"));
    return L(QStringLiteral("Last update")) + QStringLiteral(": ") + when;
}

void RefreshHeader::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    updateTexts();
}

void RefreshHeader::updateTexts()
{
    m_stateLabel->setText(stateText());
    m_timeLabel->setText(lastUpdateText());
}

void RefreshHeader::pulled(double distance)
{
    // Pulling the rows during a refresh must not reset the state, or a release could start a
    // second refresh.
    if (m_state == State::Refreshing)
        return;
    // Exactly 60 points is still Idle, and moving back under the threshold before letting go
    // disarms the refresh.
    setState(distance > kHeight ? State::Pulling : State::Idle);
}

bool RefreshHeader::released()
{
    if (m_state != State::Pulling)
        return false;
    beginRefreshing();
    return true;
}

void RefreshHeader::beginRefreshing()
{
    if (m_state == State::Refreshing)
        return;
    // The state and the inset are set before the handler runs, so a handler that finishes at once
    // can call endRefreshing() and have it undo both.
    setState(State::Refreshing);
    m_tableView->setRefreshInset(kHeight);
    if (m_onRefresh)
        m_onRefresh();
}

void RefreshHeader::endRefreshing()
{
    // A call with no refresh running leaves the last update time as it was.
    if (m_state != State::Refreshing)
        return;
    // Recorded before setState(), which rewrites both labels and needs the new time.
    m_lastUpdate = Scheduler::sharedInstance()->now();
    setState(State::Idle);
    m_tableView->setRefreshInset(0);
}
