#pragma once
// The demo's street-level pictures under "/map/panorama?lat=..&lng=..&level=..&key=..": a street
// view drawn for any point near the demo roads, named after the address there. A point away from
// the roads has no picture (404), a request without a key is refused (403).

#include "DemoRoads.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponse;

class PanoramaApi
{
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 400;

    void install(QHttpServer& http);

    // Every panorama request as path and query, in arrival order.
    QStringList requests() const { return m_requests; }

    // The client's panorama address for a server whose map base is mapBase.
    static QString panoramaAddress(const QString& mapBase);

    // The picture at an address of the demo roads, as PNG.
    static QByteArray png(const DemoRoads::Address& address);

private:
    QHttpServerResponse panorama(const QHttpServerRequest& request);

    DemoRoads m_roads;
    QStringList m_requests;
};
