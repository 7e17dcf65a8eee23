#pragma once
// The table of server result codes and their user texts. Looking up 405 (session expired) also
// starts the silent login that the application registers.

#include <QString>

#include <functional>
#include <optional>

class MsgWithCodeBase
{
public:
    // The owner calls done when its login has ended, whatever the outcome (its own requests
    // refused with 405 included); nothing else ends it.
    using SessionExpiredHook = std::function<void(std::function<void()> done)>;

    // The looked-up text of a result code; absent for a code outside the table.
    static std::optional<QString> StringWithCode(int code);
    // Nothing happens on 405 until a hook is registered; a second 405 while the hook's login runs
    // starts nothing.
    static void setSessionExpiredHook(SessionExpiredHook hook);
    static bool silentLoginRunning();

private:
    static void startSilentLogin();
};
