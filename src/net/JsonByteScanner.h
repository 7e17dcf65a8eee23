#pragma once
// Reads a reply's JSON as bytes, without a parser: before parsing, what parsing it will cost and the
// reply with its long numbers quoted so that the parser takes them; after, a root member's text as
// written, which the parsed document does not keep.

#include <QtGlobal>

#include <optional>
#include <string>
#include <string_view>

class JsonByteScanner
{
public:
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
    static ParseCost parseCost(std::string_view json);

    // The parser refuses a whole number beyond 64 bits; such a number (a 20-digit chip number, say)
    // becomes the text of its digits, which a text member keeps as written. Only a number where a
    // value belongs is quoted, its place read from the JSON's structure: a number written as a
    // member name, or any reply whose structure is broken, gives nothing, so the reply stays refused.
    // The quoted text has room for padding bytes after its end (a parser reading past the end then
    // needs no copy of it).
    static std::optional<std::string> quoteLongIntegers(std::string_view json, std::size_t padding);

    // The text of the last member named key of the JSON object json, as written (empty when there is
    // none). Read from the bytes, without a parser or a copy: json must be valid JSON (read after the
    // parser has taken it), and its root's member names are compared with key as their escapes read.
    static std::string_view rootMemberText(std::string_view json, std::string_view key);

    // JSON's blanks and digits, which the mapper reads too.
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
};
