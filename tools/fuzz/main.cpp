// Writes the reply fuzzer's seed corpus and dictionary from the local tracking server's answers: per
// operation (and a few failures) the answer, a retyped copy, a copy with a null at the head of every
// array, one with a number, a text and a boolean there, and ones with its code written with a long
// fraction, with an exponent and as a number that underflows, each of them also with long numbers,
// and one with a long number as a member's name, each after its type's byte; and one long answer,
// past the mapper's large-reply path.
//   fuzz-corpus --out DIR [--dict FILE]

#include "ReplyTypes.h"

#include "server/DemoWorld.h"
#include "server/TrackServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <QUrlQuery>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using Params = QList<std::pair<QString, QString>>;

struct Operation
{
    QString name; // file name, the method unless one method is asked twice
    QString path; // "/api" or "/api/reg"
    QString method;
    Params params;
    std::uint8_t type;
};

class Corpus
{
public:
    Corpus(quint16 port, const QDir& out)
        : m_port(port)
        , m_out(out)
    {
    }

    // Asks the server as the client would and keeps the raw answer.
    QByteArray ask(const Operation& operation, const QByteArray& cookie)
    {
        QUrl url(u"http://127.0.0.1:%1%2"_s.arg(m_port).arg(operation.path));
        QUrlQuery query;
        query.addQueryItem(u"ver"_s, u"1"_s);
        query.addQueryItem(u"method"_s, operation.method);
        for (const auto& [key, value] : operation.params)
            query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
        url.setQuery(query);
        QNetworkRequest request(url);
        // The session is the cookie given here alone, so that a call without one is answered as such.
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        if (!cookie.isEmpty())
            request.setRawHeader("Cookie", cookie);
        QNetworkReply* reply = m_network.get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        return body;
    }

    // The answer as it came; the same answer with its numbers as texts and its number texts as
    // numbers, so that the seeds reach both readings of every member; with a null, and with a number,
    // a text and a boolean, heading every array, so that the elements a list skips come before the
    // records it keeps; each of these with long numbers; and one that is not JSON for a long number
    // where a name belongs. Gives the number of seeds written.
    int write(const Operation& operation, const QByteArray& cookie)
    {
        const QByteArray body = ask(operation, cookie);
        if (body.isEmpty())
            return 0;
        const QJsonObject reply = QJsonDocument::fromJson(body).object();
        collectKeys(reply);
        const std::pair<QString, QJsonValue> shapes[] = {
            { QString(), reply },
            { u"-retyped"_s, retype(reply) },
            { u"-null-heads"_s, withHeads(reply, { QJsonValue::Null }) },
            { u"-scalar-heads"_s, withHeads(reply, { 0, u"x"_s, false }) },
        };
        int written = writeSeed(operation, operation.name, body);
        for (const auto& [suffix, shape] : shapes) {
            if (!suffix.isEmpty())
                written += writeSeed(operation, operation.name + suffix, compact(shape));
            written += writeSeed(operation, operation.name + suffix + u"-long-numbers"_s, withLongNumbers(shape));
        }
        for (const auto& [suffix, code] : codesWritten) {
            written += writeSeed(operation, operation.name + suffix, withCode(compact(reply), code));
            written += writeSeed(
                operation, operation.name + suffix + u"-long-numbers"_s, withCode(withLongNumbers(reply), code));
        }
        // Not JSON, refused: a long number written where a member's name belongs.
        return written
            + writeSeed(operation, operation.name + u"-long-name"_s,
                withLongNumbers(reply).replace(R"(,"serial":)", R"(,98765432109876543210:0,"serial":)"));
    }

    // The answer with its list repeated until the reply is longer than minimumBytes.
    bool writeLong(const Operation& operation, const QByteArray& cookie, qsizetype minimumBytes)
    {
        QJsonObject reply = QJsonDocument::fromJson(ask(operation, cookie)).object();
        const QJsonArray records = reply.value(u"data"_s).toArray();
        if (records.isEmpty())
            return false;
        QJsonArray repeated;
        qsizetype size = 0;
        for (qsizetype i = 0; size <= minimumBytes; ++i) {
            const QJsonValue record = records.at(i % records.size());
            size += QJsonDocument(record.toObject()).toJson(QJsonDocument::Compact).size() + 1;
            repeated.append(record);
        }
        reply.insert(u"data"_s, repeated);
        return writeSeed(operation, operation.name + u"-long"_s, compact(reply));
    }

    const QSet<QString>& keys() const { return m_keys; }

private:
    bool writeSeed(const Operation& operation, const QString& name, const QByteArray& body)
    {
        QFile file(m_out.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(QByteArray(1, char(operation.type)) + body) > 0;
    }

    static QByteArray compact(const QJsonValue& value)
    {
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    }

    // Ways of writing the code that a double does not keep, each after its seed's suffix; \1 stands
    // for the code's digits. A code read from the rounded double instead of its text is a success
    // read from 1e-400 at once, and one changed digit of the long fraction makes a number that rounds
    // to a whole one.
    inline static const std::pair<QString, QString> codesWritten[] = {
        { u"-code-digits"_s, u"\\1.00000000000000000000"_s },
        { u"-code-exponent"_s, u"\\1E0"_s },
        { u"-code-underflow"_s, u"1e-400"_s },
    };

    static QByteArray withCode(const QByteArray& json, const QString& written)
    {
        static const QRegularExpression code(uR"(^\{"code":(-?\d+))"_s);
        return QString::fromUtf8(json).replace(code, u"{\"code\":"_s + written).toUtf8();
    }

    // The value with heads put before the elements of every array and leaf applied to every value
    // that is neither an array nor an object.
    template <typename Leaf> static QJsonValue rebuilt(const QJsonValue& value, const QJsonArray& heads, Leaf leaf)
    {
        if (value.isArray()) {
            QJsonArray array = heads;
            for (const QJsonValue element : value.toArray())
                array.append(rebuilt(element, heads, leaf));
            return array;
        }
        if (value.isObject()) {
            QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end(); ++it)
                it.value() = rebuilt(it.value(), heads, leaf);
            return object;
        }
        return leaf(value);
    }

    static QJsonValue withHeads(const QJsonValue& value, const QJsonArray& heads)
    {
        return rebuilt(value, heads, [](const QJsonValue& leaf) { return leaf; });
    }

    // The reply with a negative long number beside its code and every other text of digits (an IMEI,
    // an id) written as a number beyond 64 bits, which the client keeps as text: the parser reads
    // such a reply only after quoting them.
    static QByteArray withLongNumbers(const QJsonValue& reply)
    {
        static const QRegularExpression digits(u"^\\d+$"_s);
        QJsonObject object = rebuilt(reply, {}, [](const QJsonValue& leaf) {
            const bool written = leaf.isString() && digits.match(leaf.toString()).hasMatch();
            return written ? QJsonValue(longNumber(u"9876543210987654321"_s + leaf.toString())) : leaf;
        }).toObject();
        object.insert(u"code"_s, reply.toObject().value(u"code"_s));
        object.insert(u"serial"_s, longNumber(u"-98765432109876543210"_s));
        static const QRegularExpression marked(uR"re("@long@(-?\d+)")re"_s);
        return QString::fromUtf8(compact(object)).replace(marked, u"\\1"_s).toUtf8();
    }

    // QJsonDocument writes no number beyond a double: a marked text stands for one until it is written.
    static QString longNumber(const QString& digits) { return u"@long@"_s + digits; }

    static QJsonValue retype(const QJsonValue& value)
    {
        return rebuilt(value, {}, [](const QJsonValue& leaf) {
            if (leaf.isDouble())
                return QJsonValue(QString::number(leaf.toDouble(), 'g', 17));
            bool number = false;
            const double parsed = leaf.toString().toDouble(&number);
            return number ? QJsonValue(parsed) : leaf.isBool() ? QJsonValue(leaf.toBool() ? u"1"_s : u"0"_s) : leaf;
        });
    }

    void collectKeys(const QJsonValue& value)
    {
        if (value.isArray()) {
            for (const QJsonValue element : value.toArray())
                collectKeys(element);
        } else if (value.isObject()) {
            const QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end(); ++it) {
                m_keys.insert(it.key());
                collectKeys(it.value());
            }
        }
    }

    quint16 m_port;
    QDir m_out;
    QNetworkAccessManager m_network;
    QSet<QString> m_keys;
};

template <typename Package>
Operation op(const QString& method, const Params& params, const QString& path = u"/api"_s, QString name = {})
{
    return { name.isEmpty() ? method : name, path, method, params, replyTypeByte<Package>() };
}

QList<Operation> operations(const DemoWorld& world, const QString& tripStart, const QString& tripEnd)
{
    const QString user = DemoWorld::demoUserId;
    const QString car = DemoWorld::carImei;
    const QString other = DemoWorld::otherImei;
    const QString reg = u"/api/reg"_s;
    const QString brand = world.catalog().brands(QString()).first().toObject().value(u"id"_s).toString();
    const QString series = world.catalog().series(brand).first().toObject().value(u"id"_s).toString();
    const QString alertKind = world.catalog().alertKinds().first().toObject().value(u"id"_s).toString();
    const QString phone = u"13900139000"_s;
    return {
        op<LoginPackage>(u"login"_s,
            { { u"account"_s, DemoWorld::demoAccount }, { u"password"_s, DemoWorld::demoPassword },
                { u"tiemZones"_s, u"77"_s }, { u"language"_s, u"zh"_s } },
            reg),
        op<LoginPackage>(u"login"_s,
            { { u"account"_s, DemoWorld::demoAccount }, { u"password"_s, u"wrong"_s }, { u"tiemZones"_s, u"77"_s },
                { u"language"_s, u"en"_s } },
            reg, u"login-refused"_s),
        op<StringPackage>(u"registerValid"_s, { { u"phone"_s, phone } }, reg),
        op<StringPackage>(u"forgetValid"_s, { { u"phone"_s, DemoWorld::demoAccount } }, reg),
        op<StringPackage>(
            u"registerReview"_s, { { u"phone"_s, phone }, { u"validCode"_s, DemoWorld::verificationCode } }, reg),
        op<BasePackage>(u"registerPhone"_s, { { u"phone"_s, phone }, { u"password"_s, u"654321"_s } }, reg),
        op<BasePackage>(u"resetPassword"_s,
            { { u"phone"_s, phone }, { u"password"_s, u"654321"_s }, { u"validCode"_s, DemoWorld::verificationCode } },
            reg),
        op<BasePackage>(
            u"editUser"_s, { { u"name"_s, u"演示"_s }, { u"address"_s, u"a"_s }, { u"email"_s, u"e@x.cn"_s } }),
        op<validPackage>(u"validateDevice"_s, { { u"userId"_s, user }, { u"imei"_s, DemoWorld::spareOtherImei } }),
        op<CarPackage>(u"getCarList"_s, { { u"userId"_s, user } }),
        op<CarDetailPackage>(u"getDeviceDetail"_s, { { u"userId"_s, user }, { u"imei"_s, car } }),
        op<CarStatePackage>(u"getCarDeviceState"_s, { { u"userId"_s, user }, { u"imei"_s, car } }),
        op<CarStatePackage>(u"getHeartbeat"_s, { { u"userId"_s, user }, { u"imei"_s, other } }),
        op<CmdDataPackage>(u"sendCmd"_s,
            { { u"userId"_s, user }, { u"imei"_s, car }, { u"code"_s, u"SPKS#"_s }, { u"param"_s, u"0"_s } }),
        op<BasePackage>(u"sendDictate"_s,
            { { u"userId"_s, user }, { u"imei"_s, car }, { u"type"_s, u"1"_s }, { u"val"_s, u"1"_s } }),
        op<StringPackage>(u"setCarModel"_s, { { u"userId"_s, user }, { u"imei"_s, car }, { u"val"_s, u"1"_s } }),
        op<CommanListDataPackage>(
            u"getCommanList"_s, { { u"userId"_s, user }, { u"imei"_s, car }, { u"language"_s, u"zh"_s } }),
        op<SetPackage>(u"getConfigure"_s, { { u"userId"_s, user } }),
        op<AlarmFirstTypePackage>(u"getOneLevelType"_s, { { u"userId"_s, user }, { u"imei"_s, car } }),
        op<AlarmSecondTypePackage>(
            u"getChild"_s, { { u"userId"_s, user }, { u"imei"_s, car }, { u"alarmType"_s, alertKind } }),
        op<AlarmPackage>(u"getAlertInfo"_s,
            { { u"userId"_s, user }, { u"imei"_s, car }, { u"pageNo"_s, u"1"_s }, { u"pageSize"_s, u"10"_s },
                { u"type"_s, QString() } }),
        op<StringPackage>(u"getMsgUnReadCount"_s, { { u"userId"_s, user } }),
        op<MessagePackage>(u"getMessageInfo"_s,
            { { u"imei"_s, car }, { u"userId"_s, user }, { u"pageNo"_s, u"1"_s }, { u"pageSize"_s, u"10"_s } }),
        op<FencePackage>(u"getGeozoneInfo"_s, { { u"userId"_s, user }, { u"imei"_s, car } }),
        op<StringPackage>(u"enabledGeozone"_s, { { u"enable"_s, u"1"_s }, { u"imei"_s, car } }),
        op<StringPackage>(u"getGeozoneAlarmStatus"_s, { { u"imei"_s, car } }),
        op<CarBrandPackage>(u"getCarBrand"_s, { { u"type"_s, u"1"_s } }),
        op<CarSeriesPackage>(
            u"getCarBrand"_s, { { u"type"_s, u"2"_s }, { u"fid"_s, brand } }, u"/api"_s, u"getCarBrand-series"_s),
        op<CarModelsPackage>(
            u"getCarBrand"_s, { { u"type"_s, u"3"_s }, { u"fid"_s, series } }, u"/api"_s, u"getCarBrand-models"_s),
        op<CarLocationPackage>(u"getLocation"_s, { { u"userId"_s, user }, { u"imei"_s, car } }),
        op<SegmentByTimeDataPackage>(
            u"segmentPage"_s, { { u"pageNo"_s, u"1"_s }, { u"pageSize"_s, u"3"_s }, { u"imei"_s, car } }),
        op<SegmentByTimeDataPackage>(u"segmentByTime"_s,
            { { u"startTime"_s, tripStart.left(10) }, { u"endTime"_s, tripEnd.left(10) }, { u"imei"_s, car } }),
        op<TrackByTimePackage>(
            u"trackByTime"_s, { { u"startTime"_s, tripStart }, { u"endTime"_s, tripEnd }, { u"imei"_s, car } }),
        op<BasePackage>(u"alertgetSetting"_s,
            { { u"userId"_s, user }, { u"imei"_s, car }, { u"type"_s, alertKind }, { u"val"_s, u"1"_s } }),
        op<StringPackage>(u"editConfigure"_s,
            { { u"userId"_s, user }, { u"id"_s, u"1"_s }, { u"trunk"_s, u"1"_s }, { u"fortified"_s, u"0"_s } }),
        op<BasePackage>(u"geozoneSave"_s,
            { { u"userId"_s, user }, { u"imei"_s, car }, { u"radius"_s, u"500"_s }, { u"geom"_s, u"113.9,22.5"_s } }),
        op<BasePackage>(u"setCarEdit"_s,
            { { u"userId"_s, user }, { u"plateNum"_s, u"粤B12345"_s }, { u"deviceName"_s, u"My car"_s },
                { u"imei"_s, car } }),
        op<BasePackage>(u"addDeviceToUser"_s,
            { { u"userId"_s, user }, { u"plateNum"_s, u"A1"_s }, { u"imei"_s, DemoWorld::spareCarImei },
                { u"deviceName"_s, u"Spare"_s } }),
        op<BasePackage>(u"deleteCar"_s, { { u"userId"_s, user }, { u"imei"_s, DemoWorld::spareCarImei } }),
    };
}

// The first trip of the car, so that the track seed stays a few kilobytes.
std::pair<QString, QString> firstTrip(Corpus& corpus, const QByteArray& cookie)
{
    const QByteArray body
        = corpus.ask(op<SegmentByTimeDataPackage>(u"segmentPage"_s,
                         { { u"pageNo"_s, u"1"_s }, { u"pageSize"_s, u"1"_s }, { u"imei"_s, DemoWorld::carImei } }),
            cookie);
    const QJsonObject trip = QJsonDocument::fromJson(body)
                                 .object()
                                 .value(u"data"_s)
                                 .toObject()
                                 .value(u"segment"_s)
                                 .toArray()
                                 .first()
                                 .toObject();
    return { trip.value(u"startTime"_s).toString(), trip.value(u"endTime"_s).toString() };
}

bool writeDictionary(const QString& path, const QSet<QString>& keys)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&file);
    out << "# The keys of the tracking server's replies and the JSON that tends to break readers.\n";
    QStringList sorted(keys.cbegin(), keys.cend());
    sorted.sort();
    for (const QString& key : sorted)
        out << "\"\\\"" << key << "\\\"\"\n";
    for (const char* token :
        { R"("null")", R"("true")", R"("false")", R"("\\u0000")", R"("\\uFEFF")", R"("\xEF\xBB\xBF")", R"("\\ud800")",
            R"("1e308")", R"("1e-400")", R"(".00000000000000000001")", R"("-0.0")", R"("9223372036854775808")",
            R"("4294967296")", R"("[{}]")", R"("18446744073709551616")", R"("-9223372036854775809")",
            R"("98765432109876543210")", R"(",98765432109876543210:0")", R"("98765432109876543210:0,")" })
        out << token << '\n';
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Seed corpus and dictionary for the reply fuzzer."_s);
    parser.addHelpOption();
    parser.addOption({ u"out"_s, u"Folder for the corpus."_s, u"DIR"_s });
    parser.addOption({ u"dict"_s, u"Dictionary file to write."_s, u"FILE"_s });
    parser.process(app);
    if (!parser.isSet(u"out"_s)) {
        QTextStream(stderr) << "fuzz-corpus: --out DIR is needed\n";
        return 2;
    }
    const QDir out(parser.value(u"out"_s));
    if (!out.mkpath(u"."_s)) {
        QTextStream(stderr) << "fuzz-corpus: cannot create " << out.path() << '\n';
        return 1;
    }

    TrackServer server;
    const quint16 port = server.listen();
    if (port == 0)
        return 1;
    Corpus corpus(port, out);
    const QByteArray cookie = server.loginSession().toLatin1();
    const auto [tripStart, tripEnd] = firstTrip(corpus, cookie);

    int written = 0;
    const QList<Operation> asked = operations(server.world(), tripStart, tripEnd);
    for (const Operation& operation : asked)
        written += corpus.write(operation, cookie);
    // The answer to a call without a session.
    Operation expired = op<CarPackage>(u"getCarList"_s, { { u"userId"_s, DemoWorld::demoUserId } });
    expired.name = u"session-expired"_s;
    written += corpus.write(expired, {});
    // A trip past the size up to which the mapper keeps its parser's buffers.
    const auto track = std::find_if(
        asked.cbegin(), asked.cend(), [](const Operation& operation) { return operation.method == u"trackByTime"_s; });
    written += track != asked.cend() && corpus.writeLong(*track, cookie, 64 * 1024) ? 1 : 0;

    if (parser.isSet(u"dict"_s) && !writeDictionary(parser.value(u"dict"_s), corpus.keys()))
        return 1;
    QTextStream(stdout) << "fuzz-corpus: " << written << " replies in " << out.path() << '\n';
    return written > 0 ? 0 : 1;
}
