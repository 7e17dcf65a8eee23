/*
 * Reads two differently shaped JSON replies into the same UpdateOffer. Both readers pass their
 * fields through integerOf and textOf, so a field may arrive as a number or as text. An absent
 * result means the reply held nothing usable, which is distinct from an offer whose isNewer is
 * false; an equal version is not newer.
 */
#include "account/UpdateOffer.h"

#include <QJsonArray>

namespace {

// Numbers and texts alike, as the replies carry either.
qint64 integerOf(const QJsonValue& value)
{
    // The conversion drops a fraction: 201.9 becomes 201.
    if (value.isDouble())
        return qint64(value.toDouble());
    return UpdateOffer::integerValue(value.toString());
}

QString textOf(const QJsonValue& value)
{
    // A missing field, or one that is neither number nor text, becomes an empty string.
    return value.isDouble() ? QString::number(value.toDouble()) : value.toString();
}

} // namespace

qint64 UpdateOffer::integerValue(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == QLatin1Char('-') || trimmed[end] == QLatin1Char('+')))
        ++end;
    // Stops at the first character that is no digit: "-3.5" gives -3 and "12b4" gives 12.
    while (end < trimmed.size() && trimmed[end] >= QLatin1Char('0') && trimmed[end] <= QLatin1Char('9'))
        ++end;
    bool ok = false;
    const qint64 value = trimmed.left(end).toLongLong(&ok);
    // An empty text, a lone sign and a number too large for qint64 all fail to convert and count
    // as 0.
    return ok ? value : 0;
}

qint64 UpdateOffer::storeVersionNumber(const QString& version)
{
    return integerValue(version.split(QLatin1Char('.')).join(QString()));
}

QString UpdateOffer::fileSizeText(qint64 bytes)
{
    // Decimal megabytes, not 1024-based: 52428800 bytes are 52.4288, shown as "52.4MB".
    const float megabytes = float(bytes) / 1000.0f / 1000.0f;
    return QString::asprintf("%.1fMB", double(megabytes));
}

std::optional<UpdateOffer> UpdateOffer::fromStoreLookup(
    const QJsonObject& reply, const QString& bundleIdentifier, qint64 buildVersion)
{
    // Without a "results" array the loop has nothing to visit and the result is absent.
    for (const QJsonValue& value : reply.value(QStringLiteral("results")).toArray()) {
        const QJsonObject entry = value.toObject();
        if (entry.value(QStringLiteral("bundleId")).toString() != bundleIdentifier)
            continue;
        UpdateOffer offer;
        offer.version = textOf(entry.value(QStringLiteral("version")));
        offer.fileSize = fileSizeText(integerOf(entry.value(QStringLiteral("fileSizeBytes"))));
        offer.openUrl = entry.value(QStringLiteral("trackViewUrl")).toString();
        offer.isNewer = buildVersion < storeVersionNumber(offer.version);
        return offer;
    }
    return std::nullopt;
}

std::optional<UpdateOffer> UpdateOffer::fromVersionCheck(const QJsonObject& reply, qint64 buildVersion)
{
    const QJsonValue data = reply.value(QStringLiteral("data"));
    if (!data.isObject())
        return std::nullopt;
    const QJsonObject fields = data.toObject();
    UpdateOffer offer;
    offer.version = textOf(fields.value(QStringLiteral("versionNo")));
    offer.openUrl = fields.value(QStringLiteral("downUrl")).toString();
    // The comparison uses "versionCode"; "versionNo" is only the text shown to the user.
    offer.isNewer = buildVersion < integerOf(fields.value(QStringLiteral("versionCode")));
    return offer;
}
