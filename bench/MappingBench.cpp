// Reply mapping against a bare JSON parse of the same bytes: the mapping's share of a large reply.
// Prints each pair's ratio (median of interleaved repetitions) against its floor, the bare parse.
//   benchmarks                  wall time
//   benchmarks --instructions   one dump per measure for callgrind (bench/mapping-instructions.sh)

#include "net/BasePackage.h"
#include "net/JsonMapper.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Every field is derived from the index, so each run measures the same bytes. Point 3661 gets
// direction "61", speed "21" and time "08:1:1"; the clock part repeats after 3600 points. The 1e-5
// degree step survives the six printed decimals, so neighbouring points keep different
// coordinates.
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

// Numbers travel as text here, except status, which is a JSON number alternating between 0 and 1.
// Vehicle 7 gets plate "A00007" and the icon "car"; multiples of 3 get "mtc". The picture
// addresses repeat after 40 vehicles.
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
    // Without DoNotOptimize the unused document could let the compiler drop work that is meant to
    // be timed.
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes));
}

template <typename Package> [[gnu::noinline]] void parseAndMap(benchmark::State& state, const QByteArray& bytes)
{
    // The reply is created and destroyed inside the timed loop, as the bare parse's document is,
    // so freeing the memory counts on both sides.
    for (auto _ : state) {
        const std::optional<Package> reply = JsonMapper::map<Package>(bytes);
        // A failed mapping marks the run as an error, and ReportRuns leaves such a run out of the
        // ratios: a quick refusal must not count as a fast mapping.
        if (!reply)
            state.SkipWithError("the reply did not map");
        benchmark::DoNotOptimize(reply);
    }
}

// Built on the first call and then shared, so both sides read the same buffer. The benchmarks call
// this before their timed loop starts, which keeps the building out of the measured time.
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

// printRatios finds the measures by name, "BM_" + reply + "_BareParse" or "_ParseAndMap", so a
// renamed function has to be renamed there too.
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

// Keeps every repetition's time per measure, to print each ratio from medians at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Repetitions also yield aggregate runs (mean, median, deviation); mixed in with the
            // single repetitions they would distort the median taken here. The stored time is per
            // iteration, in the unit the benchmark was registered with.
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        }
    }

    void printRatios()
    {
        std::printf("\nmeasure                 client          floor (bare parse)  ratio  (aim: below 1.0)\n");
        for (const char* reply : { "TrackByTime", "CarList" }) {
            const double client = median("BM_" + std::string(reply) + "_ParseAndMap");
            const double floor = median("BM_" + std::string(reply) + "_BareParse");
            std::printf("%-22s  %10.3f %-4s  %10.3f %-7s  %5.2fx\n", reply, client, unit(reply), floor, unit(reply),
                client / floor);
        }
    }

private:
    // Has to agree with the Unit() of the registrations below, because the stored times are
    // already in that unit and are printed unconverted.
    static const char* unit(const std::string& reply) { return reply == "CarList" ? "us" : "ms"; }

    // Sorts the stored times in place and takes the middle one: the fifth of 9, or the upper of
    // the two middle ones for an even count.
    double median(const std::string& name)
    {
        std::vector<double>& times = m_times[name];
        // A measure that was filtered out or failed has no times and reads as 0.
        if (times.empty())
            return 0;
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }

    std::map<std::string, std::vector<double>> m_times;
};

// Three rounds of each side after a warm-up, each dumped under its measure's name.
template <typename Work> void dumpInstructions(const char* name, Work work)
{
    // The warm-up also builds the static reply on its first use, so that cost falls before the
    // counters are zeroed.
    work();
    CALLGRIND_ZERO_STATS;
    for (int round = 0; round < 3; ++round)
        work();
    // The dump holds the sum of three rounds; divide by 3 for a single pass. Outside valgrind
    // these macros do nothing.
    CALLGRIND_DUMP_STATS_AT(name);
}

// Bypasses the benchmark library, whose iteration count varies with speed: a fixed number of
// rounds keeps instruction counts comparable between runs.
int countInstructions()
{
    dumpInstructions("TrackByTime_BareParse", [] { benchmark::DoNotOptimize(QJsonDocument::fromJson(tracks())); });
    dumpInstructions(
        "TrackByTime_ParseAndMap", [] { benchmark::DoNotOptimize(JsonMapper::map<TrackByTimePackage>(tracks())); });
    dumpInstructions("CarList_BareParse", [] { benchmark::DoNotOptimize(QJsonDocument::fromJson(cars())); });
    dumpInstructions("CarList_ParseAndMap", [] { benchmark::DoNotOptimize(JsonMapper::map<CarPackage>(cars())); });
    return 0;
}

} // namespace

BENCHMARK(BM_TrackByTime_BareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrackByTime_ParseAndMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CarList_BareParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CarList_ParseAndMap)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--instructions") == 0)
        return countInstructions();
    // Candidate and floor interleaved over repetitions, unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    // Writable arrays, because Initialize takes char** arguments.
    char repetitions[] = "--benchmark_repetitions=9";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    // Placed ahead of the user's own flags, since the last value given for a flag wins: with
    // --benchmark_repetitions=3 on the command line, 9 is read first and then replaced by 3.
    args.insert(args.begin() + 1, { repetitions, interleave });
    int count = int(args.size());
    // Removes the flags it recognises and lowers count, so whatever is left after the program name
    // is unknown and ends the run with 1.
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Has to follow the run, as the medians need the times of all repetitions.
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
