#pragma once
// Maps the server's JSON replies onto the plain model records. Every record describes its members
// once in a field table; the rules (presence, text and number conversion, nested records, lists)
// live here and nowhere else.

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <optional>
#include <span>
#include <type_traits>

// One member of a record: its JSON key, whether it must be present, and how to fill it.
struct FieldSpec
{
    QLatin1StringView key;
    bool required = false;
    // Returns false when the value cannot fill the member, which fails the record.
    bool (*assign)(void* record, QJsonValueConstRef value) = nullptr;
};

using FieldTable = std::span<const FieldSpec>;

// A field table with its keys hashed, so that each member of an object is dispatched in one lookup.
class FieldIndex
{
public:
    explicit FieldIndex(FieldTable fields);

    // The member that key names; null for a key that the record does not have.
    const FieldSpec* find(const QString& key) const;
    // One bit per required member, by its place in the table.
    quint64 requiredMask() const { return m_requiredMask; }
    quint64 bit(const FieldSpec* field) const { return quint64(1) << (field - m_fields.data()); }

private:
    FieldTable m_fields;
    QHash<QString, const FieldSpec*> m_byKey;
    quint64 m_requiredMask = 0;
};

class JsonMapper
{
public:
    // Decodes the reply bytes (which must be valid UTF-8 holding a JSON object) into a fresh record.
    template <typename Record> static std::optional<Record> map(const QByteArray& utf8);

    // The index of Record's field table, built on first use.
    template <typename Record> static const FieldIndex& index();
    // Fills record from object by the index; false when a member fails (record is then unusable).
    static bool mapObject(const QJsonObject& object, void* record, const FieldIndex& fields);

    static bool readText(QJsonValueConstRef value, QString& out);
    // A number, or a text read as a decimal number from its start ("12abc" is 12, "abc" is 0).
    static bool readInt(QJsonValueConstRef value, int& out);
    static bool readInt64(QJsonValueConstRef value, qint64& out);
    static bool readFloat(QJsonValueConstRef value, float& out);
    // The result code must be a whole number: an integral JSON number or a text holding only one.
    static bool readResultCode(QJsonValueConstRef value, int& out);

private:
    static std::optional<QJsonObject> parseObject(const QByteArray& utf8);
};

// Builds the field table entries of one record type.
template <typename Record> struct Fields
{
    template <auto Member> static constexpr FieldSpec required(const char* key)
    {
        return { QLatin1StringView(key), true, &assign<Member, true> };
    }
    template <auto Member> static constexpr FieldSpec optional(const char* key)
    {
        return { QLatin1StringView(key), false, &assign<Member, false> };
    }
    template <auto Member> static constexpr FieldSpec resultCode(const char* key)
    {
        return { QLatin1StringView(key), true, &assignResultCode<Member> };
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

    template <typename Model> static bool mapModel(QJsonValueConstRef value, Model& out)
    {
        return value.isObject() && JsonMapper::mapObject(value.toObject(), &out, JsonMapper::index<Model>());
    }

    template <typename T> static bool read(QJsonValueConstRef value, T& member, bool required)
    {
        if constexpr (std::is_same_v<T, QString>) {
            return JsonMapper::readText(value, member);
        } else if constexpr (std::is_same_v<T, std::optional<QString>>) {
            QString text;
            if (!JsonMapper::readText(value, text))
                return false;
            member = std::move(text);
            return true;
        } else if constexpr (std::is_same_v<T, int>) {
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
            if (!value.isArray())
                return false;
            const QJsonArray array = value.toArray();
            T list;
            list.reserve(array.size());
            for (const QJsonValueConstRef element : array) {
                if (element.isObject() && !mapModel(element, list.emplace_back()))
                    return false;
            }
            member = std::move(list);
            return true;
        } else {
            T nested {};
            if (!mapModel(value, nested))
                return false;
            member = std::move(nested);
            return true;
        }
    }

    template <auto Member, bool Required> static bool assign(void* record, QJsonValueConstRef value)
    {
        auto& member = static_cast<Record*>(record)->*Member;
        if (value.isNull())
            return !Required;
        return read(value, member, Required);
    }

    template <auto Member> static bool assignResultCode(void* record, QJsonValueConstRef value)
    {
        return JsonMapper::readResultCode(value, static_cast<Record*>(record)->*Member);
    }
};

template <typename Record> std::optional<Record> JsonMapper::map(const QByteArray& utf8)
{
    const std::optional<QJsonObject> object = parseObject(utf8);
    if (!object)
        return std::nullopt;
    Record record {};
    if (!mapObject(*object, &record, index<Record>()))
        return std::nullopt;
    return record;
}

template <typename Record> const FieldIndex& JsonMapper::index()
{
    static const FieldIndex fields(Record::fields());
    return fields;
}
