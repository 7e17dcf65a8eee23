#pragma once
// A phone's walk as an NMEA log, for the client's position source on a desktop (scripts/run.sh
// hands it over): loops round a block a few hundred metres from a place, at walking pace, one fix
// a second, which the client replays in real time.

#include <QByteArray>
#include <QDateTime>
#include <QGeoCoordinate>

namespace NmeaWalk {

constexpr int kFixSeconds = 1;

// The walk near place (WGS-84) from start for the given length, as RMC sentences.
QByteArray log(const QGeoCoordinate& place, const QDateTime& start, int seconds);
// "$<body>*<checksum>\r\n".
QByteArray sentence(const QByteArray& body);

} // namespace NmeaWalk
