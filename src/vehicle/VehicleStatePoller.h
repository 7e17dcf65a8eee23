#pragma once
// Asks the server for the current device's state every 5 s while the home screen shows it, keeps the
// state drawn last, takes OBD alerts' door and window changes into it, and says when it changed.

#include "net/ApiFailure.h"
#include "net/Models.h"

#include <QObject>
#include <QVariant>

#include <memory>
#include <optional>

class RepeatingTimer;

class VehicleStatePoller : public QObject
{
    Q_OBJECT
public:
    static constexpr double kPollSeconds = 5.0;

    // What brought a new state: a poll's answer or an OBD alert.
    enum class Change { Poll, ObdAlert };
    Q_ENUM(Change)

    explicit VehicleStatePoller(QObject* parent = nullptr);
    ~VehicleStatePoller() override;

    // Makes the timer: the first poll one interval later. Does nothing when it exists.
    void start();
    // Polls at once and then every 5 s, making the timer when it does not exist yet.
    void resume();
    void pause();

    // The state drawn last: none before the first reply; a car's failed poll without a state
    // leaves the closed, stopped, disarmed state.
    const std::optional<CarStateData>& currentState() const { return m_carState; }
    // A trunk command succeeded: the state shows the trunk as commanded until the next poll.
    void setTrunk(const QString& trunk);

    // One poll, by the current vehicle's kind; none while the previous one is unanswered.
    void poll();
    void requestCarStasus();
    void requestElecStatus();

    // Sets the door or window that an OBD alert's status names ("statusLeftRearWindows_1").
    static void applyObdStatus(CarStateData& state, const QString& status);

signals:
    void stateChanged(VehicleStatePoller::Change change);
    // A poll failed; currentState() is already the state the failed reply carried.
    void pollFailed(const ApiFailure& failure);

private:
    void initCarstate();
    void receiveOBDStatusChange(const QVariant& object);

    std::optional<CarStateData> m_carState;
    std::shared_ptr<RepeatingTimer> m_time;
    bool m_inFlight = false;
};
