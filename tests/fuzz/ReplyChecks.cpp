#include "ReplyChecks.h"

#include <QStringEncoder>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace ReplyChecks {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A text holding only a whole number, with blanks around it at most.
std::optional<long long> wholeNumber(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    // Saturates far beyond any code, so that an overflow cannot pass for one.
    constexpr long long beyondCodes = 1'000'000'000'000'000LL;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = std::min(value * 10 + (c - '0'), beyondCodes);
    }
    return negative ? -value : value;
}

} // namespace

void fail(const char* what, std::string_view key)
{
    std::fprintf(stderr, "reply check failed: %s%s%.*s\n", what, key.empty() ? "" : ": ", int(key.size()), key.data());
    std::abort();
}

std::optional<Json> member(Json object, std::string_view key)
{
    std::optional<Json> last;
    const simdjson::dom::object fields = object.get_object().value_unsafe();
    for (const simdjson::dom::key_value_pair field : fields) {
        if (field.key == key)
            last = field.value;
    }
    return last;
}

void checkCode(std::optional<Json> json, int code)
{
    if (!json)
        fail("a code without a JSON value");
    std::optional<long long> whole;
    if (json->is_int64())
        whole = json->get_int64().value_unsafe();
    else if (json->is_uint64())
        whole = std::nullopt;
    else if (json->is_double()) {
        const double number = json->get_double().value_unsafe();
        if (number == double(code))
            whole = code;
    } else if (json->is_string()) {
        whole = wholeNumber(json->get_string().value_unsafe());
    }
    if (whole != std::optional<long long>(code))
        fail("the code is not the whole number the JSON holds", "code");
}

void checkText(std::optional<Json> json, const QString& text, std::string_view key)
{
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    const QByteArray utf8 = encoder.encode(text);
    if (encoder.hasError())
        fail("a text that is not valid UTF-8", key);
    if (json && json->is_string()) {
        const std::string_view source = json->get_string().value_unsafe();
        if (std::string_view(utf8.constData(), utf8.size()) != source)
            fail("a text that differs from its JSON string", key);
    }
}

std::optional<Json> parse(const QByteArray& body)
{
    static simdjson::dom::parser parser;
    std::string_view bytes(body.constData(), body.size());
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    Json root;
    if (parser.parse(bytes.data(), bytes.size()).get(root) != simdjson::SUCCESS || !root.is_object())
        return std::nullopt;
    return root;
}

} // namespace ReplyChecks
