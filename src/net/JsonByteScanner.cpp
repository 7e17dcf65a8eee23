#include "net/JsonByteScanner.h"

#include <QByteArrayView>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The place just after the string whose opening quote is at quote (the end when it never closes).
// A quote closes the string unless an odd run of backslashes stands before it.
std::size_t afterString(std::string_view json, std::size_t quote)
{
    std::size_t at = quote + 1;
    while (true) {
        const void* found = std::memchr(json.data() + at, '"', json.size() - at);
        if (!found)
            return json.size();
        const std::size_t close = std::size_t(static_cast<const char*>(found) - json.data());
        std::size_t backslashes = 0;
        while (close - backslashes > quote + 1 && json[close - backslashes - 1] == '\\')
            ++backslashes;
        if (backslashes % 2 == 0)
            return close + 1;
        at = close + 1;
    }
}

// A JSON integer that 64 bits cannot hold.
bool isLongInteger(std::string_view number)
{
    const bool negative = number.starts_with('-');
    const std::string_view digits = negative ? number.substr(1) : number;
    if (digits.empty() || digits.front() == '0' || !std::all_of(digits.begin(), digits.end(), JsonByteScanner::isDigit))
        return false;
    const QByteArrayView written(number.data(), qsizetype(number.size()));
    bool fits = false;
    if (negative)
        static_cast<void>(written.toLongLong(&fits));
    else
        static_cast<void>(written.toULongLong(&fits));
    return !fits;
}

// The place just after the number token that starts at start.
std::size_t afterNumber(std::string_view json, std::size_t start)
{
    std::size_t end = start + 1;
    while (end < json.size()
        && (JsonByteScanner::isDigit(json[end]) || std::string_view(".eE+-").find(json[end]) != std::string_view::npos))
        ++end;
    return end;
}

// Quotes the long numbers of a reply, reading its structure as it goes.
class LongIntegerQuoter
{
public:
    LongIntegerQuoter(std::string_view json, std::size_t padding)
        : m_json(json)
    {
        // A long integer takes at least 20 bytes and gains 2 quotes, so the text grows by a tenth at
        // most: the room reserved is never outgrown, which would copy the text again.
        m_quoted.reserve(json.size() + json.size() / 10 + padding);
    }

    std::optional<std::string> quoted()
    {
        for (std::size_t i = 0; i < m_json.size();) {
            const std::optional<Token> token = step(i);
            if (!token)
                return std::nullopt;
            const std::string_view written = m_json.substr(i, token->end - i);
            if (token->longInteger)
                m_quoted.append(1, '"').append(written).append(1, '"');
            else
                m_quoted.append(written);
            i = token->end;
        }
        if (m_expected != Expected::Nothing)
            return std::nullopt;
        return std::move(m_quoted);
    }

private:
    enum class Expected { Value, ValueOrEnd, Name, NameOrEnd, Colon, CommaOrEnd, Nothing };

    struct Token
    {
        std::size_t end = 0;
        bool longInteger = false;
    };

    // The token at i, noting what may follow it; nothing where the token does not belong.
    std::optional<Token> step(std::size_t i)
    {
        const char c = m_json[i];
        if (JsonByteScanner::isBlank(c))
            return Token { i + 1 };
        switch (m_expected) {
        case Expected::Value:
        case Expected::ValueOrEnd:
            if (c == ']' && m_expected == Expected::ValueOrEnd)
                return close(i, '[');
            return value(i);
        case Expected::Name:
        case Expected::NameOrEnd:
            if (c == '}' && m_expected == Expected::NameOrEnd)
                return close(i, '{');
            if (c != '"')
                return std::nullopt;
            m_expected = Expected::Colon;
            return Token { afterString(m_json, i) };
        case Expected::Colon:
            if (c != ':')
                return std::nullopt;
            m_expected = Expected::Value;
            return Token { i + 1 };
        case Expected::CommaOrEnd:
            if (c == '}' || c == ']')
                return close(i, c == '}' ? '{' : '[');
            if (c != ',')
                return std::nullopt;
            m_expected = m_open.back() == '{' ? Expected::Name : Expected::Value;
            return Token { i + 1 };
        case Expected::Nothing:
            break;
        }
        return std::nullopt;
    }

    std::optional<Token> value(std::size_t i)
    {
        const char c = m_json[i];
        if (c == '{' || c == '[') {
            m_open.push_back(c);
            m_expected = c == '{' ? Expected::NameOrEnd : Expected::ValueOrEnd;
            return Token { i + 1 };
        }
        const bool literal = c >= 'a' && c <= 'z';
        if (c != '"' && c != '-' && !JsonByteScanner::isDigit(c) && !literal)
            return std::nullopt;
        afterValue();
        if (c == '"')
            return Token { afterString(m_json, i) };
        if (literal)
            return Token { afterLiteral(i) };
        const std::size_t end = afterNumber(m_json, i);
        return Token { end, isLongInteger(m_json.substr(i, end - i)) };
    }

    std::size_t afterLiteral(std::size_t i) const
    {
        std::size_t end = i + 1;
        while (end < m_json.size() && m_json[end] >= 'a' && m_json[end] <= 'z')
            ++end;
        return end;
    }

    std::optional<Token> close(std::size_t i, char opening)
    {
        if (m_open.back() != opening)
            return std::nullopt;
        m_open.pop_back();
        afterValue();
        return Token { i + 1 };
    }

    void afterValue() { m_expected = m_open.empty() ? Expected::Nothing : Expected::CommaOrEnd; }

    std::string_view m_json;
    std::string m_quoted;
    std::string m_open;
    Expected m_expected = Expected::Value;
};

constexpr qint64 structuralCost = 4;
constexpr qint64 tapeEntryCost = 8;
constexpr qint64 textOverhead = 5;
constexpr qint64 parserPadding = 64;

enum ByteKind : unsigned char { ScalarByte, BlankByte, QuoteByte, OpenByte, CloseByte, SeparatorByte };

constexpr std::array<unsigned char, 256> byteKinds = [] {
    std::array<unsigned char, 256> kinds {};
    for (const unsigned char c : std::string_view(" \t\n\r"))
        kinds[c] = BlankByte;
    kinds['"'] = QuoteByte;
    kinds['{'] = kinds['['] = OpenByte;
    kinds['}'] = kinds[']'] = CloseByte;
    kinds[','] = kinds[':'] = SeparatorByte;
    return kinds;
}();

unsigned char kindOf(char c)
{
    return byteKinds[static_cast<unsigned char>(c)];
}

std::size_t afterBlanks(std::string_view json, std::size_t i)
{
    while (i < json.size() && kindOf(json[i]) == BlankByte)
        ++i;
    return i;
}

// The place just after the value of valid JSON that starts at start.
std::size_t afterValue(std::string_view json, std::size_t start)
{
    std::size_t i = start;
    if (i == json.size())
        return i;
    if (kindOf(json[i]) != OpenByte) {
        if (json[i] == '"')
            return afterString(json, i);
        while (i < json.size() && kindOf(json[i]) == ScalarByte)
            ++i;
        return i;
    }
    for (std::size_t depth = 0; i < json.size();) {
        const unsigned char kind = kindOf(json[i]);
        if (kind == QuoteByte) {
            i = afterString(json, i);
            continue;
        }
        ++i;
        if (kind == OpenByte)
            ++depth;
        else if (kind == CloseByte && --depth == 0)
            break;
    }
    return i;
}

// The code point that the four hex digits of a \u escape write.
char32_t hexPoint(std::string_view hex)
{
    return char32_t(QByteArrayView(hex.data(), qsizetype(hex.size())).toUInt(nullptr, 16));
}

// The character that an escape other than \u stands for.
char escapedChar(char escape)
{
    switch (escape) {
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    default:
        return escape;
    }
}

// The UTF-8 bytes of a code point (a lone surrogate as three bytes, as the parser keeps it).
std::string_view utf8Of(char32_t point, std::array<char, 4>& bytes)
{
    if (point < 0x80) {
        bytes[0] = char(point);
        return { bytes.data(), 1 };
    }
    if (point < 0x800) {
        bytes = { char(0xC0 | (point >> 6)), char(0x80 | (point & 0x3F)) };
        return { bytes.data(), 2 };
    }
    if (point < 0x10000) {
        bytes = { char(0xE0 | (point >> 12)), char(0x80 | ((point >> 6) & 0x3F)), char(0x80 | (point & 0x3F)) };
        return { bytes.data(), 3 };
    }
    bytes = { char(0xF0 | (point >> 18)), char(0x80 | ((point >> 12) & 0x3F)), char(0x80 | ((point >> 6) & 0x3F)),
        char(0x80 | (point & 0x3F)) };
    return { bytes.data(), 4 };
}

// Whether a member name as written between its quotes, its escapes read, is name. Compared as it
// is read, so that no name is copied.
bool isNamed(std::string_view written, std::string_view name)
{
    std::array<char, 4> bytes {};
    for (std::size_t i = 0; i < written.size();) {
        std::string_view read = written.substr(i, 1);
        if (written[i] != '\\') {
            ++i;
        } else if (written.substr(i + 1, 1) != "u") {
            bytes[0] = escapedChar(written[i + 1]);
            read = { bytes.data(), 1 };
            i += 2;
        } else {
            char32_t point = hexPoint(written.substr(i + 2, 4));
            i += 6;
            if (point >= 0xD800 && point < 0xDC00 && written.substr(i, 2) == "\\u") {
                const char32_t low = hexPoint(written.substr(i + 2, 4));
                if (low >= 0xDC00 && low < 0xE000) {
                    point = 0x10000 + ((point - 0xD800) << 10) + (low - 0xDC00);
                    i += 6;
                }
            }
            read = utf8Of(point, bytes);
        }
        if (!name.starts_with(read))
            return false;
        name.remove_prefix(read.size());
    }
    return name.empty();
}

} // namespace

// A run of any other bytes is one scalar (a number, a literal or a stray token), charged as a
// number, the dearest of them.
JsonByteScanner::ParseCost JsonByteScanner::parseCost(std::string_view json)
{
    ParseCost cost { 0, qint64(json.size()) + parserPadding + 2 * tapeEntryCost };
    bool inScalar = false;
    for (std::size_t i = 0; i < json.size();) {
        const char c = json[i];
        const unsigned char kind = byteKinds[static_cast<unsigned char>(c)];
        std::size_t end = i + 1;
        if (kind == ScalarByte && !inScalar)
            cost.bytes += structuralCost + 2 * tapeEntryCost;
        inScalar = kind == ScalarByte;
        if (kind == QuoteByte) {
            end = afterString(json, i);
            cost.bytes += structuralCost + tapeEntryCost + textOverhead + qint64(end - i);
        } else if (kind == OpenByte || kind == CloseByte) {
            cost.objects += c == '{';
            cost.bytes += structuralCost + tapeEntryCost;
        } else if (kind == SeparatorByte) {
            cost.bytes += structuralCost;
        }
        i = end;
    }
    return cost;
}

std::optional<std::string> JsonByteScanner::quoteLongIntegers(std::string_view json, std::size_t padding)
{
    return LongIntegerQuoter(json, padding).quoted();
}

std::string_view JsonByteScanner::rootMemberText(std::string_view json, std::string_view key)
{
    std::size_t i = afterBlanks(json, 0);
    if (i == json.size() || json[i] != '{')
        return {};
    std::string_view text;
    for (i = afterBlanks(json, i + 1); i < json.size() && json[i] == '"';) {
        const std::size_t nameEnd = afterString(json, i);
        const bool named = isNamed(json.substr(i + 1, nameEnd - i - 2), key);
        const std::size_t start = afterBlanks(json, afterBlanks(json, nameEnd) + 1);
        const std::size_t end = afterValue(json, start);
        if (named)
            text = json.substr(start, end - start);
        i = afterBlanks(json, end);
        if (i == json.size() || json[i] != ',')
            break;
        i = afterBlanks(json, i + 1);
    }
    return text;
}
