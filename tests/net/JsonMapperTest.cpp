// The reply mapping rules, case by case, on the reply types that show each rule.

#include "net/JsonMapper.h"
#include "net/BasePackage.h"
#include "net/TextLimits.h"

#include "fuzz/ReplyTypes.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

template <typename Package> std::optional<Package> map(const char* json)
{
    return JsonMapper::map<Package>(QByteArray(json));
}

// A car record that maps by itself, for placing between list elements that are under test.
const char* const carJson = R"({"imei":"860000000000001","plateNum":"A1"})";

// A byte-order mark as raw bytes; a literal of its own, so that no hex escape runs into what follows.
#define BOM "\xEF\xBB\xBF"

} // namespace

// What "without data" looks like depends on the type of the member: an optional record or text is
// absent, a list is empty. In both forms the reply itself maps, so a caller has to look at data as
// well as at the reply.
TEST(JsonMapper, DataAbsentOrNullMapsWithoutData)
{
    for (const char* json : { R"({"code":0})", R"({"code":0,"data":null})", R"({"code":0,"msg":"ok"})" }) {
        SCOPED_TRACE(json);
        ASSERT_TRUE(map<LoginPackage>(json));
        EXPECT_FALSE(map<LoginPackage>(json)->data);
        EXPECT_FALSE(map<CarStatePackage>(json)->data);
        EXPECT_FALSE(map<StringPackage>(json)->data);
        EXPECT_TRUE(map<CarPackage>(json)->data.isEmpty());
        EXPECT_FALSE(map<SegmentByTimeDataPackage>(json)->data);
        EXPECT_TRUE(map<TrackByTimePackage>(json)->data.isEmpty());
        EXPECT_EQ(map<BasePackage>(json)->code, 0);
    }
}

TEST(JsonMapper, ResultCodeMustBeAWholeNumber)
{
    struct Case
    {
        const char* json;
        // No value means that the whole reply must be refused, not that it maps with a default
        // code.
        std::optional<int> code;
    };
    // The numbers are chosen so that a shortcut would show. 4294967296 is 2^32 and would wrap to 0
    // in 32 bits, 1e-400 becomes 0 as a double, and 404.99999999999999999 becomes 405. An exponent
    // is fine as long as the exact value is whole: 40500e-2 and 0.405e3 are both 405. The result
    // must also fit an int, so -2147483648 maps and 2147483648 does not.
    const Case cases[] = {
        { R"({"code":0})", 0 },
        { R"({"code":"0"})", 0 },
        { R"({"code":" 405 "})", 405 },
        { R"({"code":-1000})", -1000 },
        { R"({"code":2.0})", 2 },
        { R"({})", std::nullopt },
        { R"({"code":null})", std::nullopt },
        { R"({"code":"error"})", std::nullopt },
        { R"({"code":""})", std::nullopt },
        { R"({"code":"12abc"})", std::nullopt },
        { R"({"code":0.5})", std::nullopt },
        { R"({"code":true})", std::nullopt },
        { R"({"code":{}})", std::nullopt },
        { R"({"code":[0]})", std::nullopt },
        { R"({"code":4294967296})", std::nullopt },
        // Read strictly: only blanks, a sign and digits; keys compared as the bytes received.
        { R"({"code":"0\u0000x"})", std::nullopt },
        { R"({"code":"7\u0000"})", std::nullopt },
        { R"({"code":")" BOM R"(0"})", std::nullopt },
        { R"({"code":"\uFEFF0"})", std::nullopt },
        { R"({"code":"\u00A07"})", std::nullopt },
        { R"({"code":405,")" BOM R"(code":0})", 405 },
        { R"({"code":405,"\uFEFFcode":0})", 405 },
        { R"({")" BOM R"(code":0})", std::nullopt },
        { R"({"code":"+7"})", 7 },
        { R"({"code":"-000000000000000000000000000000583663551"})", -583663551 },
        { R"({"code":1E+2})", 100 },
        // A number is read as written, never from a double that rounded it.
        { R"({"code":1e-400})", std::nullopt },
        { R"({"code":-1e-400})", std::nullopt },
        { R"({"code":2e-324})", std::nullopt },
        { R"({"code":1.0000000000000000001})", std::nullopt },
        { R"({"code":404.99999999999999999})", std::nullopt },
        { R"({"code":0.0e-5})", 0 },
        { R"({"code":-0.0})", 0 },
        { R"({"code":40500e-2})", 405 },
        { R"({"code":0.405e3})", 405 },
        { R"({"code":1e9})", 1000000000 },
        { R"({"code":1e10})", std::nullopt },
        { R"({"code":123456789012345678901234})", std::nullopt },
        { R"({"c\u006fde":1e-400})", std::nullopt },
        { R"({"code":1e-400,"code":7.0})", 7 },
        // The written code is the root's last member whose name, its escapes read, is "code".
        { R"({"code":7.0,"c\u006fde":1e-400})", std::nullopt },
        { R"({"c\u006fde":1e-400,"code":7.0})", 7 },
        { R"({"code":3.0,"code\u0000":1e-400,"co\"de":1e-400,"\ud83d\ude00":1e-400})", 3 },
        { R"({"code":5.0,"data":{"code":1e-400},"note":["code",{"code":1e-400}],"x":[[{"code":1e-400}]]})", 5 },
        { R"({"msg":"}{\"[","code":6E0,"data":"code"})", 6 },
        { R"({"data":{"code":1e-400,"x":["]}"]},"code":4.0})", 4 },
        { " {\n \"code\" :\t9.0 ,\r\"x\" : 1 } ", 9 },
        { R"({"code":2.0,"t":98765432109876543210})", 2 },
        { R"({"t":98765432109876543210,"code":1e-400})", std::nullopt },
        { R"({"code":-2147483648})", -2147483648LL },
        { R"({"code":2147483648})", std::nullopt },
        { R"({"code":9223372036854775808})", std::nullopt },
        // A repeated key counts once, with its last value.
        { R"({"code":0,"code":405})", 405 },
        { R"({"code":"x","code":0})", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto reply = map<BasePackage>(c.json);
        // Whether the reply maps is compared first, since the code can be read only from a reply
        // that is there.
        ASSERT_EQ(reply.has_value(), c.code.has_value());
        if (reply) {
            EXPECT_EQ(reply->code, *c.code);
        }
    }
}

// A code that underflows must not turn into 0, the code for success. The check belongs to the
// reply as a whole, so it has to hold whatever type its data has. 2e-324 is less than half of the
// smallest positive double, about 4.94e-324, so it too would round to 0.
TEST(JsonMapper, AnUnderflowingCodeFailsEveryReplyType)
{
    for (const char* json : { R"({"code":1e-400})", R"({"code":-1e-400})", R"({"code":2e-324})" }) {
        for (std::uint8_t type = 0; type < replyTypeCount; ++type) {
            SCOPED_TRACE(testing::Message() << json << " as reply type " << int(type));
            // withReplyType turns the index known at run time into a template argument, so one
            // loop covers the reply types up to replyTypeCount.
            withReplyType(type, [&]<typename Package>() { EXPECT_FALSE(map<Package>(json)); });
        }
    }
}

// A number too long for 64 bits no longer fails the reply: a text member keeps its digits and a
// number member takes the nearest value it holds.
TEST(JsonMapper, LongIntegersAreReadAsTheirText)
{
    // The chip number is a bare JSON number of 20 digits, more than 64 bits hold. The status is
    // already a string, with escaped quotes around its digits, and must come through unchanged:
    // quoting the digits inside it would break the JSON.
    const auto cars = map<CarPackage>(
        R"({"code":0,"data":[{"chipId":89860012345678901234,"imei":"1","status":"\"-1234567890123456789012\""}]})");
    ASSERT_TRUE(cars);
    ASSERT_EQ(cars->data.size(), 1);
    EXPECT_EQ(cars->data[0].chipId, "89860012345678901234");
    EXPECT_EQ(cars->data[0].status, "\"-1234567890123456789012\"");

    const auto detail = map<CarDetailPackage>(R"({"code":0,"data":{"id":123456789012345678901234567890}})");
    ASSERT_TRUE(detail && detail->data);
    EXPECT_EQ(detail->data->id, "123456789012345678901234567890");

    // Reading long numbers as text must not let malformed ones through. A leading zero, a value
    // past the range of a double, a lone minus sign and a letter after the digits still refuse the
    // reply, even though the data is a text.
    for (const char* json : { R"({"code":0,"data":012345678901234567890})", R"({"code":0,"data":1e400})",
             R"({"code":0,"data":-})", R"({"code":0,"data":12345678901234567890123x})" }) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(map<StringPackage>(json));
    }
}

// A long number is quoted only where a value belongs: one written as a member name keeps the reply
// invalid JSON, whatever other long numbers made the parser read it twice.
TEST(JsonMapper, ALongNumberAsAMemberNameFailsEveryReplyType)
{
    // Each reply has a long number as a member name and another as a value. Were the name quoted
    // along with the value, {"code":0,55555555555555555555:1} would turn into valid JSON and map.
    // The cases vary the order, the sign, the blanks and the depth, and put the name first, in the
    // middle and last.
    for (const char* json : {
             R"({"code":0,"t":66666666666666666666,55555555555555555555:1})",
             R"({"code":0,55555555555555555555:1,"t":66666666666666666666})",
             R"({"code":0,55555555555555555555:66666666666666666666})",
             R"({"code":0,-55555555555555555555:1,"t":66666666666666666666})",
             R"({ "code" : 0 , "t" : 66666666666666666666 , 55555555555555555555 : 1 })",
             R"({"code":0,"data":{"t":66666666666666666666,55555555555555555555:{}}})",
             R"({"code":0,"data":[{"imei":"1","t":66666666666666666666,55555555555555555555:1}]})",
             R"({"code":0,"data":[66666666666666666666,{55555555555555555555:1}]})",
             R"({"code":0,"data":{"segment":[{"imei":66666666666666666666,55555555555555555555:2}]}})",
             R"({55555555555555555555:0,"code":0,"t":66666666666666666666})",
         }) {
        // Invalid JSON is refused before the type of the data matters, so the result is the same
        // for each reply type.
        for (std::uint8_t type = 0; type < replyTypeCount; ++type) {
            SCOPED_TRACE(testing::Message() << json << " as reply type " << int(type));
            withReplyType(type, [&]<typename Package>() { EXPECT_FALSE(map<Package>(json)); });
        }
    }
}

// Where a long number stands decides whether the reply maps: a value anywhere in the structure
// becomes its text; digits inside a string stay as they are; beside a real syntax error the reply
// stays refused.
TEST(JsonMapper, LongNumbersAreQuotedOnlyWhereAValueBelongs)
{
    struct Case
    {
        const char* json;
        std::optional<QString> text; // the data's text, or the first car's chip number; none: refused
    };
    // The first group maps, and its bounds are exact: 18446744073709551616 is 2^64, one more than
    // an unsigned 64-bit number holds, and -9223372036854775809 is one below the signed minimum.
    // In the third case the digits stand between escaped quotes inside a string and look like a
    // member name there, so a scan that lost track of the string would change or refuse them.
    const Case strings[] = {
        { R"({"code":0,"data":66666666666666666666})", u"66666666666666666666"_s },
        { R"({"code":0,"data":"55555555555555555555"})", u"55555555555555555555"_s },
        { R"({"code":0,"t":66666666666666666666,"data":"x\",55555555555555555555:\""})",
            uR"(x",55555555555555555555:")"_s },
        { R"({"code":0,"t":66666666666666666666,"data":"{55555555555555555555:1}"})", u"{55555555555555555555:1}"_s },
        { R"({"code":0,"t":[66666666666666666666,[-77777777777777777777]],"data":-88888888888888888888})",
            u"-88888888888888888888"_s },
        { R"({"code":0,"t":{"u":{"v":[{"w":66666666666666666666}]}},"data":"ok"})", u"ok"_s },
        { R"({"code":0,"data":18446744073709551616})", u"18446744073709551616"_s },
        { R"({"code":0,"data":-9223372036854775809})", u"-9223372036854775809"_s },
        // Beside a real syntax error.
        { R"({"code":0,"t":66666666666666666666,})", std::nullopt },
        { R"({"code":0,"t":66666666666666666666 "data":"x"})", std::nullopt },
        { R"({"code":0 "t":66666666666666666666})", std::nullopt },
        { R"({"code":0,"t":66666666666666666666])", std::nullopt },
        { R"({"code":0,"t":[66666666666666666666})", std::nullopt },
        { R"({"code":0,"t":66666666666666666666}})", std::nullopt },
        { R"({"code":0,"t":66666666666666666666)", std::nullopt },
        { R"({"code":0,"t":66666666666666666666:1})", std::nullopt },
        { R"({"code":0,"t":66666666666666666666x})", std::nullopt },
        { R"({"code":0,"t":tru66666666666666666666})", std::nullopt },
        { R"({"code":0,"t":66666666666666666666,"u"})", std::nullopt },
        { R"({"code":0,"t":66666666666666666666,"u":})", std::nullopt },
        { R"({"code":0,"t":,66666666666666666666})", std::nullopt },
        { R"({"code":0,"t":66666666666666666666,"data":"x)", std::nullopt },
        { R"({"code":0,"t":66666666666666666666} {})", std::nullopt },
        { R"({"code":0,"t":66666666666666666666,"data":"\x"})", std::nullopt },
        { R"({"code":0,"t":66666666666666666666,"data":nul})", std::nullopt },
        { R"({"code":0,"t":66666666666666666666,"data":01})", std::nullopt },
        { R"({"code":0,"t":66666666666666666666.})", std::nullopt },
        { R"({"code":0,"t":66666666666666666666e})", std::nullopt },
        { R"({"code":0,"t":066666666666666666666})", std::nullopt },
        { R"({"code":0,"t":--66666666666666666666})", std::nullopt },
        // At the top level, a long number is no object.
        { R"(66666666666666666666)", std::nullopt },
        { R"([66666666666666666666,{"code":0}])", std::nullopt },
    };
    for (const Case& c : strings) {
        SCOPED_TRACE(c.json);
        const auto reply = map<StringPackage>(c.json);
        ASSERT_EQ(reply.has_value(), c.text.has_value());
        if (reply) {
            // Both sides are optional texts, so a reply that maps but has no data fails here as
            // well.
            EXPECT_EQ(reply->data, c.text);
        }
    }

    // In the first case the bare numbers in the list are skipped like other non-objects, which
    // leaves one car. In the second the quoted number sits in an array where a text is expected,
    // so the car and with it the reply fail. The third has an unclosed bracket.
    const Case cars[] = {
        { R"({"code":0,"data":[66666666666666666666,{"chipId":77777777777777777777,"imei":"1"},-1]})",
            u"77777777777777777777"_s },
        { R"({"code":0,"data":[[66666666666666666666],{"chipId":[77777777777777777777],"imei":"1"}]})", std::nullopt },
        { R"({"code":0,"data":[{"chipId":77777777777777777777,"imei":[66666666666666666666}]})", std::nullopt },
    };
    for (const Case& c : cars) {
        SCOPED_TRACE(c.json);
        const auto reply = map<CarPackage>(c.json);
        ASSERT_EQ(reply.has_value(), c.text.has_value());
        if (reply) {
            ASSERT_EQ(reply->data.size(), 1);
            EXPECT_EQ(reply->data[0].chipId, *c.text);
        }
    }
}

// A refused reply has two possible causes, and tooLarge tells them apart: it is set when a bound
// was passed and stays false when the content does not fit the type.
TEST(JsonMapper, RepliesPastTheBoundsAreTooLargeNotMisfits)
{
    // Returns whether the reply mapped and whether it was too large. A reply that fits gives
    // (true, false), one past a bound (false, true), and a misfit (false, false).
    const auto mapBounded = [](const QByteArray& json, const ReplyBounds& bounds) {
        bool tooLarge = false;
        const bool mapped = JsonMapper::map<CarPackage>(json, bounds, &tooLarge).has_value();
        return std::pair(mapped, tooLarge);
    };
    // Builds a reply with count empty car objects. The eight braces in msg are there to be
    // miscounted by a scan that does not skip strings.
    const auto emptyCars = [](int count) {
        QByteArray json = R"({"code":0,"msg":"{{{{{{{{","data":[)";
        for (int i = 0; i < count; ++i)
            json += i == 0 ? "{}" : ",{}";
        return json + "]}";
    };
    // Every object counts, the reply's own included; braces inside texts do not.
    EXPECT_EQ(mapBounded(emptyCars(2), { .records = 3 }), std::pair(true, false));
    // Three cars and the reply itself make four objects, one more than the bound.
    EXPECT_EQ(mapBounded(emptyCars(3), { .records = 3 }), std::pair(false, true));
    // Two objects are within the bound, but an array stands where the IMEI text belongs, so this
    // is a misfit and not a size failure.
    EXPECT_EQ(mapBounded(R"({"code":0,"data":[{"imei":[]}]})", { .records = 3 }), std::pair(false, false));

    // The memory bound holds what the parser takes, told from the bytes before parsing, and then
    // what the mapping makes: pairs of replies that cost the parser alike, one of them mapping to
    // records or a text, the other to nothing.
    const auto repeated = [](const char* head, const QByteArray& item, int count) {
        QByteArray json = head;
        for (int i = 0; i < count; ++i)
            json += (i == 0 ? "" : ",") + item;
        return json + "]}";
    };
    const QByteArray text(200, 'x');
    const struct
    {
        QByteArray json;
        qint64 memoryBytes;
        std::pair<bool, bool> mappedAndTooLarge;
    } table[] = {
        { repeated(R"({"code":0,"data":[)", "[]", 2000), 256 * 1024, { true, false } },
        { repeated(R"({"code":0,"data":[)", "{}", 2000), 256 * 1024, { false, true } },
        { repeated(R"({"code":0,"data":[)", R"({"imeh":")" + text + R"("})", 1000), 1024 * 1024, { true, false } },
        { repeated(R"({"code":0,"data":[)", R"({"imei":")" + text + R"("})", 1000), 1024 * 1024, { false, true } },
        // Every value costs the parser, whatever it maps to; a text only by its length, brackets
        // and all, up to its closing quote.
        { repeated(R"({"code":0,"data":[)", "0", 50000), 1024 * 1024, { false, true } },
        { repeated(R"({"code":0,"data":[)", "[]", 40000), 1024 * 1024, { false, true } },
        { repeated(R"({"code":0,"data":[)", R"("")", 50000), 1024 * 1024, { false, true } },
        { R"({"code":0,"msh":")" + QByteArray(100000, '[') + R"("})", 1024 * 1024, { true, false } },
        { repeated(R"({"code":0,"msh":"\\","data":[)", "0", 50000), 1024 * 1024, { false, true } },
        { repeated(R"({"code":0,"msh":"\"","data":[)", "0", 50000), 1024 * 1024, { false, true } },
    };
    for (const auto& row : table) {
        // The replies run to many thousands of bytes, so the trace shows just their start.
        SCOPED_TRACE(row.json.left(40).toStdString());
        EXPECT_EQ(mapBounded(row.json, { .memoryBytes = row.memoryBytes }), row.mappedAndTooLarge);
    }
}

// The default bounds leave room for the largest real replies: a trip of 100,000 points.
TEST(JsonMapper, TheDefaultBoundsHoldALongTrip)
{
    // Each point takes a little over 100 bytes, so the reply comes to more than 10 MB with 100,001
    // objects, counting its own.
    QByteArray json = R"({"code":0,"msg":"ok","data":[)";
    for (int i = 0; i < 100000; ++i)
        json += QByteArray(i ? "," : "")
            + R"({"direction":90,"gpsSpeed":"42.5","gpsTime":"2024-01-15 09:00:00","lat":"22.543210","lng":"113.954321"})";
    json += "]}";
    // Starts as true so that the check below shows that map() itself sets it to false.
    bool tooLarge = true;
    const auto trip = JsonMapper::map<TrackByTimePackage>(json, {}, &tooLarge);
    EXPECT_FALSE(tooLarge);
    ASSERT_TRUE(trip);
    EXPECT_EQ(trip->data.size(), 100000);
}

// A usable code inside another structure does not help: [{"code":0}] is refused because the root
// is an array. The last case has its code but lacks the closing brace, so a reply that was cut off
// in transfer is refused too.
TEST(JsonMapper, TopLevelMustBeAJsonObject)
{
    for (const char* json : { "", "not json", "[]", R"([{"code":0}])", "0", R"("code")", R"({"code":0)" }) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(map<BasePackage>(json));
    }
}

TEST(JsonMapper, OnlyStrictJsonInValidUtf8Maps)
{
    // The first three hold bytes that are not UTF-8: a two-byte character without its second byte,
    // an overlong form and an encoded surrogate. The next has half a surrogate pair as an escape,
    // then come a raw tab inside a string, a second root object, an unknown escape, a number past
    // the range of a double and a leading zero. All but the two bad numbers stand where the mapped
    // type needs nothing, which shows that the whole input is checked.
    for (const char* json :
        { "{\"code\":0,\"msg\":\"\xC3\x28\"}", "{\"code\":0,\"msg\":\"\xC0\xAF\"}",
            "{\"code\":0,\"msg\":\"\xED\xA0\x80\"}", R"({"code":0,"msg":"\ud800"})", "{\"code\":0,\"msg\":\"a\tb\"}",
            R"({"code":0} {})", R"({"code":0,"msg":"\x"})", R"({"code":0,"data":1e400})", R"({"code":0,"data":01})" }) {
        // Traced as hex because some of these bytes cannot be printed as text.
        SCOPED_TRACE(QByteArray(json).toHex(' ').constData());
        EXPECT_FALSE(map<StringPackage>(json));
    }
    // A byte-order mark may start the reply.
    const auto marked = map<BasePackage>(BOM R"({"code":3})");
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->code, 3);
}

TEST(JsonMapper, ScalarsBecomeText)
{
    struct Case
    {
        const char* data;
        const char* text;
    };
    // How a JSON scalar turns into text: a string stays as it is, true and false become "1" and
    // "0", and a whole number keeps its digits, also beyond 64 bits. Other numbers are written
    // from their value, not their spelling, so 1e17 is spelled out in full, 1e-7 becomes "1e-07"
    // and -0.0 loses its sign.
    const Case cases[] = {
        { R"("3")", "3" },
        { "3", "3" },
        { "-12", "-12" },
        { "true", "1" },
        { "false", "0" },
        { "860000000000001", "860000000000001" },
        { "9223372036854775807", "9223372036854775807" },
        // Chip and card numbers of 20 digits are kept as written.
        { "12345678901234567890", "12345678901234567890" },
        { "89860012345678901234", "89860012345678901234" },
        { "-98765432109876543210", "-98765432109876543210" },
        { "2.5", "2.5" },
        { R"("")", "" },
        { "1e17", "100000000000000000" },
        { "-0.0", "0" },
        { "1e-7", "1e-07" },
        { "9223372036854775808", "9223372036854775808" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        // The value is put in unquoted, so a case that means a JSON string brings its own quotes.
        const QByteArray json = QByteArray(R"({"code":0,"data":)") + c.data + "}";
        const auto reply = JsonMapper::map<StringPackage>(json);
        ASSERT_TRUE(reply);
        ASSERT_TRUE(reply->data);
        EXPECT_EQ(*reply->data, QString::fromUtf8(c.text));
    }
    const auto fraction = map<StringPackage>(R"({"code":0,"data":0.1})");
    // Compared as a number, so the test fixes the value that comes back but not the number of
    // digits written.
    EXPECT_EQ(fraction->data->toDouble(), 0.1);
}

// An object or array is not flattened into text. How far the failure reaches depends on where it
// happens: a failing reply text or list element refuses the reply, while a failure inside an
// optional record just leaves that record absent.
TEST(JsonMapper, ObjectOrArrayWhereTextIsExpectedFails)
{
    EXPECT_FALSE(map<StringPackage>(R"({"code":0,"data":{}})"));
    EXPECT_FALSE(map<StringPackage>(R"({"code":0,"data":["3"]})"));
    EXPECT_FALSE(map<CarPackage>(R"({"code":0,"data":[{"imei":["1"]}]})"));
    EXPECT_FALSE(
        map<SegmentByTimeDataPackage>(R"({"code":0,"data":{"time":{},"distance":1,"avgSpeed":1,"avgFuel":1}})")->data);
}

TEST(JsonMapper, NumbersComeFromJsonNumbersAndLeadingDigitsOfText)
{
    struct Case
    {
        const char* time;
        const char* distance;
        qint64 expectedTime;
        float expectedDistance;
    };
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so whole numbers must not pass
    // through one. A text gives the number it starts with, after blanks and a sign: "12.5km" is
    // 12.5, "  -42x" is -42 and " -1e2" is -100. With no digits at the start the result is 0, not
    // a failure. A fraction is cut for a whole-number member, so 7.9 gives 7, and true counts as
    // 1.
    const Case cases[] = {
        { "3000000000", "12.5", 3000000000LL, 12.5f },
        { "9007199254740993", "1", 9007199254740993LL, 1.0f },
        { R"("3000000000")", R"("12.5km")", 3000000000LL, 12.5f },
        { R"("  -42x")", R"(" -1e2")", -42, -100.0f },
        { R"("abc")", R"("")", 0, 0.0f },
        { "true", "false", 1, 0.0f },
        { "7.9", R"("+3.")", 7, 3.0f },
    };
    for (const Case& c : cases) {
        const QByteArray json = QByteArray(R"({"code":0,"data":{"time":)") + c.time + R"(,"distance":)" + c.distance
            + R"(,"avgSpeed":"60","avgFuel":8.25}})";
        SCOPED_TRACE(json.constData());
        const auto reply = JsonMapper::map<SegmentByTimeDataPackage>(json);
        ASSERT_TRUE(reply);
        ASSERT_TRUE(reply->data);
        EXPECT_EQ(reply->data->time, c.expectedTime);
        EXPECT_FLOAT_EQ(reply->data->distance, c.expectedDistance);
        // The speed is sent as text and the fuel as a number in each case, so both forms are read
        // within one record.
        EXPECT_FLOAT_EQ(reply->data->avgSpeed, 60.0f);
        EXPECT_FLOAT_EQ(reply->data->avgFuel, 8.25f);
    }
}

// The conversion goes both ways: the number 7 becomes the text "7" for id, and the text "1"
// becomes the number 1 for enabledFlag. The phone is optional, so leaving it out keeps the record.
TEST(JsonMapper, IntegerMemberTakesNumberOrText)
{
    const auto reply = map<LoginPackage>(R"({"code":0,"data":{"id":7,"account":"13800138000","enabledFlag":"1"}})");
    ASSERT_TRUE(reply && reply->data);
    EXPECT_EQ(reply->data->id, "7");
    EXPECT_EQ(reply->data->enabledFlag, 1);
    EXPECT_FALSE(reply->data->phone);
}

// null counts as missing for a required member, and a data value that is not an object counts as a
// failing record. A caller therefore sees a reply that mapped but has no data, which differs from
// a refused reply.
TEST(JsonMapper, RequiredMemberMissingOrNullFailsItsRecord)
{
    // A nested record that fails leaves the optional data absent; the reply itself succeeds.
    for (const char* json : { R"({"code":0,"data":{"id":"7","enabledFlag":1}})",
             R"({"code":0,"data":{"id":"7","account":null,"enabledFlag":1}})",
             R"({"code":0,"data":"not an object"})" }) {
        SCOPED_TRACE(json);
        const auto reply = map<LoginPackage>(json);
        ASSERT_TRUE(reply);
        EXPECT_FALSE(reply->data);
    }
    // A required nested record that fails fails its owner: no fence without a radius.
    const auto fence = map<FencePackage>(R"({"code":0,"data":{"geom":{"point":[{"lat":"1","lng":"2"}]}}})");
    ASSERT_TRUE(fence);
    EXPECT_FALSE(fence->data);
}

TEST(JsonMapper, NestedRequiredRecordMaps)
{
    // The first longitude is a number and the others are texts; both arrive as text, so 113.9
    // reads "113.9".
    const auto fence = map<FencePackage>(
        R"({"code":0,"data":{"geom":{"radius":500,"point":[{"lat":"22.5","lng":113.9},{"lat":"1","lng":"2"}]}}})");
    ASSERT_TRUE(fence && fence->data);
    EXPECT_EQ(fence->data->geom.radius, "500");
    ASSERT_EQ(fence->data->geom.point.size(), 2);
    EXPECT_EQ(fence->data->geom.point[0].lat, "22.5");
    EXPECT_EQ(fence->data->geom.point[0].lng, "113.9");
}

TEST(JsonMapper, ListsSkipNonObjectsAndFailOnAFailingElement)
{
    // Between two good cars stand null, a text, a number and an array. They are skipped without
    // failing the list, so two records remain and their order is kept.
    const auto cars = map<CarPackage>(
        (QByteArray(R"({"code":0,"data":[)") + carJson + R"(,null,"x",3,[],)" + carJson + "]}").constData());
    ASSERT_TRUE(cars);
    ASSERT_EQ(cars->data.size(), 2);
    EXPECT_EQ(cars->data[0].imei, "860000000000001");
    EXPECT_FALSE(cars->data[0].url);

    // The list itself must be an array: a single object is not taken as a list of one, and the
    // whole reply is refused. An empty array is a valid list.
    EXPECT_FALSE(map<CarPackage>(R"({"code":0,"data":{"imei":"1"}})"));
    EXPECT_FALSE(map<CarPackage>(R"({"code":0,"data":"cars"})"));
    EXPECT_TRUE(map<CarPackage>(R"({"code":0,"data":[]})"));

    // Two brands that differ in one required member, besides their id. Skipping applies to
    // elements that are not objects; an object that lacks a required member fails the whole list,
    // so the good brand before it is lost too.
    const char* brand = R"({"bFirst":"A","enabledFlag":"1","fid":"0","ico":"u","id":"1","name":"N",)"
                        R"("seriesOrder":"1","seriesState":"1","type":"1"})";
    const char* brandWithoutFlag = R"({"bFirst":"A","fid":"0","ico":"u","id":"2","name":"N",)"
                                   R"("seriesOrder":"1","seriesState":"1","type":"1"})";
    EXPECT_TRUE(map<CarBrandPackage>((QByteArray(R"({"code":0,"data":[)") + brand + "]}").constData()));
    EXPECT_FALSE(map<CarBrandPackage>(
        (QByteArray(R"({"code":0,"data":[)") + brand + "," + brandWithoutFlag + "]}").constData()));
}

// The segment lacks required texts, which fails the list, and the list fails the record that holds
// it. There it stops: data is optional, so it is left absent and the reply maps.
TEST(JsonMapper, FailingListInsideOptionalRecordLeavesTheRecordAbsent)
{
    const auto reply = map<SegmentByTimeDataPackage>(
        R"({"code":0,"data":{"time":1,"distance":1,"avgSpeed":1,"avgFuel":1,"segment":[{"imei":"1"}]}})");
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->data);
}

TEST(JsonMapper, CarDetailKeepsEmptyPresetsForMissingOrNull)
{
    // The presets belong to the type itself, so a default-made record has them before any mapping.
    // The IMEI has none and starts absent.
    EXPECT_EQ(CarDetailData {}.plateNum, QString(""));
    EXPECT_EQ(CarDetailData {}.deviceName, QString(""));
    EXPECT_FALSE(CarDetailData {}.imei);
    for (const char* json : { R"({"code":0,"data":{"imei":"1"}})",
             R"({"code":0,"data":{"imei":"1","plateNum":null,"deviceName":null}})" }) {
        SCOPED_TRACE(json);
        const auto reply = map<CarDetailPackage>(json);
        ASSERT_TRUE(reply && reply->data);
        // Checked for presence first: the preset is a text that is there and empty, and an absent
        // one would fail this line. An explicit null leaves the preset in place just as a missing
        // key does.
        ASSERT_TRUE(reply->data->plateNum);
        EXPECT_TRUE(reply->data->plateNum->isEmpty());
        ASSERT_TRUE(reply->data->deviceName);
        EXPECT_TRUE(reply->data->deviceName->isEmpty());
    }
    const auto named = map<CarDetailPackage>(R"({"code":0,"data":{"plateNum":"B2","deviceName":"car"}})");
    EXPECT_EQ(named->data->plateNum, "B2");
    EXPECT_EQ(named->data->deviceName, "car");
}

TEST(JsonMapper, UnknownKeysAreIgnoredAndMisspelledKeysAreTheFormat)
{
    // The key is "addres" with one s, as the server sends it; the well-spelled "address" beside it
    // is an unknown key and must not win. Correcting the name in the record type would lose the
    // address.
    const auto reply = map<CarLocationPackage>(
        R"({"code":0,"extra":[1],"data":{"addres":"Road 1","address":"other","lat":"22.5","more":{}}})");
    ASSERT_TRUE(reply && reply->data);
    EXPECT_EQ(reply->data->addres, "Road 1");
    EXPECT_EQ(reply->data->lat, "22.5");
    EXPECT_FALSE(reply->data->lng);
}

TEST(JsonMapper, CommandListNeedsEveryRequiredText)
{
    // An empty text satisfies a required member, as remarks and defualtCode show, while isUsePwd
    // may be missing. The second reply leaves out just defualtCode, and the whole list is refused
    // for it.
    const auto ok = map<CommanListDataPackage>(
        R"({"code":0,"data":[{"code":"SPKS#","codeName":"Find","id":"1","param":"0","remarks":"",)"
        R"("defualtCode":""}]})");
    ASSERT_TRUE(ok);
    ASSERT_EQ(ok->data.size(), 1);
    EXPECT_EQ(ok->data[0].code, "SPKS#");
    EXPECT_FALSE(ok->data[0].isUsePwd);
    EXPECT_FALSE(map<CommanListDataPackage>(
        R"({"code":0,"data":[{"code":"SPKS#","codeName":"Find","id":"1","param":"0","remarks":""}]})"));
}

TEST(JsonMapper, TextsKeepEveryByteReceived)
{
    struct Case
    {
        const char* data;
        QString text;
    };
    // A byte-order mark inside a string is part of the text, unlike one at the start of the reply.
    // The zero character is kept as well, so that expectation is built with an explicit length of
    // 3. The plate's literal is split after its bytes because B12345 consists of hex digits and
    // would be read into the last escape.
    const Case cases[] = {
        { R"(")" BOM R"(ss")", QStringLiteral("\uFEFFss") },
        { R"("\uFEFF\uFEFFx")", QStringLiteral("\uFEFF\uFEFFx") },
        { R"("a\u0000b")", QStringView(u"a\0b", 3).toString() },
        { "\"\xE7\xB2\xA4"
          "B12345\"",
            QStringLiteral("\u7CA4B12345") },
        { R"("\ud83d\ude97")", QStringLiteral("\U0001F697") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        const auto reply = JsonMapper::map<StringPackage>(QByteArray(R"({"code":0,"data":)") + c.data + "}");
        ASSERT_TRUE(reply && reply->data);
        EXPECT_EQ(*reply->data, c.text);
    }
}

// Inputs the reply fuzzer once failed on: a key led by a byte-order mark matched the key without it.
TEST(JsonMapper, KeysAreMatchedAsTheBytesReceived)
{
    // The marked key is a different, unknown key. The reply therefore has no data, and the list
    // stays empty although a good car stands in it.
    const QByteArray markedData = QByteArray(R"({"code":0,")" BOM R"(data":[)") + carJson + "]}";
    const auto cars = map<CarPackage>(markedData.constData());
    ASSERT_TRUE(cars);
    EXPECT_TRUE(cars->data.isEmpty());

    // Here the marked key hides a required member: avgFuel counts as missing, so the record is
    // left absent.
    const auto trips = map<SegmentByTimeDataPackage>(
        R"({"code":0,"data":{")" BOM R"(avgFuel":8.2,"avgSpeed":1,"distance":1,"time":1}})");
    ASSERT_TRUE(trips);
    EXPECT_FALSE(trips->data);

    // Escapes are decoded before keys are compared: this is the key "code".
    const auto escaped = map<BasePackage>(R"({"c\u006fde":12})");
    ASSERT_TRUE(escaped);
    EXPECT_EQ(escaped->code, 12);
}

TEST(JsonMapper, RepeatedKeyCountsOnceWithItsLastValue)
{
    const char* login = R"({"id":"7","account":"a","enabledFlag":1})";
    // The first value is a complete login, the second is null. The last one decides, so the data
    // is absent and the earlier record is not kept.
    const auto dropped
        = map<LoginPackage>((QByteArray(R"({"code":0,"data":)") + login + R"(,"data":null})").constData());
    ASSERT_TRUE(dropped);
    EXPECT_FALSE(dropped->data);

    // An earlier value is not even checked: the object given for id would fail the record, but "8"
    // replaces it before the mapping looks.
    const auto replaced
        = map<LoginPackage>(R"({"code":0,"data":{"id":{},"account":"a","enabledFlag":1,"id":"8","account":"b"}})");
    ASSERT_TRUE(replaced && replaced->data);
    EXPECT_EQ(replaced->data->id, "8");
    EXPECT_EQ(replaced->data->account, "b");
}

namespace {

// A reply whose member holds text, as the server would write it.
QByteArray withText(const char* before, const QString& text, const char* after)
{
    // The text goes in without escaping, so it must not hold a quote, a backslash or a control
    // character.
    return QByteArray(before) + text.toUtf8() + QByteArray(after);
}

using Shown = std::function<QString(const QByteArray&)>;

// The text member of the first record of each reply type that carries one.
Shown vehicle(OptionalText CarData::*text)
{
    // The pointer to member picks which text to read, so one helper serves several cases. The
    // result is a copy, since the mapped package is a temporary that is gone after the statement.
    // The reply must map and hold the text, as nothing is checked here.
    return [text](const QByteArray& b) { return *(JsonMapper::map<CarPackage>(b)->data.at(0).*text); };
}
Shown detail(OptionalText CarDetailData::*text)
{
    // Here data is a single optional record and not a list, so it takes a dereference of its own
    // before the member is picked.
    return [text](const QByteArray& b) { return *(*JsonMapper::map<CarDetailPackage>(b)->data.*text); };
}
Shown alert(OptionalText AlarmItemData::*text)
{
    // Alerts come wrapped: data is a record whose result list holds the items.
    return [text](const QByteArray& b) { return *(JsonMapper::map<AlarmPackage>(b)->data->result.at(0).*text); };
}
Shown message(OptionalText MessageItemData::*text)
{
    return [text](const QByteArray& b) { return *(JsonMapper::map<MessagePackage>(b)->data->result.at(0).*text); };
}
Shown position(OptionalText CarLocationData::*text)
{
    return [text](const QByteArray& b) { return *(*JsonMapper::map<CarLocationPackage>(b)->data.*text); };
}

} // namespace

// A text that screens only show is cut to its kind's limit however long it comes, ending in "…";
// one no longer than the limit stays as it came.
TEST(JsonMapper, ShownTextsAreCutToTheirKindsLimit)
{
    struct Case
    {
        const char* name;
        const char* before;
        const char* after;
        Shown shown;
        // Counted in UTF-16 units, as QString::size() counts, not in visible characters.
        qsizetype limit;
    };
    // Each case splits a reply at the text under test: before ends with its opening quote and
    // after begins with its closing one. Other members are present where the record requires them,
    // mostly as empty texts, since a record without them would not map and there would be nothing
    // to measure. The trip, brand and command cases are long for that reason.
    const Case cases[] = {
        { "vehicle plate", R"({"code":0,"data":[{"imei":"1","plateNum":")", R"("}]})", vehicle(&CarData::plateNum),
            TextLimits::plate },
        { "vehicle name", R"({"code":0,"data":[{"deviceName":")", R"("}]})", vehicle(&CarData::deviceName),
            TextLimits::name },
        { "vehicle model", R"({"code":0,"data":[{"carModels":")", R"("}]})", vehicle(&CarData::carModels),
            TextLimits::name },
        { "detail name", R"({"code":0,"data":{"deviceName":")", R"("}})", detail(&CarDetailData::deviceName),
            TextLimits::name },
        { "detail plate", R"({"code":0,"data":{"plateNum":")", R"("}})", detail(&CarDetailData::plateNum),
            TextLimits::plate },
        { "detail brand", R"({"code":0,"data":{"carBrand":")", R"("}})", detail(&CarDetailData::carBrand),
            TextLimits::name },
        { "detail SIM", R"({"code":0,"data":{"simPhone":")", R"("}})", detail(&CarDetailData::simPhone),
            TextLimits::label },
        { "user name", R"({"code":0,"data":{"id":"1","account":"a","enabledFlag":1,"name":")", R"("}})",
            [](const QByteArray& b) { return *JsonMapper::map<LoginPackage>(b)->data->name; }, TextLimits::name },
        { "alert content", R"({"code":0,"data":{"result":[{"content":")", R"("}]}})", alert(&AlarmItemData::content),
            TextLimits::message },
        { "alert device", R"({"code":0,"data":{"result":[{"devName":")", R"("}]}})", alert(&AlarmItemData::devName),
            TextLimits::name },
        { "alert time", R"({"code":0,"data":{"result":[{"pushTime":")", R"("}]}})", alert(&AlarmItemData::pushTime),
            TextLimits::label },
        { "message content", R"({"code":0,"data":{"result":[{"content":")", R"("}]}})",
            message(&MessageItemData::content), TextLimits::message },
        { "message status", R"({"code":0,"data":{"result":[{"statusName":")", R"("}]}})",
            message(&MessageItemData::statusName), TextLimits::name },
        { "position address", R"({"code":0,"data":{"addres":")", R"("}})", position(&CarLocationData::addres),
            TextLimits::address },
        { "position plate", R"({"code":0,"data":{"plateNum":")", R"("}})", position(&CarLocationData::plateNum),
            TextLimits::plate },
        { "position time", R"({"code":0,"data":{"time":")", R"("}})", position(&CarLocationData::time),
            TextLimits::label },
        { "trip start",
            R"({"code":0,"data":{"time":0,"distance":0,"avgSpeed":0,"avgFuel":0,"segment":[{"avgFuel":"",)"
            R"("avgSpeed":"","distance":0,"endFlag":"","endLng":"","endTime":"","fuel":"","imei":"",)"
            R"("lastLat":"","lastLng":"","runTimeSecond":"","startLat":"","startLng":"","startTime":"",)"
            R"("speeding":"","rapida":"","rapidd":"","stopacc":"","startAddr":")",
            R"("}]}})",
            [](const QByteArray& b) {
                // Of a segment's texts the start address is cut as one for display; its start time
                // is not, as the next test shows.
                return *JsonMapper::map<SegmentByTimeDataPackage>(b)->data->segment.at(0).startAddr;
            },
            TextLimits::address },
        { "brand",
            R"({"code":0,"data":[{"bFirst":"","enabledFlag":"","fid":"","ico":"","id":"","seriesOrder":"",)"
            R"("seriesState":"","type":"","name":")",
            R"("}]})", [](const QByteArray& b) { return JsonMapper::map<CarBrandPackage>(b)->data.at(0).name; },
            TextLimits::name },
        { "alert kind", R"({"code":0,"data":[{"enabledFlag":"","id":"","index":"","value":")", R"("}]})",
            [](const QByteArray& b) { return JsonMapper::map<AlarmFirstTypePackage>(b)->data.at(0).value; },
            TextLimits::name },
        { "command", R"({"code":0,"data":[{"code":"","id":"","param":"","remarks":"","defualtCode":"","codeName":")",
            R"("}]})",
            [](const QByteArray& b) { return JsonMapper::map<CommanListDataPackage>(b)->data.at(0).codeName; },
            TextLimits::name },
        { "command remarks",
            R"({"code":0,"data":[{"code":"","id":"","param":"","codeName":"","defualtCode":"","remarks":")", R"("}]})",
            [](const QByteArray& b) { return JsonMapper::map<CommanListDataPackage>(b)->data.at(0).remarks; },
            TextLimits::message },
    };
    // ASCII, three-byte characters, and pairs of UTF-16 units that a cut must not split.
    const QString letters[] = { u"Z"_s, u"车"_s, u"🚗"_s };
    for (const Case& c : cases) {
        for (const QString& letter : letters) {
            SCOPED_TRACE(std::string(c.name) + " " + letter.toStdString());
            // The longest run of this letter that fits. A car emoji takes two units, so with an
            // odd limit the run is one unit short of it.
            const QString atLimit = letter.repeated(c.limit / letter.size());
            EXPECT_EQ(c.shown(withText(c.before, atLimit, c.after)), atLimit);
            const QString shown = c.shown(withText(c.before, letter.repeated(100000), c.after));
            EXPECT_LE(shown.size(), c.limit);
            // One unit less than the limit is allowed for pairs. With a limit of 10, nine units
            // are left beside the ellipsis: nine "Z" fill them, but four pairs take eight, which
            // gives a text of nine units instead of one with half a character.
            EXPECT_GE(shown.size(), c.limit - 1);
            EXPECT_EQ(shown, letter.repeated((c.limit - 1) / letter.size()) + u"…"_s);
        }
    }
}

// Ids, codes, IMEIs, times a request carries back and secrets stay whole up to the bound of such
// texts.
TEST(JsonMapper, TextsSentBackAreNeverCut)
{
    // Exactly as long as the bound for whole texts, so losing even one character would show. It is
    // far simpler to compare than real ids, as the members do not check their content.
    const QString long_ = QString(TextLimits::whole, u'9');
    // The two pieces form one object: the first closes its text with a quote, and the second goes
    // on with a comma and the next member.
    const auto car = JsonMapper::map<CarPackage>(
        withText(R"({"code":0,"data":[{"imei":")", long_, "\"") + withText(R"(,"chipId":")", long_, R"("}]})"));
    ASSERT_TRUE(car);
    EXPECT_EQ(car->data.at(0).imei, long_);
    EXPECT_EQ(car->data.at(0).chipId, long_);
    const auto login = JsonMapper::map<LoginPackage>(withText(R"({"code":0,"data":{"id":")", long_, "\"")
        + withText(R"(,"account":")", long_, "\"") + withText(R"(,"enabledFlag":1,"password":")", long_, R"("}})"));
    ASSERT_TRUE(login);
    EXPECT_EQ(login->data->id, long_);
    EXPECT_EQ(login->data->account, long_);
    EXPECT_EQ(login->data->password, long_);
    // The start time is the member under test; the other members of the segment are filled in
    // because the record needs them to map.
    const auto trip = JsonMapper::map<SegmentByTimeDataPackage>(
        withText(R"({"code":0,"data":{"time":0,"distance":0,"avgSpeed":0,"avgFuel":0,"segment":[{"avgFuel":"",)"
                 R"("avgSpeed":"","distance":0,"endFlag":"","endLng":"","endTime":"","fuel":"","imei":"",)"
                 R"("lastLat":"","lastLng":"","runTimeSecond":"","startLat":"","startLng":"","speeding":"",)"
                 R"("rapida":"","rapidd":"","stopacc":"","startTime":")",
            long_, R"("}]}})"));
    ASSERT_TRUE(trip);
    EXPECT_EQ(trip->data->segment.at(0).startTime, long_);
}

// The cut keeps a leading byte-order mark as the whole text would.
TEST(JsonMapper, ACutTextKeepsItsByteOrderMark)
{
    const auto car = JsonMapper::map<CarPackage>(
        withText(R"({"code":0,"data":[{"plateNum":")", u"\uFEFF"_s + QString(100000, u'Z'), R"("}]})"));
    ASSERT_TRUE(car);
    // The mark counts towards the limit like any other unit: one for it, one for the ellipsis, and
    // plate - 2 letters between them.
    EXPECT_EQ(car->data.at(0).plateNum, u"\uFEFF"_s + QString(TextLimits::plate - 2, u'Z') + u"…"_s);
}
