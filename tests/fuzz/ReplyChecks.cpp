/*
 * Reads a reply's bytes again, apart from the client's decoder, and aborts at the first
 * difference. parse() runs LongNumberReading, a strict JSON reader that also quotes integers
 * beyond 64 bits, and gives its copy to simdjson. checkCode() and checkText() then hold the
 * decoded values against that document; checkCode() also pairs its members by position with the
 * raw texts from memberTexts(). The skip functions and memberTexts() do little checking of their
 * own and need text that parse() has accepted, so parse() comes first. Its document lives in one
 * static parser and lasts until the next call.
 */
#include "ReplyChecks.h"

#include "net/TextLimits.h"

#include <QStringEncoder>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>
#include <cstdlib>
#include <limits>

namespace ReplyChecks {

namespace {

// Wider than skipBlanks() by \v and \f: this one serves the contents of a string, where escapes
// can put them, not the gaps between JSON tokens.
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
    // One sign at most, directly before the digits: " -12 " gives -12, while "- 12", "+-1" and a
    // lone "-" give nothing.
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
        // The value never passes 10^15, so ten times it plus a digit still fits 64 bits. An int
        // cannot hold the cap, so a saturated number never equals a code.
        value = std::min(value * 10 + (c - '0'), beyondCodes);
    }
    return negative ? -value : value;
}

// Valid UTF-8 as RFC 3629 has it: shortest forms only, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 1;
        char32_t least = 0;
        // Each branch sets the sequence's length and the least character that needs that many
        // bytes. Leads F5 to F7 get through here and fail below, where their character exceeds
        // 10FFFF.
        if (lead >= 0xF0 && lead <= 0xF7) {
            length = 4;
            least = 0x10000;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            least = 0x800;
        } else if (lead >= 0xC0 && lead <= 0xDF) {
            length = 2;
            // What is left from 80 up is a continuation byte without a lead, or F8 to FF, which
            // start nothing.
            least = 0x80;
        } else if (lead >= 0x80) {
            return false;
        }
        if (i + length > bytes.size())
            return false;
        // The mask keeps the lead's payload: 1F, 0F or 07 for two, three or four bytes. E2 82 AC
        // gives 2, then 82, then 20AC. For a single byte the mask drops a bit, which does no harm
        // because the point is only checked for longer sequences.
        char32_t point = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (next & 0x3F);
        }
        // Refuses overlong forms: C0 AF decodes to 2F, which is below 80 and so belongs in one
        // byte.
        if (length > 1 && (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)))
            return false;
        i += length;
    }
    return true;
}

std::size_t skipBlanks(std::string_view json, std::size_t i)
{
    while (i < json.size() && (json[i] == ' ' || json[i] == '\t' || json[i] == '\n' || json[i] == '\r'))
        ++i;
    return i;
}

std::size_t skipString(std::string_view json, std::size_t i)
{
    for (++i; i < json.size() && json[i] != '"'; ++i) {
        if (json[i] == '\\')
            ++i;
    }
    return i + 1;
}

// The end of the JSON value that starts at i.
std::size_t skipValue(std::string_view json, std::size_t i)
{
    if (json[i] == '"')
        return skipString(json, i);
    // A number or word ends at the first separator. Inside an object there always is one, at the
    // latest the closing brace.
    if (json[i] != '{' && json[i] != '[')
        return json.find_first_of(",}] \t\n\r", i);
    for (int depth = 0; i < json.size();) {
        if (json[i] == '"') {
            i = skipString(json, i);
            continue;
        }
        // Braces and brackets share one count, which is enough once the nesting is known to match.
        // Strings are jumped over above, so the bracket within ["]"] does not count.
        depth += json[i] == '{' || json[i] == '[' ? 1 : json[i] == '}' || json[i] == ']' ? -1 : 0;
        ++i;
        if (depth == 0)
            break;
    }
    return i;
}

// The text of every member's value of the JSON object json, as written, in order.
std::vector<std::string_view> memberTexts(std::string_view json)
{
    std::vector<std::string_view> texts;
    // The added 1 steps over the opening brace. For {"code": 200 , "msg":"x"} the result is 200
    // and "x", the latter with its quotes. A repeated key adds a text each time, which keeps the
    // places in step with the parser's members.
    std::size_t i = skipBlanks(json, 0) + 1;
    while (i < json.size()) {
        i = skipBlanks(json, i);
        if (json[i] == '}')
            break;
        i = skipBlanks(json, skipString(json, i));
        i = skipBlanks(json, i + 1);
        const std::size_t end = skipValue(json, i);
        texts.push_back(json.substr(i, end - i));
        i = skipBlanks(json, end);
        i += json[i] == ',' ? 1 : 0;
    }
    return texts;
}

// The whole number a JSON number's text stands for, saturated far beyond any code; nothing when
// it has a fractional part. Its decimal point is moved by the exponent, then the digits past it
// must all be zero.
std::optional<long long> wholeNumberWritten(std::string_view text)
{
    // Needs a text that is already a valid JSON number; it does not look for stray characters.
    const bool negative = text.starts_with('-');
    text.remove_prefix(negative ? 1 : 0);
    const std::size_t e = std::min(text.find_first_of("eE"), text.size());
    long long exponent = 0;
    if (e < text.size()) {
        const std::string_view written = text.substr(e + 1);
        // Capped so that a very long exponent cannot overflow.
        for (char c : written.substr(written.starts_with('-') || written.starts_with('+') ? 1 : 0))
            exponent = std::min(exponent * 10 + (c - '0'), 100'000'000LL);
        exponent = written.starts_with('-') ? -exponent : exponent;
    }
    const std::string_view mantissa = text.substr(0, e);
    const std::size_t dot = std::min(mantissa.find('.'), mantissa.size());
    std::string digits(mantissa.substr(0, dot));
    if (dot < mantissa.size())
        digits += mantissa.substr(dot + 1);
    // The count of digits before the decimal point once the exponent has moved it. 12.50e1 has the
    // digits 1250 and the point at 2 + 1 = 3; only a zero lies past it, so the number is 125.
    long long point = (long long)dot + exponent;
    // Dropping a leading zero moves the point along: 0.02e2 starts as 002 with the point at 3 and
    // ends as 2 with the point at 1, which is 2.
    while (!digits.empty() && digits.front() == '0') {
        digits.erase(0, 1);
        --point;
    }
    // Zero stays zero whatever its exponent.
    if (digits.empty())
        return 0;
    for (long long k = std::max(point, 0LL); k < (long long)digits.size(); ++k) {
        if (digits[k] != '0')
            return std::nullopt;
    }
    if (point <= 0)
        return std::nullopt;
    constexpr long long beyondCodes = 1'000'000'000'000'000LL;
    long long value = 0;
    // Past the last digit zeros are filled in, so 2e3 becomes 2000. Stopping at the cap ends the
    // loop within sixteen rounds, even for an exponent of a hundred million.
    for (long long k = 0; k < point && value < beyondCodes; ++k)
        value = std::min(value * 10 + (k < (long long)digits.size() ? digits[k] - '0' : 0), beyondCodes);
    return negative ? -value : value;
}

// A strict reading of JSON (RFC 8259) of its own, apart from the client's: it copies the reply with
// every whole number that 64 bits cannot hold written as a text, as the client keeps it, so that the
// parser reads the copy; it gives nothing for a reply that is not JSON, whatever numbers it holds.
class LongNumberReading
{
public:
    // Keeps only a view, so the bytes must outlive the reader.
    explicit LongNumberReading(std::string_view json)
        : m_json(json)
    {
    }

    // Good for one call per object, as the reading goes on from m_at and never resets it. Only
    // blanks may follow the value. {"id":18446744073709551616} comes back as
    // {"id":"18446744073709551616"}.
    std::optional<std::string> copy()
    {
        if (!value(0) || skipBlanks(m_json, m_at) != m_json.size())
            return std::nullopt;
        std::string copy;
        std::size_t from = 0;
        // The ranges were noted while reading from left to right, so they are in order and do not
        // overlap, and one pass can splice in the quotes.
        for (const auto& [start, end] : m_long) {
            copy.append(m_json.substr(from, start - from)).append(1, '"');
            copy.append(m_json.substr(start, end - start)).append(1, '"');
            from = end;
        }
        return copy.append(m_json.substr(from));
    }

private:
    // Deeper than the parser goes, so that the parser, not this reading, sets the limit.
    static constexpr int maxDepth = 2 * int(simdjson::DEFAULT_MAX_DEPTH);

    // The end reads as '\0', which starts no token, so the callers stop or fail there without a
    // bounds check of their own.
    char peek() const { return m_at < m_json.size() ? m_json[m_at] : '\0'; }

    bool take(char c)
    {
        if (peek() != c)
            return false;
        ++m_at;
        return true;
    }

    void skip() { m_at = skipBlanks(m_json, m_at); }

    bool value(int depth)
    {
        skip();
        // Also bounds the recursion, since value() comes back here through object() and array().
        if (depth > maxDepth)
            return false;
        switch (peek()) {
        case '{':
            return object(depth + 1);
        case '[':
            return array(depth + 1);
        case '"':
            return string();
        case 't':
            return word("true");
        case 'f':
            return word("false");
        case 'n':
            return word("null");
        default:
            return number();
        }
    }

    bool object(int depth)
    {
        return elements('}', [&] {
            skip();
            if (!string())
                return false;
            skip();
            return take(':') && value(depth);
        });
    }

    bool array(int depth)
    {
        return elements(']', [&] { return value(depth); });
    }

    // The elements of the object or array opened at the current place, each read by element.
    template <typename Element> bool elements(char close, Element element)
    {
        // Steps over the opening bracket that value() has only looked at.
        ++m_at;
        skip();
        if (take(close))
            return true;
        // After a comma another element must follow, so [1,] fails while [] was accepted above.
        do {
            if (!element())
                return false;
            skip();
        } while (take(','));
        return take(close);
    }

    bool string()
    {
        if (!take('"'))
            return false;
        while (m_at < m_json.size()) {
            const char c = m_json[m_at++];
            if (c == '"')
                return true;
            // Control characters must be escaped in JSON. Bytes from 80 up pass, as
            // checkEncoding() deals with UTF-8.
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c == '\\' && !escape())
                return false;
        }
        return false;
    }

    bool escape()
    {
        const char c = peek();
        ++m_at;
        // The view leaves out the literal's closing zero, so the '\0' that peek() gives at the end
        // is not found and fails.
        if (std::string_view("\"\\/bfnrt").find(c) != std::string_view::npos)
            return true;
        if (c != 'u')
            return false;
        for (int k = 0; k < 4; ++k) {
            if (!std::isxdigit(static_cast<unsigned char>(peek())))
                return false;
            ++m_at;
        }
        return true;
    }

    // Does not look at what follows: truex passes here and fails when the caller finds neither a
    // comma nor a closing bracket.
    bool word(std::string_view text)
    {
        if (m_json.substr(m_at, text.size()) != text)
            return false;
        m_at += text.size();
        return true;
    }

    std::size_t digits()
    {
        const std::size_t from = m_at;
        while (peek() >= '0' && peek() <= '9')
            ++m_at;
        return m_at - from;
    }

    bool number()
    {
        const std::size_t start = m_at;
        const bool negative = take('-');
        const std::size_t integerStart = m_at;
        const std::size_t integerDigits = digits();
        // No digits, or a leading zero as in 012, is not JSON; a lone 0 is.
        if (integerDigits == 0 || (integerDigits > 1 && m_json[integerStart] == '0'))
            return false;
        bool whole = true;
        if (take('.')) {
            whole = false;
            if (digits() == 0)
                return false;
        }
        if (take('e') || take('E')) {
            whole = false;
            if (!take('+'))
                take('-');
            if (digits() == 0)
                return false;
        }
        const std::string_view integer = m_json.substr(integerStart, integerDigits);
        // Numbers with a fraction or an exponent stay as they are, however large. The noted range
        // begins at the sign, so the quotes enclose it, while the comparison takes the digits
        // alone.
        if (whole && beyond64Bits(integer, negative))
            m_long.emplace_back(start, m_at);
        return true;
    }

    // Compared as decimal texts: beyond 9223372036854775808 for a negative number, beyond
    // 18446744073709551615 for a positive one.
    static bool beyond64Bits(std::string_view digits, bool negative)
    {
        const std::string_view limit = negative ? "9223372036854775808" : "18446744073709551615";
        // Comparing texts of equal length orders them as numbers, since number() has refused
        // leading zeros. The limits themselves still fit and stay unquoted.
        return digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit);
    }

    std::string_view m_json;
    // Shared by all the reading methods: each starts here and leaves it after what it read. After
    // a failure the place means nothing, as the whole reading is given up.
    std::size_t m_at = 0;
    // Start and end offsets in m_json, the end not included.
    std::vector<std::pair<std::size_t, std::size_t>> m_long;
};

} // namespace

void fail(const char* what, std::string_view key)
{
    // The key is a view without a closing zero, so its length is passed along.
    std::fprintf(stderr, "reply check failed: %s%s%.*s\n", what, key.empty() ? "" : ": ", int(key.size()), key.data());
    std::abort();
}

// object must really be a JSON object, as the type error goes unchecked. The loop runs to the end
// because a later member of the same name wins. No value means that the member is absent; a null
// one is returned as such.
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

// The code is read from its text as written, never from the parser's number, which may have
// rounded it.
void checkCode(Json root, std::string_view body, int code)
{
    const std::vector<std::string_view> texts = memberTexts(body);
    std::optional<std::string_view> written;
    std::optional<Json> value;
    std::size_t place = 0;
    const simdjson::dom::object fields = root.get_object().value_unsafe();
    for (const simdjson::dom::key_value_pair field : fields) {
        // The document was made from the copy, the texts from the body itself. Quoting long
        // numbers changes neither the count nor the order of members, so equal places mean the
        // same member.
        if (place >= texts.size())
            fail("the reply's members and their texts are out of step");
        if (field.key == "code") {
            written = texts[place];
            value = field.value;
        }
        ++place;
    }
    if (!written)
        fail("a code without a JSON value");
    std::optional<long long> whole;
    // An integer beyond 64 bits arrives as a string too, and saturates there, so it cannot match.
    // A code that is null, a boolean, an object or an array leaves whole empty and fails as well.
    if (value->is_string())
        whole = wholeNumber(value->get_string().value_unsafe());
    else if (value->is_number())
        whole = wholeNumberWritten(*written);
    if (whole != std::optional<long long>(code))
        fail("the code is not the whole number the JSON holds", "code");
}

// The UTF-16 units that valid UTF-8 decodes to: one per character, two for a four-byte one.
qsizetype utf16Units(std::string_view utf8)
{
    qsizetype units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Counts each byte that is no continuation, and a four-byte lead once more: C3 A9 gives 1,
        // F0 9F 98 80 gives 2.
        units += (byte & 0xC0) != 0x80;
        units += byte >= 0xF0;
    }
    return units;
}

void checkText(std::optional<Json> json, const QString& text, const FieldSpec& field)
{
    const std::string_view key = keyOf(field.key);
    // Stateless, so half a surrogate pair at the end is an error at once and not held back for the
    // next call, and the second use below starts afresh.
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    const QByteArray utf8 = encoder.encode(text);
    if (encoder.hasError())
        fail("a text that is not valid UTF-8", key);
    if (field.text.keptWhole() && text.size() > TextLimits::whole)
        fail("a text kept whole past the bound of such texts", key);
    if (!json || !json->is_string())
        return;
    const std::string_view source = json->get_string().value_unsafe();
    if (std::string_view(utf8.constData(), utf8.size()) == source)
        return;
    // Cut: the rest is the string's start, and at most a character split in two short of the limit.
    const qsizetype limit = field.text.longest;
    const QByteArray kept = encoder.encode(text.chopped(1));
    // With a limit of 10, a longer source leaves 9 units and the ellipsis, or 8 and the ellipsis
    // where a surrogate pair would have been split. A source that fits the limit must not have
    // been cut at all.
    if (field.text.keptWhole() || utf16Units(source) <= limit || text.size() < limit - 1 || text.size() > limit
        || !text.endsWith(QChar(0x2026)) || !source.starts_with(std::string_view(kept.constData(), kept.size())))
        fail("a text that differs from its JSON string", key);
}

// Drops the UTF-8 byte order mark, which the JSON reading would refuse. The result points into
// body and must not outlive it.
std::string_view withoutMark(const QByteArray& body)
{
    std::string_view bytes(body.constData(), body.size());
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    return bytes;
}

Json parse(std::string_view bytes)
{
    // The returned element refers to this parser's document, so a second call invalidates the
    // first one's result.
    static simdjson::dom::parser parser;
    const std::optional<std::string> readable = LongNumberReading(bytes).copy();
    if (!readable)
        fail("a reply that is not JSON was accepted");
    Json root;
    // The copy may go at the end of the call, since simdjson keeps the strings in its own buffer.
    if (parser.parse(*readable).get(root) != simdjson::SUCCESS || !root.is_object())
        fail("a reply that is no JSON object was accepted");
    return root;
}

void checkEncoding(const QByteArray& body)
{
    if (!isValidUtf8(std::string_view(body.constData(), body.size())))
        fail("a reply that is not valid UTF-8 was accepted");
}

} // namespace ReplyChecks
