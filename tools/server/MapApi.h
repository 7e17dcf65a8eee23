#pragma once
// The demo's map back end under "/map": tiles drawn from the demo roads, reverse geocoding in the
// Nominatim form and driving routes in the OSRM form, so the client's map runs offline against it.

#include "DemoRoads.h"
#include "TileRenderer.h"

#include <QString>
#include <QStringList>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponse;

class MapApi
{
public:
    MapApi();

    void install(QHttpServer& http);

    // Every map request as path and query, in arrival order.
    QStringList requests() const { return m_requests; }

    // The client's settings for a server whose map base is mapBase ("http://127.0.0.1:8080/map").
    static QString tileAddress(const QString& mapBase);
    static QString geocodingAddress(const QString& mapBase);
    static QString routingAddress(const QString& mapBase);

private:
    QHttpServerResponse tile(const QStringList& parts, const QHttpServerRequest& request);
    QHttpServerResponse reverse(const QHttpServerRequest& request);
    QHttpServerResponse route(const QString& points, const QHttpServerRequest& request);
    void record(const QHttpServerRequest& request);

    DemoRoads m_roads;
    TileRenderer m_renderer;
    QStringList m_requests;
};
