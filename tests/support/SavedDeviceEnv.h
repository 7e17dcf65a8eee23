#pragma once
// A test that fakes the device's version or its URL opener holds one of these: the device is put back
// as the process found it, so no later test calls an opener that points into a finished fixture.

#include "platform/DeviceEnv.h"

class SavedDeviceEnv
{
public:
    SavedDeviceEnv() = default;
    ~SavedDeviceEnv()
    {
        DeviceEnv::sharedInstance()->setAppVersion(m_appVersion);
        DeviceEnv::sharedInstance()->setUrlOpener({});
    }
    SavedDeviceEnv(const SavedDeviceEnv&) = delete;
    SavedDeviceEnv& operator=(const SavedDeviceEnv&) = delete;

private:
    const QString m_appVersion = DeviceEnv::sharedInstance()->appVersion();
};
