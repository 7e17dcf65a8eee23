// The push socket is one running client's: a second instance leaves it alone, a dead one's is taken over.

#include "platform/PushChannel.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

QStringList s_warnings;

void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        s_warnings << text;
}

QString uniqueName()
{
    return QStringLiteral("autowatch-push-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
}

TEST(PushChannel, ASecondInstanceLeavesTheRunningOnesSocketAloneAndSaysSoOnce)
{
    const QString name = uniqueName();
    PushChannel first;
    ASSERT_TRUE(first.listen(name));

    s_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    PushChannel second;
    const bool secondListens = second.listen(name);
    qInstallMessageHandler(previous);
    EXPECT_FALSE(secondListens);
    ASSERT_EQ(s_warnings.size(), 1);
    EXPECT_TRUE(s_warnings.first().contains(QStringLiteral("another running instance"))) << s_warnings.first().toStdString();

    QStringList firstGot;
    QStringList secondGot;
    QObject::connect(&first, &PushChannel::payloadReceived,
                     [&](const QVariantMap& payload) { firstGot << payload.value(QStringLiteral("content")).toString(); });
    QObject::connect(&second, &PushChannel::payloadReceived,
                     [&](const QVariantMap& payload) { secondGot << payload.value(QStringLiteral("content")).toString(); });
    ASSERT_TRUE(PushChannel::send(name, R"({"content": "Left the fence"})"));
    ASSERT_TRUE(waitUntil([&] { return !firstGot.isEmpty(); }));
    EXPECT_EQ(firstGot, QStringList{QStringLiteral("Left the fence")});
    EXPECT_TRUE(secondGot.isEmpty());
}

TEST(PushChannel, TheSocketOfAClientThatDiedIsTakenOver)
{
    const QString name = uniqueName();
    QFile stale(QDir::tempPath() + QLatin1Char('/') + name);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    PushChannel channel;
    ASSERT_TRUE(channel.listen(name));
    QStringList got;
    QObject::connect(&channel, &PushChannel::payloadReceived,
                     [&](const QVariantMap& payload) { got << payload.value(QStringLiteral("content")).toString(); });
    ASSERT_TRUE(PushChannel::send(name, R"({"content": "Engine on"})"));
    ASSERT_TRUE(waitUntil([&] { return !got.isEmpty(); }));
}

} // namespace
