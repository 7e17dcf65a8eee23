/*
 * Turns a server result code into localized text and, for 405, sets off at most one background
 * login at a time. The lookup reads a constant table first; a 405 then hands the registered hook a
 * callback that ends the login. A process-wide flag stays up from the start of a login until its
 * callback runs, and a generation number ties each callback to the login it was made for. The hook
 * has to be registered before the first 405 that should have an effect.
 */
#include "net/MsgWithCodeBase.h"

#include "platform/Localizer.h"
#include "platform/ProcessWide.h"

#include <QHash>

namespace {

// The table holds the untranslated texts. Translation happens at each lookup, so the table itself
// depends on no language and can be built once.
const QHash<int, const char*>& codeTexts()
{
    static const QHash<int, const char*> table = {
        { 0, "Success" },
        { 200, "Phone number already registered" },
        { 203, "Phone is not registered" },
        { 205, "Verification code sent" },
        { 206, "Fail to send verification code" },
        { 207, "Invalid phone number" },
        { 208, "Invalid verification code" },
        { 213, "Wrong verification code" },
        { 225, "Time out" },
        { 228, "Network connection error and equipment" },
        { 238, "Device cut off" },
        { 405, "Session expiration" },
        { 2000, "Device doesn't exist" },
        { 2001, "Device bound" },
        { 2002, "IMEI verification failed" },
        { 2003, "Add device failed" },
        { 2004, "Add device failed" },
        { 2005, "No binding record" },
        { 2006, "Fail to acquire vehicle list" },
        { 2007, "Fail to edit vehicle details" },
        { 2008, "Fail to delete vehicle information" },
        { 2009, "Fail to acquire detail vehicle information" },
        { 2010, "Fail to acquire vehicle brand" },
        { 3001, "Alert setting failed" },
        { 3002, "Empty parameters" },
        { 3003, "Fail to aquire alert type" },
        { 3004, "Fail to aquire alert status" },
        { 3005, "Fail to aquire alert list" },
        { 3007, "Fail to aquire alerts" },
        { 3008, "Fail to aquire message list" },
        { 3009, "Fail to aquire unread message numbers" },
        { 3010, "No geo-fence warning setup" },
        { 4000, "No information about the IMEI" },
        { 4001, "IMEI acquire error" },
        { 4002, "Command sending error" },
        { 4003, "Fail to aquire location" },
        { 4004, "Fail to get OBD data of the IMEI" },
        { 4005, "IMEI cannot be empty" },
        { 4006, "Incorrect parameters" },
        { 4007, "Server connection error" },
        { 4008, "Fail to send vehicle brand setting instruction" },
        { 4009, "No executable instruction found" },
        { 4010, "Search command error" },
        { 4011, "Unable to get the latest status, check whether the device is online" },
        { 5001, "Save geo-fence error" },
        { 5002, "Save geo-fence error" },
        { 5003, "Aquire geo-fence data error" },
        { 5004, "Geo-fence query error" },
        { 5005, "Non-existent geo-fence" },
        { 5006, "Empty geo-fence parameters" },
        { 5009, "Geo-fence alert setting failed" },
        { 5010, "Fail to enable/diasble geo-fence alert" },
        { 7000, "Trips query error" },
        { 7001, "Track history query error" },
        { 8001, "Fail to aquire user configuration" },
        { 8002, "Fail to set overall configuration" },
        { 10002, "Sent Wrong" },
        { 12001, "Operation fails" },
        { 12002, "Invalid parameters" },
        { 21001, "Non-existent account" },
        { 21002, "Incorrect password" },
        { 21003, "Incorrect username or password" },
        { -1000, "Not modify the license plate number and the device name" },
    };
    return table;
}

// Returned by reference, so registering, testing and calling the hook all work on the same object.
MsgWithCodeBase::SessionExpiredHook& sessionExpiredHook()
{
    static ProcessWide<MsgWithCodeBase::SessionExpiredHook> hook;
    return *hook;
}

bool& silentLoginUnderway()
{
    static ProcessWide<bool> running([] { return new bool(false); });
    return *running;
}

// A done called twice, or that of an earlier login, ends nothing.
quint64 s_silentLoginGeneration = 0;

} // namespace

std::optional<QString> MsgWithCodeBase::StringWithCode(int code)
{
    const auto it = codeTexts().constFind(code);
    if (it == codeTexts().constEnd())
        return std::nullopt;
    // This test sits behind the table lookup, so the 405 row must stay: without it the function
    // would return earlier and no login would start. The caller still gets the "Session
    // expiration" text.
    if (code == 405)
        startSilentLogin();
    return L(QString::fromLatin1(it.value()));
}

void MsgWithCodeBase::setSessionExpiredHook(SessionExpiredHook hook)
{
    // Replacing the hook leaves the running flag alone: a login begun by the former hook still
    // blocks a new one until its own done is called.
    sessionExpiredHook() = std::move(hook);
}

bool MsgWithCodeBase::silentLoginRunning()
{
    return silentLoginUnderway();
}

// The hook's login runs on by itself; the lookup returns at once.
void MsgWithCodeBase::startSilentLogin()
{
    if (!sessionExpiredHook() || silentLoginUnderway())
        return;
    // The flag goes up before the hook is called, because the hook may call done at once or look
    // up 405 itself. Raised afterwards, it would stay up for good after an immediate done, and a
    // nested 405 would start a second login.
    silentLoginUnderway() = true;
    const quint64 generation = ++s_silentLoginGeneration;
    sessionExpiredHook()([generation] {
        // Login 1 captures 1 and its done lowers the flag. If login 2 has since raised the number
        // to 2, a repeated done from login 1 compares 1 with 2 and leaves the flag up.
        if (generation == s_silentLoginGeneration)
            silentLoginUnderway() = false;
    });
}
