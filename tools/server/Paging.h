#pragma once
// Pages of a list as the paged operations ask for them ("pageNo" from 1, "pageSize").

#include "ApiCall.h"

#include <optional>

namespace Paging {
struct Range
{
    qsizetype first = 0;
    qsizetype count = 0;
};

// The rows of the requested page within rowCount rows; nothing when the page parameters are not
// positive numbers.
std::optional<Range> range(qsizetype rowCount, const ApiCall& call);
}
