#pragma once
// A fixture for the shared state objects: the tracking server with the demo account logged in (so
// the session cookie is set), that user in TSystemConfig, and the failures the shared objects report.

#include "support/TestSupport.h"

#include "net/ApiRequest.h"
#include "server/TrackServer.h"
#include "store/CarListManager.h"
#include "store/SettingService.h"
#include "store/TSystemConfig.h"

#include <gtest/gtest.h>

#include <memory>

class LoggedInSession : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_server = startTrackServer();
        QObject::connect(CarListManager::sharedInstance(), &CarListManager::refreshFailed, &m_observer,
            [this](const ApiFailure& failure) { m_reported = failure.message(); });

        std::optional<LoginData> user;
        bool ended = false;
        ApiRequest::doLogin(
            qApp, DemoWorld::demoAccount, DemoWorld::demoPassword,
            [&](const LoginPackage& reply) {
                user = reply.data;
                ended = true;
            },
            [&](const ApiFailure&) { ended = true; });
        ASSERT_TRUE(waitUntil([&] { return ended; }));
        ASSERT_TRUE(user.has_value());
        TSystemConfig::sharedInstance()->setUser(*user);
    }

    // The settings are read when the service is first used: a test that stores some first calls
    // this after storing them.
    void watchSettingFailures()
    {
        QObject::connect(SettingService::sharedInstance(), &SettingService::refreshFailed, &m_observer,
            [this](const ApiFailure& failure) { m_reported = failure.message(); });
    }

    // The text of the last failure reported for the shell to show, absent when none was.
    std::optional<QString> reportedFailure() const { return m_reported; }

    TrackServer* m_server = nullptr;
    QObject m_observer;
    std::optional<QString> m_reported;
};
