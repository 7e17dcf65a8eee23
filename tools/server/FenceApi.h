#pragma once
// The geo-fence of a vehicle and its alert switch.

#include "ApiRouter.h"

class DemoWorld;

class FenceApi
{
public:
    explicit FenceApi(DemoWorld& world);
    void install(ApiRouter& router);

    ApiReply geozoneSave(const ApiCall& call);
    ApiReply getGeozoneInfo(const ApiCall& call);
    ApiReply enabledGeozone(const ApiCall& call);
    ApiReply getGeozoneAlarmStatus(const ApiCall& call);

private:
    DemoWorld& m_world;
};
