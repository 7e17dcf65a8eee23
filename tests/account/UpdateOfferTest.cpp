// Reading the store lookup and the version-check replies: integer versions, the size in
// megabytes, the entry of this application, a missing "data".

#include "account/UpdateOffer.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// The sample replies below repeat this text as their "bundleId", so changing it here means
// changing it there as well.
const QString bundle = QStringLiteral("net.autowatch.client");

// Text that does not parse gives an empty object rather than an error, so a sample with a typo
// acts like a reply without fields. The samples must be well-formed for the "offers nothing" tests
// to mean anything.
QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

} // namespace

// Leading blanks are skipped, a minus sign is accepted and reading stops at the first other
// character, so "1.0.0" gives 1. Text without a leading number gives 0.
TEST(UpdateOfferTest, IntegerValueReadsTheLeadingDigits)
{
    const std::pair<const char*, qint64> cases[] = {
        { "15", 15 },
        { "1.0", 1 },
        { "1.0.0", 1 },
        { "  42abc", 42 },
        { "abc", 0 },
        { "", 0 },
        { "-3", -3 },
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(UpdateOffer::integerValue(QString::fromLatin1(text)), value) << text;
}

// The dots drop out and the rest is read as one number: "2.0.1" becomes "201", then 201. "x.1"
// becomes "x1", which has no leading digit and gives 0.
TEST(UpdateOfferTest, StoreVersionJoinsItsParts)
{
    EXPECT_EQ(UpdateOffer::storeVersionNumber(QStringLiteral("2.0.1")), 201);
    EXPECT_EQ(UpdateOffer::storeVersionNumber(QStringLiteral("1.2.3")), 123);
    EXPECT_EQ(UpdateOffer::storeVersionNumber(QStringLiteral("10")), 10);
    EXPECT_EQ(UpdateOffer::storeVersionNumber(QStringLiteral("x.1")), 0);
}

// A megabyte is 1,000,000 bytes here: 52428800 gives 52.4288, shown as 52.4, where 1,048,576 would
// give 50.0.
TEST(UpdateOfferTest, FileSizeInMegabytesWithOneDecimal)
{
    EXPECT_EQ(UpdateOffer::fileSizeText(52428800), QStringLiteral("52.4MB"));
    EXPECT_EQ(UpdateOffer::fileSizeText(0), QStringLiteral("0.0MB"));
    EXPECT_EQ(UpdateOffer::fileSizeText(1940000), QStringLiteral("1.9MB"));
}

TEST(UpdateOfferTest, StoreLookupTakesTheFirstEntryOfThisApplication)
{
    const QJsonObject reply = json(R"({"results": [
        {"bundleId": "other.app", "version": "9.9", "fileSizeBytes": "1", "trackViewUrl": "https://store/other"},
        {"bundleId": "net.autowatch.client", "version": "2.0.1", "fileSizeBytes": "52428800",
         "trackViewUrl": "https://store/autowatch"},
        {"bundleId": "net.autowatch.client", "version": "3.0", "fileSizeBytes": "1", "trackViewUrl": "https://x"}]})");
    // The first entry belongs to another application and the third is never reached, although its
    // version is higher, because the second already matches.
    const std::optional<UpdateOffer> offer = UpdateOffer::fromStoreLookup(reply, bundle, 15);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->version, QStringLiteral("2.0.1"));
    EXPECT_EQ(offer->fileSize, QStringLiteral("52.4MB"));
    EXPECT_EQ(offer->openUrl, QStringLiteral("https://store/autowatch"));
    EXPECT_TRUE(offer->isNewer);
    // The comparison is strict: 201 against a current version of 201 still yields an offer, but
    // not a newer one.
    EXPECT_FALSE(UpdateOffer::fromStoreLookup(reply, bundle, 201)->isNewer);
}

TEST(UpdateOfferTest, StoreLookupWithoutThisApplicationOffersNothing)
{
    const char* replies[] = {
        R"({"results": [{"bundleId": "other.app", "version": "9.9"}]})",
        R"({"results": []})",
        R"({"resultCount": 0})",
    };
    for (const char* reply : replies)
        EXPECT_FALSE(UpdateOffer::fromStoreLookup(json(reply), bundle, 1)) << reply;
}

TEST(UpdateOfferTest, VersionCheckReadsItsDataObject)
{
    const std::optional<UpdateOffer> offer = UpdateOffer::fromVersionCheck(
        json(R"({"data": {"versionCode": "7", "versionNo": "1.7", "downUrl": "https://example.net/app"}})"), 1);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->version, QStringLiteral("1.7"));
    EXPECT_EQ(offer->openUrl, QStringLiteral("https://example.net/app"));
    // The version-check reply carries no size, so the field stays unset instead of reading
    // "0.0MB".
    EXPECT_FALSE(offer->fileSize);
    EXPECT_TRUE(offer->isNewer);

    // Numbers are accepted in place of strings. A JSON number keeps no trailing zero, so 1.0 comes
    // out as "1".
    const std::optional<UpdateOffer> same
        = UpdateOffer::fromVersionCheck(json(R"({"data": {"versionCode": 1, "versionNo": 1.0}})"), 1);
    ASSERT_TRUE(same);
    EXPECT_FALSE(same->isNewer);
    EXPECT_EQ(same->version, QStringLiteral("1"));
}

// Absent, array, string and null all fail to be an object and give an empty optional, unlike an
// equal version, which still gives an offer.
TEST(UpdateOfferTest, VersionCheckWithoutDataObjectOffersNothing)
{
    for (const char* reply : { R"({})", R"({"data": [1, 2]})", R"({"data": "none"})", R"({"data": null})" })
        EXPECT_FALSE(UpdateOffer::fromVersionCheck(json(reply), 1)) << reply;
}
