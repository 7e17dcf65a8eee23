/*
 * Turns the system's network report into three states and signals changes between them. The first
 * start picks the source: a loaded backend is followed through its signal, and without one the
 * state becomes Reachable. Both routes end in setState, which drops repeats so that listeners hear
 * real changes.
 */
#include "platform/Reachability.h"

#include "platform/ProcessWide.h"

#include <QNetworkInformation>

namespace {

Reachability::State stateFor(QNetworkInformation::Reachability reachability)
{
    switch (reachability) {
    case QNetworkInformation::Reachability::Unknown:
        return Reachability::State::Unknown;
    case QNetworkInformation::Reachability::Disconnected:
        return Reachability::State::Unreachable;
    // Local and Site land here together with Online, so a link without confirmed internet access
    // counts as reachable.
    default:
        return Reachability::State::Reachable;
    }
}

} // namespace

Reachability* Reachability::sharedInstance()
{
    static ProcessWide<Reachability> instance([] { return new Reachability; });
    return instance.get();
}

void Reachability::start()
{
    if (m_started)
        return;
    m_started = true;
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)
        && QNetworkInformation::instance()) {
        followSystem();
    } else {
        setState(State::Reachable);
    }
}

void Reachability::followSystem()
{
    QNetworkInformation* information = QNetworkInformation::instance();
    connect(information, &QNetworkInformation::reachabilityChanged, this,
        [this](QNetworkInformation::Reachability reachability) { setState(stateFor(reachability)); });
    // The signal reports later changes, so the value that holds now has to be read once by hand.
    setState(stateFor(information->reachability()));
}

void Reachability::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}
