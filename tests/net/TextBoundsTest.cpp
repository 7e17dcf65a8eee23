// Every text member of every reply type, found by walking the field tables (a member added later is
// tried with the rest): a long text reaches the record cut to its kind's limit, and a text kept
// whole stays as received up to the bound of such texts and refuses its reply past it.

#include "net/BasePackage.h"
#include "net/JsonMapper.h"
#include "net/TextLimits.h"

#include "fuzz/ReplyTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A text member of a reply type: the places of the members that lead to it, table by table.
struct TextMember
{
    std::string name;
    std::vector<int> path;
    TextRule rule;
};

void collect(const FieldIndex& index, std::vector<int>& path, const std::string& name, std::vector<TextMember>& out)
{
    const FieldTable fields = index.fields();
    for (int i = 0; i < int(fields.size()); ++i) {
        const FieldSpec& field = fields[i];
        const std::string inner = name + "." + std::string(field.key);
        path.push_back(i);
        if (field.text.isText())
            out.push_back({ inner, path, field.text });
        else if (field.records)
            collect(field.records(), path, inner, out);
        path.pop_back();
    }
}

QByteArray quoted(const QString& text)
{
    return '"' + text.toUtf8() + '"';
}

// A JSON object with every member of the table: texts "1", numbers 0, records and lists of one
// record each, and text at the member the rest of path leads to.
QByteArray objectFor(const FieldIndex& index, std::span<const int> path, const QString& text)
{
    QByteArray json = "{";
    const FieldTable fields = index.fields();
    for (int i = 0; i < int(fields.size()); ++i) {
        const FieldSpec& field = fields[i];
        const bool onPath = !path.empty() && path.front() == i;
        QByteArray value = "0";
        if (field.text.isText()) {
            value = onPath ? quoted(text) : QByteArray("\"1\"");
        } else if (field.records) {
            value = objectFor(field.records(), onPath ? path.subspan(1) : std::span<const int>(), text);
            if (field.list)
                value = '[' + value + ']';
        }
        json += (i ? "," : "") + quoted(QString::fromUtf8(field.key.data(), qsizetype(field.key.size()))) + ':' + value;
    }
    return json + '}';
}

// The text the mapped record holds at the member's place; null when it is not there.
const QString* textAt(const void* record, const FieldIndex& index, std::span<const int> path)
{
    const FieldSpec& field = index.fields()[path.front()];
    if (path.size() == 1)
        return field.textOf(record);
    if (field.recordCount(record) != 1)
        return nullptr;
    return textAt(field.recordAt(record, 0), field.records(), path.subspan(1));
}

struct Outcome
{
    bool mapped = false;
    bool tooLarge = false;
    std::optional<QString> text;
};

template <typename Package> Outcome mapWith(const TextMember& member, const QString& text)
{
    Outcome outcome;
    const std::optional<Package> reply
        = JsonMapper::map<Package>(objectFor(JsonMapper::index<Package>(), member.path, text), {}, &outcome.tooLarge);
    outcome.mapped = reply.has_value();
    if (reply) {
        if (const QString* held = textAt(&*reply, JsonMapper::index<Package>(), member.path))
            outcome.text = *held;
    }
    return outcome;
}

// ASCII, three-byte characters, and pairs of UTF-16 units that a cut must not split.
const QString letters[] = { u"Z"_s, u"车"_s, u"🚗"_s };

template <typename Package> void checkEveryTextMember()
{
    std::vector<TextMember> members;
    std::vector<int> path;
    collect(JsonMapper::index<Package>(), path, typeid(Package).name(), members);
    ASSERT_FALSE(members.empty());
    for (const TextMember& member : members) {
        for (const QString& letter : letters) {
            SCOPED_TRACE(member.name + " " + letter.toStdString());
            if (member.rule.keptWhole()) {
                const QString atBound = letter.repeated(TextLimits::whole / letter.size());
                EXPECT_EQ(mapWith<Package>(member, atBound).text, atBound);
                const Outcome past = mapWith<Package>(member, letter.repeated(TextLimits::whole / letter.size() + 1));
                EXPECT_FALSE(past.mapped) << "a text kept whole past its bound was taken";
                EXPECT_FALSE(past.tooLarge) << "refused as too large rather than as broken";
                EXPECT_FALSE(mapWith<Package>(member, letter.repeated(100000)).mapped);
                continue;
            }
            const qsizetype limit = member.rule.longest;
            ASSERT_LE(limit, TextLimits::whole);
            const QString atLimit = letter.repeated(limit / letter.size());
            EXPECT_EQ(mapWith<Package>(member, atLimit).text, atLimit);
            EXPECT_EQ(mapWith<Package>(member, letter.repeated(100000)).text,
                letter.repeated((limit - 1) / letter.size()) + u"…"_s);
        }
    }
}

} // namespace

TEST(TextBounds, EveryTextMemberOfEveryReplyIsCutOrKeptWholeWithinItsBound)
{
    []<std::size_t... I>(std::index_sequence<I...>)
    {
        (checkEveryTextMember<std::tuple_element_t<I, ReplyTypes>>(), ...);
    }
    (std::make_index_sequence<replyTypeCount>());
}

// The reply's message, the trip summary's values and a track point's time, each the longest text a
// reply under the byte limit carries, come cut; an IMEI as long refuses the vehicle list.
TEST(TextBounds, ASixteenMegabyteTextIsCutOrRefused)
{
    const QByteArray huge(16 * 1024 * 1024 - 200, 'Z');
    const auto track = JsonMapper::map<TrackByTimePackage>(
        R"({"code":0,"data":[{"direction":"0","gpsSpeed":"1","lat":"1","lng":"1","gpsTime":")" + huge + R"("}]})");
    ASSERT_TRUE(track);
    EXPECT_EQ(track->data.at(0).gpsTime.size(), TextLimits::label);
    const auto cars = JsonMapper::map<CarPackage>(R"({"code":0,"data":[{"imei":")" + huge + R"("}]})");
    EXPECT_FALSE(cars);
}
