#pragma once
// The phone's application states, followed on the desktop: a hidden or minimised window is in the
// background, showing it again returns to the foreground, focus makes the application active. The
// tracker holds the state and decides the transitions; the shell does what each one means and
// records the state it reached.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class ApplicationStateTracker : public QObject
{
public:
    enum class State { Active, Inactive, Background };
    struct Transitions {
        std::function<void()> didEnterBackground;
        std::function<void()> willEnterForeground;
        std::function<void()> didBecomeActive;
        std::function<void()> willResignActive;
    };

    explicit ApplicationStateTracker(Transitions transitions, QObject* parent = nullptr);

    // Follows the application's state and the window's visibility.
    void follow(QWidget* window);

    State state() const { return m_state; }
    void setState(State state) { m_state = state; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applicationStateChanged(Qt::ApplicationState state);

    Transitions m_transitions;
    QPointer<QWidget> m_window;
    State m_state = State::Inactive;
};
