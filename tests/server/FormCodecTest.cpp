// Form decoding of the tracking server: what a standard application/x-www-form-urlencoded
// decoder makes of the client's bytes.

#include "server/FormCodec.h"

#include <gtest/gtest.h>

// Runs each form body through the decoder and compares the whole map, so a missing or extra key
// fails like a wrong value. The rows fix the edge rules: a pair splits at its first equals sign
// (eq=a=b gives a=b), empty pairs vanish, a key without a value maps to empty text, and the later
// duplicate wins.
TEST(FormCodec, DecodesPairsAsAStandardFormDecoder)
{
    using Pairs = QMap<QString, QString>;
    // A plus sign has to become a space before %2B is decoded, or the decoded plus would turn into
    // a space too.
    const std::pair<QByteArray, Pairs> cases[] = {
        { "a=1&b=2", { { "a", "1" }, { "b", "2" } } },
        { "name=Ann+Lee", { { "name", "Ann Lee" } } },
        { "plus=%2B&space=%20", { { "plus", "+" }, { "space", " " } } },
        { "plate=%E7%B2%A4B12345", { { "plate", QString::fromUtf8("粤B12345") } } },
        { "code=RELAY%2C%25S%23", { { "code", "RELAY,%S#" } } },
        { "geom=(22.5,114.1)&eq=a=b", { { "geom", "(22.5,114.1)" }, { "eq", "a=b" } } },
        { "empty=&flag", { { "empty", "" }, { "flag", "" } } },
        { "&&a=1&", { { "a", "1" } } },
        { "k=1&k=2", { { "k", "2" } } },
        { "a%5Bb%5D=c+d", { { "a[b]", "c d" } } },
        { "", {} },
    };
    for (const auto& [form, expected] : cases)
        EXPECT_EQ(FormCodec::decode(form), expected) << form.constData();
}
