#pragma once
// The account's vehicles: adding and editing them, their details, state, position and car model.

#include "ApiRouter.h"

#include <QString>

class DemoWorld;
struct DemoVehicle;

class VehicleApi
{
public:
    explicit VehicleApi(DemoWorld& world);
    void install(ApiRouter& router);
    // "http://127.0.0.1:<port>", where the brand logos are served.
    void setServerRoot(const QString& root) { m_serverRoot = root; }

    ApiReply validateDevice(const ApiCall& call);
    ApiReply addDeviceToUser(const ApiCall& call);
    ApiReply getCarList(const ApiCall& call);
    ApiReply setCarEdit(const ApiCall& call);
    ApiReply deleteCar(const ApiCall& call);
    ApiReply getDeviceDetail(const ApiCall& call);
    ApiReply getState(const ApiCall& call);
    ApiReply getLocation(const ApiCall& call);
    ApiReply setCarModel(const ApiCall& call);
    ApiReply getCarBrand(const ApiCall& call);

private:
    DemoVehicle* ownedVehicle(const ApiCall& call);
    QString brandName(const DemoVehicle& vehicle) const;
    QString brandIcon(const DemoVehicle& vehicle) const;

    DemoWorld& m_world;
    QString m_serverRoot;
};
