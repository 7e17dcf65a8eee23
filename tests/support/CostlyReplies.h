#pragma once
// Replies just under the client's byte limit in the shapes that cost most to parse and map, and the
// process's peak resident memory that tells what one took. Shared by the tests and the bench.

#include <QByteArray>
#include <QFile>

#include <malloc.h>

namespace CostlyReplies {

constexpr qsizetype kLimitBytes = 16 * 1024 * 1024 - 64;

// A vehicle of a few members: a reply of them under the byte limit holds fewer JSON objects than
// the records any reply may hold, and far more than an account's vehicles.
inline const QByteArray vehicle
    = R"({"imei":"860000000000001","deviceName":"Vehicle 1","plateNum":"A00001","createTime":"2024-01-01 00:00:00"})";

// {"code":0,"data":[item,item,...]} of about size bytes.
inline QByteArray listOf(const QByteArray& item, qsizetype size = kLimitBytes)
{
    QByteArray body = R"({"code":0,"data":[)";
    body.reserve(size + 64);
    while (body.size() + item.size() + 3 < size)
        body += item + ',';
    body.chop(1);
    return body + "]}";
}

// The reply with its result code written as code instead.
inline QByteArray withCode(QByteArray reply, const QByteArray& code)
{
    const QByteArray head = R"({"code":0,)";
    Q_ASSERT(reply.startsWith(head));
    return reply.replace(0, head.size(), R"({"code":)" + code + ',');
}

// A reply whose message is one text of about size bytes.
inline QByteArray longText(qsizetype size = kLimitBytes)
{
    const QByteArray head = R"({"code":0,"msg":")";
    return head + QByteArray(size - head.size() - 2, 'x') + "\"}";
}

// The process's peak resident memory, in bytes, since the last reset (or its start).
inline qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// Memory given back so far returns to the system first, so that what follows cannot reuse it unseen.
inline bool resetPeakResidentBytes()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace CostlyReplies
