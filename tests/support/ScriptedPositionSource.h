#pragma once
// A position source whose fixes and failures a test hands out (install it through
// LocationService::setSourceFactory).

#include <QGeoPositionInfoSource>

class ScriptedPositionSource : public QGeoPositionInfoSource
{
public:
    explicit ScriptedPositionSource(QObject* parent)
        : QGeoPositionInfoSource(parent)
    {
    }

    void deliver(const QGeoPositionInfo& fix) { emit positionUpdated(fix); }
    void deliver(const QGeoCoordinate& coordinate) { deliver(QGeoPositionInfo(coordinate, {})); }
    void fail() { emit errorOccurred(UpdateTimeoutError); }
    bool running = false;
    // The time-out of the last update asked for (milliseconds); -1: none asked.
    int requestedTimeout = -1;

    QGeoPositionInfo lastKnownPosition(bool) const override { return {}; }
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 1000; }
    Error error() const override { return NoError; }
    void startUpdates() override { running = true; }
    void stopUpdates() override { running = false; }
    void requestUpdate(int timeout) override { requestedTimeout = timeout; }
};
