#include "net/WQTimezoon.h"

#include <array>

namespace {

// Two parallel lists as the server numbers its zones; the index sent is the base value plus one.
const std::array<const char*, 34> abbreviations = { "GMT-12", "GMT-11", "GMT-10", "GMT-9", "GMT-8", "GMT-7", "GMT-6",
    "GMT-5", "GMT-4:30", "GMT-4", "GMT-3:30", "GMT-3", "GMT-2", "GMT-1", "GMT", "GMT+1", "GMT+2", "GMT+3", "GMT+3:30",
    "GMT+4", "GMT+4:30", "GMT+5", "GMT+5:30", "GMT+5:45", "GMT+6", "GMT+6:30", "GMT+7", "GMT+8", "GMT+9", "GMT+9:30",
    "GMT+10", "GMT+11", "GMT+12", "GMT+13" };

const std::array<int, 34> baseValues = { 0, 1, 2, 3, 4, 6, 9, 13, 16, 19, 22, 23, 29, 31, 33, 37, 43, 53, 57, 58, 64,
    65, 68, 69, 70, 73, 74, 76, 82, 85, 87, 92, 94, 100 };

} // namespace

QString WQTimezoon::getTimeindex(const QString& abbreviation)
{
    std::size_t position = 0; // an unknown zone takes the first row
    for (std::size_t i = 0; i < abbreviations.size(); ++i) {
        if (abbreviation == QLatin1String(abbreviations[i])) {
            position = i;
            break;
        }
    }
    return QString::number(baseValues[position] + 1);
}
