#pragma once
// What reached the tracking server, and waiting on it, for the fixtures that drive screens against
// it. Header only, like the fixtures that use it.

#include "support/TestSupport.h"

#include "server/TrackServer.h"

#include <gtest/gtest.h>

// How many requests of method the server has recorded.
inline int requestCount(const TrackServer& server, const QString& method)
{
    int count = 0;
    for (const TrackServer::RecordedRequest& request : server.requests())
        count += request.method == method ? 1 : 0;
    return count;
}

// True once the server has recorded count requests of method.
inline bool waitForRequest(const TrackServer& server, const QString& method, int count = 1)
{
    return waitUntil([&] { return requestCount(server, method) >= count; });
}

// Waits until every request sent so far has been answered and handled, and what the handlers
// posted has run: whatever a step sent has then reached the server, so a "nothing was sent"
// check can fail.
inline void waitForRepliesHandled()
{
    EXPECT_TRUE(waitForReplies());
}
