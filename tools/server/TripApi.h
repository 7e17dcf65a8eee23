#pragma once
// The trips of a vehicle, page by page or by time, and the track points of a time span.

#include "ApiRouter.h"

#include <QJsonObject>

class DemoWorld;

class TripApi
{
public:
    explicit TripApi(DemoWorld& world);
    void install(ApiRouter& router);

    ApiReply segmentPage(const ApiCall& call);
    ApiReply segmentByTime(const ApiCall& call);
    ApiReply trackByTime(const ApiCall& call);

private:
    DemoWorld& m_world;
};
