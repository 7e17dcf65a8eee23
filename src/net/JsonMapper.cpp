#include "net/JsonMapper.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The longest prefix of text that reads as a decimal number: blanks, a sign, digits, and for
// floats a fraction and an exponent. Empty when the text does not start with a number.
QByteArray leadingNumber(const QString& text, bool allowFraction)
{
    const QByteArray bytes = text.toLatin1();
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\n' || bytes[i] == '\r'))
        ++i;
    const qsizetype start = i;
    if (i < bytes.size() && (bytes[i] == '+' || bytes[i] == '-'))
        ++i;
    auto digits = [&] {
        const qsizetype from = i;
        while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9')
            ++i;
        return i - from;
    };
    qsizetype count = digits();
    if (allowFraction && i < bytes.size() && bytes[i] == '.') {
        ++i;
        count += digits();
    }
    if (count == 0)
        return {};
    if (allowFraction && i < bytes.size() && (bytes[i] == 'e' || bytes[i] == 'E')) {
        const qsizetype mantissaEnd = i;
        ++i;
        if (i < bytes.size() && (bytes[i] == '+' || bytes[i] == '-'))
            ++i;
        if (digits() == 0)
            i = mantissaEnd;
    }
    return bytes.mid(start, i - start);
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

// A JSON integer keeps all its digits; other numbers go through double.
std::optional<qint64> exactInteger(QJsonValueConstRef value)
{
    const QVariant variant = value.toVariant();
    if (variant.typeId() == QMetaType::LongLong)
        return variant.toLongLong();
    return std::nullopt;
}

qint64 textToInt64(const QString& text)
{
    const QByteArray number = leadingNumber(text, false);
    if (number.isEmpty())
        return 0;
    bool ok = false;
    const qint64 result = number.toLongLong(&ok);
    if (ok)
        return result;
    return number.startsWith('-') ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

} // namespace

std::optional<QJsonObject> JsonMapper::parseObject(const QByteArray& utf8)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(utf8, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

FieldIndex::FieldIndex(FieldTable fields)
    : m_fields(fields)
{
    Q_ASSERT(fields.size() <= 64);
    m_byKey.reserve(fields.size());
    for (const FieldSpec& field : fields) {
        m_byKey.insert(QString(field.key), &field);
        if (field.required)
            m_requiredMask |= bit(&field);
    }
}

const FieldSpec* FieldIndex::find(const QString& key) const
{
    return m_byKey.value(key, nullptr);
}

// One pass over the object's members; a required member that never came fails the record.
bool JsonMapper::mapObject(const QJsonObject& object, void* record, const FieldIndex& fields)
{
    quint64 present = 0;
    for (auto it = object.constBegin(), end = object.constEnd(); it != end; ++it) {
        const FieldSpec* field = fields.find(it.key());
        if (!field)
            continue;
        if (!field->assign(record, it.value()))
            return false;
        present |= fields.bit(field);
    }
    return (fields.requiredMask() & ~present) == 0;
}

bool JsonMapper::readText(QJsonValueConstRef value, QString& out)
{
    switch (value.type()) {
    case QJsonValue::String:
        out = value.toString();
        return true;
    case QJsonValue::Bool:
        out = value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        return true;
    case QJsonValue::Double: {
        if (const std::optional<qint64> integer = exactInteger(value)) {
            out = QString::number(*integer);
            return true;
        }
        const double number = value.toDouble();
        if (std::trunc(number) == number && std::abs(number) < 9007199254740992.0)
            out = QString::number(static_cast<qint64>(number));
        else
            out = QString::number(number, 'g', QLocale::FloatingPointShortest);
        return true;
    }
    default:
        return false;
    }
}

bool JsonMapper::readInt64(QJsonValueConstRef value, qint64& out)
{
    switch (value.type()) {
    case QJsonValue::String:
        out = textToInt64(value.toString());
        return true;
    case QJsonValue::Bool:
        out = value.toBool() ? 1 : 0;
        return true;
    case QJsonValue::Double:
        if (const std::optional<qint64> integer = exactInteger(value))
            out = *integer;
        else
            out = clampedToInt64(value.toDouble());
        return true;
    default:
        return false;
    }
}

bool JsonMapper::readInt(QJsonValueConstRef value, int& out)
{
    qint64 wide = 0;
    if (!readInt64(value, wide))
        return false;
    out = static_cast<int>(std::clamp<qint64>(wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return true;
}

bool JsonMapper::readFloat(QJsonValueConstRef value, float& out)
{
    switch (value.type()) {
    case QJsonValue::String: {
        const QByteArray number = leadingNumber(value.toString(), true);
        out = number.isEmpty() ? 0.0f : static_cast<float>(number.toDouble());
        return true;
    }
    case QJsonValue::Bool:
        out = value.toBool() ? 1.0f : 0.0f;
        return true;
    case QJsonValue::Double:
        out = static_cast<float>(value.toDouble());
        return true;
    default:
        return false;
    }
}

// A code that is not a whole number must never read as 0 (success).
bool JsonMapper::readResultCode(QJsonValueConstRef value, int& out)
{
    qint64 code = 0;
    if (value.isString()) {
        bool ok = false;
        code = value.toString().trimmed().toLongLong(&ok, 10);
        if (!ok)
            return false;
    } else if (value.isDouble()) {
        if (const std::optional<qint64> integer = exactInteger(value)) {
            code = *integer;
        } else {
            const double number = value.toDouble();
            if (std::trunc(number) != number || std::abs(number) > 2147483648.0)
                return false;
            code = static_cast<qint64>(number);
        }
    } else {
        return false;
    }
    if (code < std::numeric_limits<int>::min() || code > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(code);
    return true;
}
