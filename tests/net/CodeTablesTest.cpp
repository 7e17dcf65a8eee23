// The result-code texts and the time-zone index.

#include "net/MsgWithCodeBase.h"
#include "net/WQTimezoon.h"
#include "platform/Localizer.h"

#include <gtest/gtest.h>

// The whole abbreviation must match, case and digits included: "gmt+8" and "GMT+08" are not
// "GMT+8". An abbreviation that is not found gives "1", which is also the index of "GMT-12", so a
// caller cannot tell the two apart by the result.
TEST(WQTimezoon, IndexOfAbbreviation)
{
    const std::pair<const char*, const char*> cases[] = {
        { "GMT+8", "77" },
        { "GMT+5:45", "70" },
        { "GMT", "34" },
        { "GMT-12", "1" },
        { "GMT-4:30", "17" },
        { "GMT+13", "101" },
        { "GMT+3:30", "58" },
        { "GMT-7", "7" },
        { "GMT+14", "1" },
        { "CST", "1" },
        { "", "1" },
        { "gmt+8", "1" },
        { "GMT+08", "1" },
        { "GMT+9:30", "86" },
        { "GMT-1", "32" },
    };
    for (const auto& [abbreviation, index] : cases)
        EXPECT_EQ(WQTimezoon::getTimeindex(QString::fromLatin1(abbreviation)), QLatin1String(index)) << abbreviation;
}

TEST(MsgWithCodeBase, TextsOfCodes)
{
    EXPECT_EQ(MsgWithCodeBase::StringWithCode(0), L("Success"));
    EXPECT_EQ(MsgWithCodeBase::StringWithCode(21003), L("Incorrect username or password"));
    EXPECT_EQ(MsgWithCodeBase::StringWithCode(-1000), L("Not modify the license plate number and the device name"));
    EXPECT_EQ(MsgWithCodeBase::StringWithCode(2004), L("Add device failed"));
    // A code without a text gives an empty result, not a general error text.
    for (int code : { 9999, 1, -1, 204, 3006, 5007 })
        EXPECT_FALSE(MsgWithCodeBase::StringWithCode(code)) << code;
}

TEST(MsgWithCodeBase, SessionExpiryStartsOneSilentLoginAtATime)
{
    EXPECT_EQ(MsgWithCodeBase::StringWithCode(405), L("Session expiration")); // no hook yet: nothing happens

    int started = 0;
    std::function<void()> finish;
    // The hook keeps done instead of calling it, so the silent login counts as running until the
    // test calls finish().
    MsgWithCodeBase::setSessionExpiredHook([&](std::function<void()> done) {
        ++started;
        finish = std::move(done);
    });
    EXPECT_EQ(MsgWithCodeBase::StringWithCode(405), L("Session expiration"));
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(MsgWithCodeBase::silentLoginRunning());
    // While a login runs, further codes still get looked up but do not call the hook again.
    MsgWithCodeBase::StringWithCode(405);
    MsgWithCodeBase::StringWithCode(2000);
    EXPECT_EQ(started, 1);

    // Calling done ends the running state, and the next 405 may start a login again.
    finish();
    EXPECT_FALSE(MsgWithCodeBase::silentLoginRunning());
    MsgWithCodeBase::StringWithCode(405);
    EXPECT_EQ(started, 2);
    // No login left running, and no hook on this case's locals, for the cases after it.
    finish();
    MsgWithCodeBase::setSessionExpiredHook({});
}
