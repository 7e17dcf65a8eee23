/*
 * Turns the page parameters into a row range that stays within the list.
 */
#include "Paging.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int largestPage = 100;

}

std::optional<Paging::Range> Paging::range(qsizetype rowCount, const ApiCall& call)
{
    bool numberOk = false;
    bool sizeOk = false;
    const int pageNo = call.value(u"pageNo"_s).toInt(&numberOk);
    const int pageSize = call.value(u"pageSize"_s).toInt(&sizeOk);
    if (!numberOk || !sizeOk || pageNo < 1 || pageSize < 1 || pageSize > largestPage)
        return std::nullopt;
    // Widened before multiplying, lest a large page number overflow int. Of 25 rows, page 3 of 10
    // starts at 20 with 5; page 4 is empty.
    const qsizetype first = std::min(qsizetype(pageNo - 1) * pageSize, rowCount);
    return Range { first, std::min<qsizetype>(pageSize, rowCount - first) };
}
