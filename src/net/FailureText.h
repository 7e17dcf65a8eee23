#pragma once
// What a failure box says. A server code outside the result-code table comes without a text; the
// box then names the code rather than show an empty error.

#include "net/ApiFailure.h"

#include <QString>

namespace FailureText {

// The failure's own text, or a generic failure text with its code when it has none.
QString shown(const ApiFailure& failure);

} // namespace FailureText
