#pragma once
// What the command screens add to the shared indicator: taking it down at once.

namespace CommandIndicator {

// Takes a busy indicator down at once, for a request whose answer will never come.
void hide();

} // namespace CommandIndicator
