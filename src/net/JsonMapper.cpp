#include "net/JsonMapper.h"

#include "net/JsonByteScanner.h"
#include "net/TextLimits.h"

#include <QByteArrayView>
#include <QLocale>
#include <QStringDecoder>

#include <simdjson.h>

#include <algorithm>
#include <bit>
#include <cmath>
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
    // A text kept whole was longer than any such text: the reply is broken wherever that lies.
    bool broken = false;

    // Told before parsing, from the bytes: refusing a reply costs one pass over them.
    static Mapping of(std::string_view source, const ReplyBounds& bounds)
    {
        const JsonByteScanner::ParseCost cost = JsonByteScanner::parseCost(source);
        return { source, bounds.memoryBytes - cost.bytes,
            cost.objects > bounds.records || cost.bytes > bounds.memoryBytes };
    }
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

bool isSpace(char c)
{
    return JsonByteScanner::isBlank(c) || c == '\v' || c == '\f';
}

// The longest prefix of text that reads as a decimal number: blanks, a sign, digits, and for
// floats a fraction and an exponent. Empty when the text does not start with a number.
std::string_view leadingNumber(std::string_view text, bool allowFraction)
{
    std::size_t i = 0;
    while (i < text.size() && JsonByteScanner::isBlank(text[i]))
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
        if (written.empty() || !std::all_of(written.begin(), written.end(), JsonByteScanner::isDigit))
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
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), JsonByteScanner::isDigit))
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
    Mapping mapping;
    Mapping* const outer = std::exchange(t_mapping, &mapping);
    JsonValue root;
    // A reply past the bounds is not parsed at all: the parser's own word for it stands for that.
    const auto parse = [&](std::string_view json, bool copied) {
        mapping = Mapping::of(json, bounds);
        return mapping.tooLarge ? simdjson::CAPACITY : parser.parse(json.data(), json.size(), copied).get(root.element);
    };
    simdjson::error_code error = parse(bytes, true);
    std::optional<std::string> quoted;
    if (error == simdjson::NUMBER_ERROR) {
        // The first try's buffers (its copy of the reply among them) go before the quoted copy is
        // made, and the quoted copy, padded, is parsed where it lies: one copy at a time, its cost
        // told again.
        parser = simdjson::dom::parser();
        quoted = JsonByteScanner::quoteLongIntegers(bytes, simdjson::SIMDJSON_PADDING);
        if (quoted)
            error = parse(*quoted, quoted->capacity() - quoted->size() < simdjson::SIMDJSON_PADDING);
    }
    const bool mapped
        = error == simdjson::SUCCESS && mapObject(root, record, fields) && !mapping.tooLarge && !mapping.broken;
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
        if (!fields[place].assign(record, values[place].value, fields[place]))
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
    if (utf8.size() <= 3 * std::size_t(longest) + 3)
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

bool JsonMapper::readText(const JsonValue& value, QString& out, TextRule rule)
{
    if (!rule.keptWhole())
        return textValue(value.element, out, rule.longest) && charge(mappedTextOverhead + 2 * qint64(out.size()));
    // Read just past the bound (a cut keeps one unit less rather than split a pair), so that a longer
    // text is told without reading it all.
    if (!textValue(value.element, out, TextLimits::whole + 2))
        return false;
    if (out.size() > TextLimits::whole) {
        if (t_mapping)
            t_mapping->broken = true;
        return false;
    }
    return charge(mappedTextOverhead + 2 * qint64(out.size()));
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
            code = wholeNumberWritten(JsonByteScanner::rootMemberText(t_mapping->source, "code"));
        break;
    default:
        break;
    }
    if (!code || *code < std::numeric_limits<int>::min() || *code > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(*code);
    return true;
}
