// libFuzzer target: one input is one server reply, decoded as the reply type its first byte picks.

#include "ReplyChecks.h"
#include "fuzz/ReplyTypes.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // Raw data, not a copy: reading past the reply's end is then an error that the sanitizer sees.
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    withReplyType(data[0], [&]<typename Package>() { ReplyChecks::check<Package>(body); });
    return 0;
}
