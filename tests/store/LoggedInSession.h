#pragma once
// A fixture for the shared state objects: the tracking server with the demo account logged in (so
// the session cookie is set), that user in TSystemConfig, and a key window for toasts.

#include "support/TestSupport.h"

#include "app/common/JRHUDManager.h"
#include "net/ApiRequest.h"
#include "platform/ui/Window.h"
#include "server/TrackServer.h"
#include "store/TSystemConfig.h"

#include <gtest/gtest.h>

#include <memory>

class LoggedInSession : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_window = std::make_unique<Window>();
        m_window->makeKeyAndVisible();
        m_server = startTrackServer();

        std::optional<LoginData> user;
        bool ended = false;
        ApiRequest::doLogin(
            DemoWorld::demoAccount, DemoWorld::demoPassword,
            [&](const LoginPackage& reply) {
                user = reply.data;
                ended = true;
            },
            [&](const std::optional<QString>&, int) { ended = true; });
        ASSERT_TRUE(waitUntil([&] { return ended; }));
        ASSERT_TRUE(user.has_value());
        TSystemConfig::sharedInstance()->setUser(*user);
    }

    // The text of the toast on the window, absent when none stands.
    static std::optional<QString> toastText()
    {
        HVProgressHUD* toast = JRHUDManager::sharedInstance()->toast();
        if (!toast)
            return std::nullopt;
        return toast->detailsLabelText();
    }

    TrackServer* m_server = nullptr;
    std::unique_ptr<Window> m_window;
};
