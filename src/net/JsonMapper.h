#pragma once
// Maps the server's JSON replies onto the plain model records. Every record describes its members
// once in a field table; the rules (presence, text and number conversion, nested records, lists)
// live here and nowhere else. A reply is parsed once (simdjson) and mapped straight from the parsed
// document: no intermediate JSON objects, and keys are matched as the bytes received.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

// One value of a parsed reply. Only the mapper's source knows the parser, so this header stays light.
class JsonValue;

// Why a text member is kept exactly as received rather than cut to its kind's limit.
enum class WholeText {
    No, // cut to its kind's limit: a text that screens only show
    Id, // names a record to the server or to another reply
    Code, // compared with fixed values or sent with a command, never shown as it stands
    Secret, // a password: cutting it would change it
    SentBack, // carried back in a request as received
};

// How a text member is bounded: cut to longest characters, or kept whole (then refused, with the
// reply, when it is longer than TextLimits::whole). longest is 0 for a member that is no text.
struct TextRule
{
    qsizetype longest = 0;
    WholeText whole = WholeText::No;

    constexpr bool isText() const { return longest > 0; }
    constexpr bool keptWhole() const { return whole != WholeText::No; }
};

class FieldIndex;

// One member of a record: its JSON key, whether it must be present, how to fill it, how its text is
// bounded, and how to read it back (for whoever walks mapped records by their tables).
struct FieldSpec
{
    std::string_view key;
    bool required = false;
    // Returns false when the value cannot fill the member, which fails the record.
    bool (*assign)(void* record, const JsonValue& value, const FieldSpec& field) = nullptr;
    TextRule text {};
    // A text member's text; null when an optional one is absent.
    const QString* (*textOf)(const void* record) = nullptr;
    // A member holding records (one, one that may be absent, or a list from an array): their index,
    // and each one.
    bool list = false;
    const FieldIndex& (*records)() = nullptr;
    qsizetype (*recordCount)(const void* record) = nullptr;
    const void* (*recordAt)(const void* record, qsizetype i) = nullptr;
};

using FieldTable = std::span<const FieldSpec>;

// A record's field table ready for matching the members of a JSON object.
class FieldIndex
{
public:
    FieldIndex(FieldTable fields, std::size_t recordSize);

    // The place in the table of the member that key names, -1 for a key that the record does not
    // have. Replies list their members in one order, so from, the place after the member found
    // last, is tried first and is nearly always the one.
    int find(std::string_view key, int from) const;
    FieldTable fields() const { return m_fields; }
    // One bit per required member, by its place in the table.
    quint64 requiredMask() const { return m_requiredMask; }
    // What one record of the type takes in memory, texts and nested records aside.
    std::size_t recordSize() const { return m_recordSize; }

private:
    FieldTable m_fields;
    quint64 m_requiredMask = 0;
    std::size_t m_recordSize = 0;
};

// What one reply may cost. A reply past either bound is refused as too large (like a body over the
// byte limit), not as one that does not fit its type.
struct ReplyBounds
{
    // JSON objects in the reply, counted before it is parsed: each may become a record.
    qint64 records = 200000;
    // The memory that parsing and mapping the reply may take: the parser's copy of the reply and its
    // document, told from the bytes before anything is parsed, then the records and texts mapped.
    qint64 memoryBytes = 80 * 1024 * 1024;
};

class JsonMapper
{
public:
    // Decodes the reply bytes into a fresh record; nothing unless they are valid UTF-8 holding one
    // JSON object (a leading byte-order mark is allowed) whose members fit the record within the
    // bounds. tooLarge, when given, tells a reply past the bounds from one that does not fit.
    template <typename Record>
    static std::optional<Record> map(const QByteArray& utf8, const ReplyBounds& bounds = {}, bool* tooLarge = nullptr);

    // The index of Record's field table, built on first use.
    template <typename Record> static const FieldIndex& index();
    // Fills record from a JSON object by the index. A repeated key counts once, with its last value.
    // False when the value is no object or a member fails (record is then unusable).
    static bool mapObject(const JsonValue& value, void* record, const FieldIndex& fields);
    // Appends a record per object of a JSON array (other elements are skipped); false when the
    // value is no array or an element fails. Nothing is reserved ahead: the array's length says
    // nothing about how many of its elements are objects.
    static bool mapArray(const JsonValue& value, void* list, bool (*append)(void* list, const JsonValue& object));

    static bool isNull(const JsonValue& value);
    // A text member cut to rule.longest characters (TextLimits::cut), reading no more of a long text
    // than it keeps; or, kept whole, as received: one longer than TextLimits::whole is no such text
    // and refuses the whole reply (false, and the reply fails to map however deep the member lies).
    static bool readText(const JsonValue& value, QString& out, TextRule rule);
    // A number, or a text read as a decimal number from its start ("12abc" is 12, "abc" is 0).
    static bool readInt(const JsonValue& value, int& out);
    static bool readInt64(const JsonValue& value, qint64& out);
    static bool readFloat(const JsonValue& value, float& out);
    // The result code must be exactly a whole number as written: a JSON number whose text stands
    // for one (a fraction or exponent is read from the text, never from the rounded double), or a
    // text holding only one (with blanks around it at most). It is a member of the reply's root.
    static bool readResultCode(const JsonValue& value, int& out);

private:
    static bool mapDocument(
        const QByteArray& utf8, void* record, const FieldIndex& fields, const ReplyBounds& bounds, bool* tooLarge);
};

// Builds the field table entries of one record type. A text member is cut to its kind's limit
// (requiredText, optionalText) unless declared whole with its reason (requiredWhole, optionalWhole);
// required and optional take no text member, so none reaches the screens unbounded by omission.
template <typename Record> struct Fields
{
    template <auto Member> static constexpr FieldSpec required(const char* key)
    {
        return fieldOf<Member, true, false>(key, {});
    }
    template <auto Member> static constexpr FieldSpec optional(const char* key)
    {
        return fieldOf<Member, false, false>(key, {});
    }
    template <auto Member> static constexpr FieldSpec requiredText(const char* key, qsizetype longest)
    {
        return fieldOf<Member, true, true>(key, { longest, WholeText::No });
    }
    template <auto Member> static constexpr FieldSpec optionalText(const char* key, qsizetype longest)
    {
        return fieldOf<Member, false, true>(key, { longest, WholeText::No });
    }
    template <auto Member> static constexpr FieldSpec requiredWhole(const char* key, WholeText reason)
    {
        return fieldOf<Member, true, true>(key, { std::numeric_limits<qsizetype>::max(), reason });
    }
    template <auto Member> static constexpr FieldSpec optionalWhole(const char* key, WholeText reason)
    {
        return fieldOf<Member, false, true>(key, { std::numeric_limits<qsizetype>::max(), reason });
    }
    template <auto Member> static constexpr FieldSpec resultCode(const char* key)
    {
        return { std::string_view(key), true, &assignResultCode<Member> };
    }

private:
    template <typename T> struct IsOptional : std::false_type
    {
    };
    template <typename T> struct IsOptional<std::optional<T>> : std::true_type
    {
    };
    template <typename T> struct IsList : std::false_type
    {
    };
    template <typename T> struct IsList<QList<T>> : std::true_type
    {
    };

    template <auto Member> using MemberType = std::decay_t<decltype(std::declval<Record&>().*Member)>;
    template <typename T>
    static constexpr bool isText = std::is_same_v<T, QString> || std::is_same_v<T, std::optional<QString>>;
    template <typename T>
    static constexpr bool isNumber = std::is_same_v<T, int> || std::is_same_v<T, qint64> || std::is_same_v<T, float>;

    // The records a member holds: one, one that may be absent, or a list.
    template <typename T> struct Nested
    {
        using Model = T;
        static qsizetype count(const T&) { return 1; }
        static const Model* at(const T& member, qsizetype) { return &member; }
    };
    template <typename T> struct Nested<std::optional<T>>
    {
        using Model = T;
        static qsizetype count(const std::optional<T>& member) { return member ? 1 : 0; }
        static const Model* at(const std::optional<T>& member, qsizetype) { return &*member; }
    };
    template <typename T> struct Nested<QList<T>>
    {
        using Model = T;
        static qsizetype count(const QList<T>& member) { return member.size(); }
        static const Model* at(const QList<T>& member, qsizetype i) { return &member.at(i); }
    };

    template <auto Member, bool Required, bool TextRuleGiven>
    static constexpr FieldSpec fieldOf(const char* key, TextRule rule)
    {
        using T = MemberType<Member>;
        static_assert(!isText<T> || TextRuleGiven,
            "a text member is cut to its kind's limit (requiredText, optionalText) or declared whole with its "
            "reason (requiredWhole, optionalWhole)");
        static_assert(isText<T> || !TextRuleGiven, "only a text member has a text rule");
        FieldSpec field { std::string_view(key), Required, nullptr, rule };
        if constexpr (isText<T>) {
            field.assign = &assignText<Member, Required>;
            field.textOf = &textOf<Member>;
        } else {
            field.assign = &assign<Member, Required>;
            if constexpr (!isNumber<T>) {
                using N = Nested<T>;
                field.list = IsList<T>::value;
                field.records = &JsonMapper::index<typename N::Model>;
                field.recordCount
                    = [](const void* record) { return N::count(static_cast<const Record*>(record)->*Member); };
                field.recordAt = [](const void* record, qsizetype i) -> const void* {
                    return N::at(static_cast<const Record*>(record)->*Member, i);
                };
            }
        }
        return field;
    }

    template <typename Model> static bool mapModel(const JsonValue& value, Model& out)
    {
        return JsonMapper::mapObject(value, &out, JsonMapper::index<Model>());
    }

    template <typename Model> static bool mapList(const JsonValue& value, QList<Model>& out)
    {
        QList<Model> list;
        const bool mapped = JsonMapper::mapArray(value, &list, [](void* list, const JsonValue& object) {
            return mapModel(object, static_cast<QList<Model>*>(list)->emplace_back());
        });
        if (mapped)
            out = std::move(list);
        return mapped;
    }

    template <typename T> static bool read(const JsonValue& value, T& member, bool required)
    {
        if constexpr (std::is_same_v<T, int>) {
            return JsonMapper::readInt(value, member);
        } else if constexpr (std::is_same_v<T, qint64>) {
            return JsonMapper::readInt64(value, member);
        } else if constexpr (std::is_same_v<T, float>) {
            return JsonMapper::readFloat(value, member);
        } else if constexpr (IsOptional<T>::value) {
            // A nested record that does not fit leaves an optional member absent.
            typename T::value_type nested {};
            if (mapModel(value, nested))
                member = std::move(nested);
            else
                member.reset();
            return member.has_value() || !required;
        } else if constexpr (IsList<T>::value) {
            return mapList(value, member);
        } else {
            T nested {};
            if (!mapModel(value, nested))
                return false;
            member = std::move(nested);
            return true;
        }
    }

    template <auto Member, bool Required> static bool assign(void* record, const JsonValue& value, const FieldSpec&)
    {
        if (JsonMapper::isNull(value))
            return !Required;
        return read(value, static_cast<Record*>(record)->*Member, Required);
    }

    template <auto Member, bool Required>
    static bool assignText(void* record, const JsonValue& value, const FieldSpec& field)
    {
        if (JsonMapper::isNull(value))
            return !Required;
        QString text;
        if (!JsonMapper::readText(value, text, field.text))
            return false;
        static_cast<Record*>(record)->*Member = std::move(text);
        return true;
    }

    template <auto Member> static const QString* textOf(const void* record)
    {
        const auto& member = static_cast<const Record*>(record)->*Member;
        if constexpr (std::is_same_v<MemberType<Member>, QString>)
            return &member;
        else
            return member ? &*member : nullptr;
    }

    template <auto Member> static bool assignResultCode(void* record, const JsonValue& value, const FieldSpec&)
    {
        return JsonMapper::readResultCode(value, static_cast<Record*>(record)->*Member);
    }
};

template <typename Record>
std::optional<Record> JsonMapper::map(const QByteArray& utf8, const ReplyBounds& bounds, bool* tooLarge)
{
    Record record {};
    if (!mapDocument(utf8, &record, index<Record>(), bounds, tooLarge))
        return std::nullopt;
    return record;
}

template <typename Record> const FieldIndex& JsonMapper::index()
{
    static const FieldIndex fields(Record::fields(), sizeof(Record));
    return fields;
}
