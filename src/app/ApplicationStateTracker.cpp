/*
 * Turns Qt's application state and the followed window's visibility into four callbacks, comparing
 * each report with the stored state. Nothing in these methods writes that state: the callbacks
 * have to record it through setState, or the next event reports the same transition again. Both
 * sources can announce the same move to the background, and the comparison drops the second once
 * the first is recorded.
 */
#include "app/ApplicationStateTracker.h"

#include <QEvent>
#include <QGuiApplication>

ApplicationStateTracker::ApplicationStateTracker(Transitions transitions, QObject* parent)
    : QObject(parent)
    , m_transitions(std::move(transitions))
{
}

void ApplicationStateTracker::follow(QWidget* window)
{
    m_window = window;
    window->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
        [this](Qt::ApplicationState state) { applicationStateChanged(state); });
}

void ApplicationStateTracker::applicationStateChanged(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        // The state is read again after the first callback, so coming from Background runs both
        // callbacks unless the first one already recorded Active.
        if (m_state == State::Background)
            m_transitions.willEnterForeground();
        if (m_state != State::Active)
            m_transitions.didBecomeActive();
        break;
    case Qt::ApplicationInactive:
        if (m_state == State::Active)
            m_transitions.willResignActive();
        break;
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended:
        if (m_state != State::Background)
            m_transitions.didEnterBackground();
        break;
    }
}

bool ApplicationStateTracker::eventFilter(QObject* watched, QEvent* event)
{
    const bool stateEvent = event->type() == QEvent::WindowStateChange || event->type() == QEvent::Hide
        || event->type() == QEvent::Show;
    if (watched == m_window && stateEvent) {
        const bool away = m_window->isMinimized() || !m_window->isVisible();
        if (away && m_state != State::Background)
            m_transitions.didEnterBackground();
        else if (!away && m_state == State::Background)
            m_transitions.willEnterForeground();
    }
    return QObject::eventFilter(watched, event);
}
