#pragma once
// What the store lookup and the version-check endpoint answer, read the way the update checker
// compares versions: the build version and the store version as integers, the size in megabytes.

#include <QJsonObject>
#include <QString>

#include <optional>

struct UpdateOffer
{
    QString version;
    // Only the store says how large the download is ("52.4MB").
    std::optional<QString> fileSize;
    QString openUrl;
    bool isNewer = false;

    // The first result whose "bundleId" is the application's; absent when none is.
    static std::optional<UpdateOffer> fromStoreLookup(
        const QJsonObject& reply, const QString& bundleIdentifier, qint64 buildVersion);
    // Absent when "data" is not an object.
    static std::optional<UpdateOffer> fromVersionCheck(const QJsonObject& reply, qint64 buildVersion);

    // The leading digits of the text as a number, 0 without any ("1.0" is 1).
    static qint64 integerValue(const QString& text);
    // The parts of a dotted version joined and read as an integer ("2.0.1" is 201).
    static qint64 storeVersionNumber(const QString& version);
    // Bytes in megabytes with one decimal ("52.4MB").
    static QString fileSizeText(qint64 bytes);
};
