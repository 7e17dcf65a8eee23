#pragma once
// Whether the network is reachable, as the server client's failure texts need it. Until the first
// report the answer is "not reachable".

#include <QObject>

class Reachability : public QObject
{
    Q_OBJECT
public:
    enum class State { Unknown, Reachable, Unreachable };

    static Reachability* sharedInstance();

    // Follows the system's network information; where no backend loads, reports reachable at once.
    void start();
    bool isReachable() const { return m_state == State::Reachable; }
    State state() const { return m_state; }
    // Tests decide the state.
    void setState(State state);

signals:
    void stateChanged(Reachability::State state);

private:
    Reachability() = default;
    void followSystem();

    State m_state = State::Unknown;
    bool m_started = false;
};
