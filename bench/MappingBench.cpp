// Reply mapping against a bare JSON parse of the same bytes: the mapping's share of a large reply.

#include "net/BasePackage.h"
#include "net/JsonMapper.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace {

QByteArray trackReply(int points)
{
    QJsonArray data;
    for (int i = 0; i < points; ++i) {
        data.append(
            QJsonObject { { "direction", QString::number(i % 360) }, { "gpsSpeed", QString::number(20 + i % 60) },
                { "gpsTime", QStringLiteral("2024-05-01 08:%1:%2").arg(i / 60 % 60).arg(i % 60) },
                { "lat", QString::number(22.5 + i * 1e-5, 'f', 6) },
                { "lng", QString::number(113.9 + i * 1e-5, 'f', 6) } });
    }
    return QJsonDocument(QJsonObject { { "code", 0 }, { "msg", "ok" }, { "data", data } })
        .toJson(QJsonDocument::Compact);
}

QByteArray carListReply(int vehicles)
{
    QJsonArray data;
    for (int i = 0; i < vehicles; ++i) {
        const QString imei = QString::number(860000000000000LL + i);
        data.append(QJsonObject { { "chipId", imei }, { "deviceName", QStringLiteral("Vehicle %1").arg(i) },
            { "imei", imei }, { "type", "1" }, { "plateNum", QStringLiteral("A%1").arg(i, 5, 10, QLatin1Char('0')) },
            { "status", i % 2 }, { "carModels", QString::number(100 + i) }, { "createTime", "2024-01-01 00:00:00" },
            { "url", QStringLiteral("http://127.0.0.1/brand/%1.png").arg(i % 40) }, { "vechleNumber", "" },
            { "vehicleIcon", i % 3 ? "car" : "mtc" }, { "expirationStr", "true" } });
    }
    return QJsonDocument(QJsonObject { { "code", 0 }, { "msg", "ok" }, { "data", data } })
        .toJson(QJsonDocument::Compact);
}

// Not inlined, so that an instruction profiler can attribute each side on its own.
[[gnu::noinline]] void bareParse(benchmark::State& state, const QByteArray& bytes)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes));
}

template <typename Package> [[gnu::noinline]] void parseAndMap(benchmark::State& state, const QByteArray& bytes)
{
    for (auto _ : state) {
        const std::optional<Package> reply = JsonMapper::map<Package>(bytes);
        if (!reply)
            state.SkipWithError("the reply did not map");
        benchmark::DoNotOptimize(reply);
    }
}

const QByteArray& tracks()
{
    static const QByteArray bytes = trackReply(20000);
    return bytes;
}

const QByteArray& cars()
{
    static const QByteArray bytes = carListReply(500);
    return bytes;
}

void BM_TrackByTime_BareParse(benchmark::State& state)
{
    bareParse(state, tracks());
}
void BM_TrackByTime_ParseAndMap(benchmark::State& state)
{
    parseAndMap<TrackByTimePackage>(state, tracks());
}
void BM_CarList_BareParse(benchmark::State& state)
{
    bareParse(state, cars());
}
void BM_CarList_ParseAndMap(benchmark::State& state)
{
    parseAndMap<CarPackage>(state, cars());
}

} // namespace

BENCHMARK(BM_TrackByTime_BareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrackByTime_ParseAndMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CarList_BareParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CarList_ParseAndMap)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
