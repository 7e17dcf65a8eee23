#include "net/JsonMapper.h"

#include "net/TextLimits.h"

#include <QByteArrayView>
#include <QLocale>
#include <QStringDecoder>

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

class JsonValue
{
public:
    simdjson::dom::element element;
};

namespace {

using simdjson::dom::element_type;

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr int maxFields = 64;
constexpr std::size_t keptParserCapacity = 64 * 1024;

// The reply being mapped on this thread: its text (read again for a result code written with a
// fraction or an exponent) and what its records and texts may still take.
struct Mapping
{
    std::string_view source;
    qint64 budget = 0;
    bool tooLarge = false;
};

thread_local Mapping* t_mapping = nullptr;

// A mapped text's memory beyond its UTF-16 characters: the string header and the allocator's share.
constexpr qint64 mappedTextOverhead = 32;

// Takes bytes from what the reply may still cost; false, and the reply too large, once it is spent.
bool charge(qint64 bytes)
{
    if (!t_mapping || (t_mapping->budget -= bytes) >= 0)
        return true;
    t_mapping->tooLarge = true;
    return false;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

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
    if (digits.empty() || digits.front() == '0' || !std::all_of(digits.begin(), digits.end(), isDigit))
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
    while (end < json.size() && (isDigit(json[end]) || std::string_view(".eE+-").find(json[end]) != std::string_view::npos))
        ++end;
    return end;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The parser refuses a whole number beyond 64 bits; such a number (a 20-digit chip number, say)
// becomes the text of its digits, which a text member keeps as written. Only a number where a value
// belongs is quoted, its place read from the JSON's structure: a number written as a member name,
// or any reply whose structure is broken, gives nothing, so the reply stays refused.
class LongIntegerQuoter
{
public:
    explicit LongIntegerQuoter(std::string_view json)
        : m_json(json)
    {
        m_quoted.reserve(json.size() + 64);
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
        if (isBlank(c))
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
        if (c != '"' && c != '-' && !isDigit(c) && !literal)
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

bool isSpace(char c)
{
    return isBlank(c) || c == '\v' || c == '\f';
}

// What a reply will cost the parser, told from its bytes without parsing them. The figures are
// what simdjson's document takes (measured): a padded copy of the reply, a 4-byte index per
// bracket, comma, colon and value, 8-byte tape entries (two per bracket pair and number, one per
// text and literal) and each text's bytes with a length and a NUL. The bytes need not be valid
// JSON: whatever they are, they cost no more than this.
struct ParseCost
{
    qint64 objects = 0;
    qint64 bytes = 0;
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

// A run of any other bytes is one scalar (a number, a literal or a stray token), charged as a
// number, the dearest of them.
ParseCost parseCost(std::string_view json)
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

// The longest prefix of text that reads as a decimal number: blanks, a sign, digits, and for
// floats a fraction and an exponent. Empty when the text does not start with a number.
std::string_view leadingNumber(std::string_view text, bool allowFraction)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - from;
    };
    std::size_t count = digits();
    if (allowFraction && i < text.size() && text[i] == '.') {
        ++i;
        count += digits();
    }
    if (count == 0)
        return {};
    if (allowFraction && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        const std::size_t mantissaEnd = i;
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            i = mantissaEnd;
    }
    return text.substr(start, i - start);
}

QByteArrayView view(std::string_view bytes)
{
    return QByteArrayView(bytes.data(), qsizetype(bytes.size()));
}

qint64 clampedToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

// A whole number that a 64-bit integer holds exactly.
std::optional<qint64> wholeInt64(double value)
{
    if (std::trunc(value) != value || value < -9223372036854775808.0 || value >= 9223372036854775808.0)
        return std::nullopt;
    return static_cast<qint64>(value);
}

qint64 textToInt64(std::string_view text)
{
    const std::string_view number = leadingNumber(text, false);
    if (number.empty())
        return 0;
    bool ok = false;
    const qint64 result = view(number).toLongLong(&ok);
    if (ok)
        return result;
    return number.starts_with('-') ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

// Only blanks, an optional sign and digits: a code text with anything else in it (a NUL, a
// byte-order mark, a letter) is no code at all.
std::optional<qint64> wholeNumberText(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    const std::string_view digits = text.starts_with('+') || text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    bool ok = false;
    const qint64 value = view(text).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// The whole number a JSON number's text stands for exactly, if a 64-bit integer holds it: "2.0" and
// "1E+2" are whole, "1e-400" and "1.0000000000000000001" are not.
std::optional<qint64> wholeNumberWritten(std::string_view text)
{
    const bool negative = text.starts_with('-');
    if (negative)
        text.remove_prefix(1);
    const std::size_t exponentAt = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, exponentAt);
    qint64 exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view written = text.substr(exponentAt + 1);
        const bool down = written.starts_with('-');
        if (down || written.starts_with('+'))
            written.remove_prefix(1);
        if (written.empty() || !std::all_of(written.begin(), written.end(), isDigit))
            return std::nullopt;
        // Far beyond any exponent that could still give a 64-bit whole number.
        for (const char c : written)
            exponent = std::min<qint64>(exponent * 10 + (c - '0'), 1'000'000'000);
        exponent = down ? -exponent : exponent;
    }
    const std::size_t point = mantissa.find('.');
    std::string digits(mantissa.substr(0, point));
    if (point != std::string_view::npos) {
        digits.append(mantissa.substr(point + 1));
        exponent -= qint64(mantissa.size() - point - 1);
    }
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isDigit))
        return std::nullopt;
    digits.erase(0, digits.find_first_not_of('0'));
    if (digits.empty())
        return 0;
    for (; digits.back() == '0'; ++exponent)
        digits.pop_back();
    if (exponent < 0 || qint64(digits.size()) + exponent > 19)
        return std::nullopt;
    digits.append(std::size_t(exponent), '0');
    if (negative)
        digits.insert(0, 1, '-');
    bool ok = false;
    const qint64 value = QByteArrayView(digits.data(), qsizetype(digits.size())).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// The text of the last member named key of the JSON object json, as written (empty when there is
// none). Read with a parser of its own: the document's parsed form keeps no text of its numbers.
std::string rootMemberText(std::string_view json, std::string_view key)
{
    const simdjson::padded_string padded(json);
    simdjson::ondemand::parser parser;
    simdjson::ondemand::document document;
    simdjson::ondemand::object object;
    if (parser.iterate(padded).get(document) != simdjson::SUCCESS
        || document.get_object().get(object) != simdjson::SUCCESS)
        return {};
    std::string text;
    for (auto member : object) {
        std::string_view name;
        std::string_view written;
        if (member.unescaped_key().get(name) != simdjson::SUCCESS)
            return {};
        if (name == key && member.value().raw_json_token().get(written) == simdjson::SUCCESS)
            text = written;
    }
    while (!text.empty() && isBlank(text.back()))
        text.pop_back();
    return text;
}

bool isAscii(std::string_view bytes)
{
    unsigned char any = 0;
    for (const char c : bytes)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

// The text keeps every byte received: QString::fromUtf8 would drop a leading byte-order mark.
// Most texts are short and ASCII, which Latin-1 widens with less work than UTF-8 decoding.
QString textOf(std::string_view utf8)
{
    if (isAscii(utf8))
        return QString::fromLatin1(utf8.data(), qsizetype(utf8.size()));
    if (!utf8.starts_with(byteOrderMark))
        return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(view(utf8));
}

QString numberText(double number)
{
    if (const std::optional<qint64> whole = wholeInt64(number))
        return QString::number(*whole);
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

// simdjson keeps a whole number above the signed 64-bit range unsigned; it is read as a double, as
// other JSON readers do.
double toDouble(const simdjson::dom::element& value)
{
    switch (value.type()) {
    case element_type::INT64:
        return double(value.get_int64().value_unsafe());
    case element_type::UINT64:
        return double(value.get_uint64().value_unsafe());
    default:
        return value.get_double().value_unsafe();
    }
}

} // namespace

FieldIndex::FieldIndex(FieldTable fields, std::size_t recordSize)
    : m_fields(fields)
    , m_recordSize(recordSize)
{
    Q_ASSERT(fields.size() <= maxFields);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].required)
            m_requiredMask |= quint64(1) << i;
    }
}

int FieldIndex::find(std::string_view key, int from) const
{
    const int count = int(m_fields.size());
    if (from < count && m_fields[from].key == key)
        return from;
    for (int i = 0; i < count; ++i) {
        if (m_fields[i].key == key)
            return i;
    }
    return -1;
}

bool JsonMapper::mapDocument(
    const QByteArray& utf8, void* record, const FieldIndex& fields, const ReplyBounds& bounds, bool* tooLarge)
{
    // Small replies (nearly all of them) reuse one parser's buffers; a large reply's buffers, many
    // times its size, are given back at once rather than held for the rest of the run.
    thread_local simdjson::dom::parser parser;
    std::string_view bytes(utf8.constData(), std::size_t(utf8.size()));
    if (bytes.starts_with(byteOrderMark))
        bytes.remove_prefix(byteOrderMark.size());
    // Told before parsing: refusing a reply costs one pass over its bytes.
    const ParseCost cost = parseCost(bytes);
    Mapping mapping { bytes, bounds.memoryBytes - cost.bytes,
        cost.objects > bounds.records || cost.bytes > bounds.memoryBytes };
    Mapping* const outer = std::exchange(t_mapping, &mapping);
    bool mapped = false;
    if (!mapping.tooLarge) {
        JsonValue root;
        simdjson::error_code error = parser.parse(bytes.data(), bytes.size()).get(root.element);
        std::optional<std::string> quoted;
        if (error == simdjson::NUMBER_ERROR && (quoted = LongIntegerQuoter(bytes).quoted())) {
            mapping.source = *quoted;
            error = parser.parse(*quoted).get(root.element);
        }
        mapped = error == simdjson::SUCCESS && mapObject(root, record, fields) && !mapping.tooLarge;
    }
    if (bytes.size() > keptParserCapacity)
        parser = simdjson::dom::parser();
    t_mapping = outer;
    if (tooLarge)
        *tooLarge = mapping.tooLarge;
    return mapped;
}

// Each member's value is collected first and assigned after, so that a repeated key counts once,
// with its last value, and a record without a required member fails before any work is done.
bool JsonMapper::mapObject(const JsonValue& value, void* record, const FieldIndex& index)
{
    simdjson::dom::object object;
    if (value.element.get_object().get(object) != simdjson::SUCCESS)
        return false;
    if (!charge(qint64(index.recordSize())))
        return false;
    union Slot {
        Slot() { }
        JsonValue value;
    };
    Slot values[maxFields];
    quint64 present = 0;
    int next = 0;
    for (const simdjson::dom::key_value_pair member : object) {
        const int place = index.find(member.key, next);
        if (place < 0)
            continue;
        new (&values[place].value) JsonValue { member.value };
        present |= quint64(1) << place;
        next = place + 1;
    }
    if ((index.requiredMask() & ~present) != 0)
        return false;
    const FieldTable fields = index.fields();
    for (quint64 rest = present; rest != 0; rest &= rest - 1) {
        const int place = std::countr_zero(rest);
        if (!fields[place].assign(record, values[place].value))
            return false;
    }
    return true;
}

bool JsonMapper::mapArray(const JsonValue& value, void* list, bool (*append)(void* list, const JsonValue& object))
{
    simdjson::dom::array array;
    if (value.element.get_array().get(array) != simdjson::SUCCESS)
        return false;
    for (const simdjson::dom::element element : array) {
        if (element.is_object() && !append(list, JsonValue { element }))
            return false;
    }
    return true;
}

bool JsonMapper::isNull(const JsonValue& value)
{
    return value.element.is_null();
}

namespace {

// The start of utf8 that holds its first longest UTF-16 units: each unit takes at most three bytes,
// so 3 * longest + 3 bytes do, less the character they may split.
std::string_view leadingBytes(std::string_view utf8, qsizetype longest)
{
    if (longest == JsonMapper::wholeText || utf8.size() <= 3 * std::size_t(longest) + 3)
        return utf8;
    std::size_t end = 3 * std::size_t(longest) + 3;
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
        --end;
    return utf8.substr(0, end);
}

bool textValue(const simdjson::dom::element& element, QString& out, qsizetype longest)
{
    switch (element.type()) {
    case element_type::STRING:
        out = TextLimits::cut(textOf(leadingBytes(element.get_string().value_unsafe(), longest)), longest);
        return true;
    case element_type::BOOL:
        out = element.get_bool().value_unsafe() ? QStringLiteral("1") : QStringLiteral("0");
        return true;
    case element_type::INT64:
        out = QString::number(element.get_int64().value_unsafe());
        return true;
    case element_type::UINT64:
        out = QString::number(element.get_uint64().value_unsafe());
        return true;
    case element_type::DOUBLE:
        out = numberText(toDouble(element));
        return true;
    default:
        return false;
    }
}

} // namespace

bool JsonMapper::readText(const JsonValue& value, QString& out, qsizetype longest)
{
    return textValue(value.element, out, longest) && charge(mappedTextOverhead + 2 * qint64(out.size()));
}

bool JsonMapper::readInt64(const JsonValue& value, qint64& out)
{
    const simdjson::dom::element& element = value.element;
    switch (element.type()) {
    case element_type::STRING:
        out = textToInt64(element.get_string().value_unsafe());
        return true;
    case element_type::BOOL:
        out = element.get_bool().value_unsafe() ? 1 : 0;
        return true;
    case element_type::INT64:
        out = element.get_int64().value_unsafe();
        return true;
    case element_type::UINT64:
    case element_type::DOUBLE:
        out = clampedToInt64(toDouble(element));
        return true;
    default:
        return false;
    }
}

bool JsonMapper::readInt(const JsonValue& value, int& out)
{
    qint64 wide = 0;
    if (!readInt64(value, wide))
        return false;
    out = static_cast<int>(std::clamp<qint64>(wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return true;
}

bool JsonMapper::readFloat(const JsonValue& value, float& out)
{
    const simdjson::dom::element& element = value.element;
    switch (element.type()) {
    case element_type::STRING: {
        const std::string_view number = leadingNumber(element.get_string().value_unsafe(), true);
        out = number.empty() ? 0.0f : static_cast<float>(view(number).toDouble());
        return true;
    }
    case element_type::BOOL:
        out = element.get_bool().value_unsafe() ? 1.0f : 0.0f;
        return true;
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE:
        out = static_cast<float>(toDouble(element));
        return true;
    default:
        return false;
    }
}

// A code that is not a whole number must never read as 0 (success).
bool JsonMapper::readResultCode(const JsonValue& value, int& out)
{
    const simdjson::dom::element& element = value.element;
    std::optional<qint64> code;
    switch (element.type()) {
    case element_type::STRING:
        code = wholeNumberText(element.get_string().value_unsafe());
        break;
    case element_type::INT64:
        code = element.get_int64().value_unsafe();
        break;
    case element_type::DOUBLE:
        // The double may have rounded (1e-400 reads as 0): the written text decides.
        if (t_mapping)
            code = wholeNumberWritten(rootMemberText(t_mapping->source, "code"));
        break;
    default:
        break;
    }
    if (!code || *code < std::numeric_limits<int>::min() || *code > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(*code);
    return true;
}
