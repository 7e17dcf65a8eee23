#pragma once
// How the command history shows a record: the state text and icon by its status, and its time.

#include <QString>

#include <optional>

namespace CommandHistoryRules {

struct State
{
    QString title; // localisation key
    QString icon; // image name
};
// "0" sent, "1" sending, "2" failed; any other status has no state to show.
std::optional<State> state(const std::optional<QString>& msg);

// The stored time "yyyy-MM-dd hh:mm:ss" read and written again with that pattern in one time
// zone, so a stored time comes back unchanged; a text that does not match gives the empty text.
QString getDateWithMs(const std::optional<QString>& time);

} // namespace CommandHistoryRules
