#pragma once
// Commands to the vehicles: car orders ("sendDictate"), device text commands ("sendCmd") and the
// list of commands a device offers.

#include "ApiRouter.h"

#include <variant>

class DemoWorld;
struct DemoVehicle;

class CommandApi
{
public:
    explicit CommandApi(DemoWorld& world);
    void install(ApiRouter& router);

    ApiReply sendDictate(const ApiCall& call);
    ApiReply sendCmd(const ApiCall& call);
    ApiReply getCommanList(const ApiCall& call);

private:
    // The vehicle a command goes to, or the code that refuses the command.
    std::variant<DemoVehicle*, int> reachableVehicle(const ApiCall& call);

    DemoWorld& m_world;
};
