// What a reply just under the byte limit costs the main thread and the process, per shape, with the
// built-in bounds. Time: the main thread's CPU time of mapping it (or refusing it), against a floor
// measured in the same run, one bare pass over the same bytes (counting one byte value); medians of
// interleaved runs. Memory: the peak resident growth of mapping it once, each shape in a process of
// its own (memory one shape gives back would hide the next one's peak).
//   reply-cost-bench [runs]      (default 9)
//   reply-cost-bench --peak N    (internal: one shape's peak growth, in bytes)

#include "../../tests/support/CostlyReplies.h"
#include "../BenchSupport.h"

#include "net/BasePackage.h"
#include "net/BuiltInSettings.h"
#include "net/JsonMapper.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
#include <cstring>

namespace {

using CostlyReplies::listOf;
using CostlyReplies::withCode;

const QByteArray trackPoint = R"({"direction":"90","gpsSpeed":"42","gpsTime":"2024-01-15 09:00:00","lat":"22.543210",)"
                              R"("lng":"113.954321"})";

struct Shape
{
    const char* name;
    QByteArray (*body)();
    // The vehicle list carries its own record bound.
    bool vehicles;
};

const Shape kShapes[] = {
    { "trip of 20,000 points (2 MB)", [] { return listOf(trackPoint, 20000 * (trackPoint.size() + 1)); }, false },
    { "track points, 16 MB", [] { return listOf(trackPoint); }, false },
    { "vehicles, 16 MB", [] { return listOf(CostlyReplies::vehicle); }, true },
    { "[0,0,...], 16 MB", [] { return listOf("0"); }, false },
    { "[[],[],...], 16 MB", [] { return listOf("[]"); }, false },
    { "[\"\",\"\",...], 16 MB", [] { return listOf(R"("")"); }, false },
    { "one 16 MB text", [] { return CostlyReplies::longText(); }, false },
    { "[[],[],...] under the bound", [] { return listOf("[]", 7 * 1024 * 1024); }, false },
    { "  the same, code 0.0", [] { return withCode(listOf("[]", 7 * 1024 * 1024), "0.0"); }, false },
    { "long numbers, 16 MB", [] { return listOf("-98765432109876543210"); }, false },
    { "  the same, code 0e0", [] { return withCode(listOf("-98765432109876543210"), "0e0"); }, false },
};

// The built-in bounds, as the transport applies them.
ReplyBounds bounds(const Shape& shape)
{
    ReplyBounds result;
    result.records = BuiltInSettings::value(BuiltInSettings::MaxReplyRecords).toLongLong();
    result.memoryBytes = BuiltInSettings::value(BuiltInSettings::MaxReplyMemory).toLongLong();
    if (shape.vehicles)
        result.records = std::min(result.records, CarPackage::maxRecords);
    return result;
}

// Whether the reply mapped.
bool map(const Shape& shape, const QByteArray& body)
{
    return shape.vehicles ? JsonMapper::map<CarPackage>(body, bounds(shape)).has_value()
                          : JsonMapper::map<TrackByTimePackage>(body, bounds(shape)).has_value();
}

int printPeak(int index)
{
    const Shape& shape = kShapes[index];
    const QByteArray body = shape.body();
    if (!CostlyReplies::resetPeakResidentBytes())
        return 1;
    const qint64 before = CostlyReplies::peakResidentBytes();
    map(shape, body);
    QTextStream(stdout) << CostlyReplies::peakResidentBytes() - before << Qt::endl;
    return 0;
}

double peakMiB(int index)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--peak"), QString::number(index) });
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        return -1;
    return child.readAllStandardOutput().trimmed().toDouble() / (1024 * 1024);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 2 && std::strcmp(argv[1], "--peak") == 0)
        return printPeak(std::atoi(argv[2]));
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;

    QTextStream out(stdout);
    out << "shape                          outcome   main thread   floor (one pass)   ratio   peak growth\n";
    for (int index = 0; index < int(std::size(kShapes)); ++index) {
        const Shape& shape = kShapes[index];
        const QByteArray body = shape.body();
        bool mapped = false;
        std::vector<double> client;
        std::vector<double> floor;
        for (int run = 0; run < runs; ++run) {
            client.push_back(milliseconds([&] { mapped = map(shape, body); }));
            floor.push_back(milliseconds([&] {
                volatile qsizetype count = std::count(body.begin(), body.end(), '{');
                static_cast<void>(count);
            }));
        }
        const double clientMs = median(client);
        const double floorMs = median(floor);
        out << QStringLiteral("%1  %2  %3 ms  %4 ms  %5x  %6 MiB\n")
                   .arg(QString::fromUtf8(shape.name), -29)
                   .arg(mapped ? QStringLiteral("mapped ") : QStringLiteral("refused"))
                   .arg(clientMs, 9, 'f', 1)
                   .arg(floorMs, 14, 'f', 1)
                   .arg(clientMs / floorMs, 7, 'f', 1)
                   .arg(peakMiB(index), 9, 'f', 1);
        out.flush();
    }
    return 0;
}
