#pragma once
// Screens in a visible window against the tracking server, animations off, time on the manual
// clock. The screen folders' fixtures build on it. Header only: it reaches the widgets, which the
// lower layers' tests don't link.

#include "support/HudTexts.h"
#include "support/ServerRequests.h"
#include "support/TestSupport.h"

#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "server/TrackServer.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class ScreenServerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ViewController::setAnimationsEnabled(false);
        m_window = std::make_unique<Window>();
        m_server = startTrackServer();
    }

    void TearDown() override
    {
        m_window.reset();
        processPostedEvents();
    }

    DemoWorld& world() { return m_server->world(); }

    int requestCount(const QString& method) const { return ::requestCount(*m_server, method); }
    bool waitForRequest(const QString& method, int count = 1) { return ::waitForRequest(*m_server, method, count); }

    // Waits for the reply to the count-th request of method to have been handled.
    void waitForReply(const QString& method, int count)
    {
        ASSERT_TRUE(waitForRequest(method, count));
        waitForRepliesHandled();
    }

    static void tap(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

    QObject m_owner;
    std::unique_ptr<Window> m_window;
    TrackServer* m_server = nullptr;
};
