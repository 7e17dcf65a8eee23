/*
 * Turns the callbacks of one call into flags and values a test can poll. The record functions
 * return callbacks that write into the caller's CallOutcome by reference, so it must live until
 * the call has ended or been aborted. A test waits on ended(), while nextRequest watches the
 * server's side instead.
 */
#pragma once
// Waiting for one server call and reading how it ended.

#include "net/ApiRequest.h"

#include "support/TestSupport.h"
#include "server/TrackServer.h"

#include <gtest/gtest.h>

struct CallOutcome
{
    bool succeeded = false;
    bool failed = false;
    std::optional<QString> text;
    int code = 0;
    std::optional<CarStatePackage> failedReply; // status poll only

    bool ended() const { return succeeded || failed; }
};

template <typename Package>
ApiRequest::Success<Package> recordSuccess(CallOutcome& outcome, std::optional<Package>* reply = nullptr)
{
    return [&outcome, reply](const Package& package) {
        outcome.succeeded = true;
        if (reply)
            *reply = package;
    };
}

inline ApiRequest::Failure recordFailure(CallOutcome& outcome)
{
    return [&outcome](const ApiFailure& failure) {
        outcome.failed = true;
        outcome.text = failure.text;
        outcome.code = failure.code;
    };
}

inline ApiRequest::StateFailure recordStateFailure(CallOutcome& outcome)
{
    return [&outcome](const ApiFailure& failure, const CarStatePackage* reply) {
        outcome.failed = true;
        outcome.text = failure.text;
        outcome.code = failure.code;
        if (reply)
            outcome.failedReply = *reply;
    };
}

// Waits until the server has recorded one more request than before.
inline TrackServer::RecordedRequest nextRequest(TrackServer* server, qsizetype before)
{
    EXPECT_TRUE(waitUntil([&] { return server->requests().size() > before; }));
    // before is both the old count and the index of the new entry: with 3 recorded, element 3.
    // After a timed-out wait value() yields a default record.
    return server->requests().value(before);
}
