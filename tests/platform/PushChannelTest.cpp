// The push socket is one running client's: a second instance leaves it alone, a dead one's is taken over.

#include "platform/PushChannel.h"
#include "platform/PushClient.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A file-level list because qInstallMessageHandler takes a plain function pointer, so the handler
// can't capture a local one. It keeps its content between calls, so a test clears it before
// installing the handler.
QStringList s_warnings;

void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        s_warnings << text;
}

// A fresh UUID in every name keeps tests, and runs going on side by side, from reaching each
// other's channel, since send() finds its receiver by name alone.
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
    // The handler is in place only around second.listen(), so the list holds just what that call
    // logged. It is put back before the assertions, because a failing ASSERT returns from the test
    // and would leave it installed.
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    PushChannel second;
    const bool secondListens = second.listen(name);
    qInstallMessageHandler(previous);
    EXPECT_FALSE(secondListens);
    // An ASSERT rather than an EXPECT: first() on an empty list below would be undefined
    // behaviour.
    ASSERT_EQ(s_warnings.size(), 1);
    EXPECT_TRUE(s_warnings.first().contains(QStringLiteral("another running instance"))) << s_warnings.first().toStdString();

    QStringList firstGot;
    QStringList secondGot;
    QObject::connect(&first, &PushChannel::payloadReceived,
                     [&](const QVariantMap& payload) { firstGot << payload.value(QStringLiteral("content")).toString(); });
    QObject::connect(&second, &PushChannel::payloadReceived,
                     [&](const QVariantMap& payload) { secondGot << payload.value(QStringLiteral("content")).toString(); });
    // Both slots are connected before this send, so a payload that wrongly reached the second
    // channel would be recorded too.
    ASSERT_TRUE(PushChannel::send(name, R"({"content": "Left the fence"})"));
    ASSERT_TRUE(waitUntil([&] { return !firstGot.isEmpty(); }));
    EXPECT_EQ(firstGot, QStringList{QStringLiteral("Left the fence")});
    EXPECT_TRUE(secondGot.isEmpty());
}

TEST(PushChannel, TheSocketOfAClientThatDiedIsTakenOver)
{
    const QString name = uniqueName();
    // A plain file at the path where the socket would be: the name is taken, yet nobody answers
    // there, as after a client that ended without cleaning up.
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

// Each waiting instance stays connected to the owner; when the owner goes, one of them takes the
// name over, and when that one goes the last takes it in turn.
TEST(PushChannel, AnInstanceWaitingBehindTheOwnerReceivesThePushesOnceTheOwnerEnds)
{
    const QString name = uniqueName();
    std::vector<std::unique_ptr<PushChannel>> channels;
    std::vector<QStringList> got(3);
    for (int i = 0; i < 3; ++i) {
        channels.push_back(std::make_unique<PushChannel>());
        // The index is captured by value because the loop variable is gone when payloads arrive.
        // The lists are captured by reference, which holds because the vector has its three
        // entries from the start and never reallocates.
        QObject::connect(channels.back().get(), &PushChannel::payloadReceived,
            [&got, i](const QVariantMap& payload) { got[i] << payload.value(QStringLiteral("content")).toString(); });
        // Only channel 0 gets the name. For the others listen() returns false, but they stay alive
        // and wait behind it.
        EXPECT_EQ(channels.back()->listen(name), i == 0) << i;
    }
    // Sends one push and returns the index of the channel that got it, or -1 if none did. The
    // lists are emptied first, so a push from an earlier round can't count as an answer to this
    // one.
    const auto receiver = [&](const QString& content) {
        for (QStringList& list : got)
            list.clear();
        // Refused until a waiting instance has taken the name over.
        EXPECT_TRUE(waitUntil(
            [&] { return PushChannel::send(name, QStringLiteral(R"({"content": "%1"})").arg(content).toUtf8()); }));
        EXPECT_TRUE(waitUntil([&] { return got[0].size() + got[1].size() + got[2].size() > 0; }));
        int found = -1;
        for (int i = 0; i < 3; ++i) {
            if (!got[i].isEmpty()) {
                EXPECT_EQ(found, -1) << "delivered twice";
                EXPECT_EQ(got[i], QStringList { content });
                found = i;
            }
        }
        return found;
    };
    EXPECT_EQ(receiver(QStringLiteral("Engine on")), 0);
    // Destroying the owner is what frees the name; the next receiver() call keeps sending until
    // one of the two waiting channels accepts.
    channels[0].reset();
    const int second = receiver(QStringLiteral("Left the fence"));
    // Either waiting channel may win, so both indexes pass. The ASSERT also guards the lookup
    // below, where the -1 of an undelivered push would be out of range.
    ASSERT_TRUE(second == 1 || second == 2) << second;
    channels[second].reset();
    // The two waiting indexes add up to 3, so the one left is 3 - second: 2 if channel 1 took over
    // first, 1 if channel 2 did.
    EXPECT_EQ(receiver(QStringLiteral("Power cut")), 3 - second);
}

TEST(PushChannel, TheSocketGoesWithTheChannel)
{
    const QString name = uniqueName();
    const QString path = QDir::tempPath() + QLatin1Char('/') + name;
    {
        // The inner block ends the channel's life before the path is looked at again.
        PushChannel channel;
        ASSERT_TRUE(channel.listen(name));
        EXPECT_TRUE(QFile::exists(path));
    }
    EXPECT_FALSE(QFile::exists(path));
    QString error;
    EXPECT_FALSE(PushChannel::send(name, R"({"content": "Engine on"})", &error));
}

// Where the socket cannot be made yet, the channel tries again later on the clock.
TEST(PushChannel, ASocketThatCannotBeMadeYetIsTriedAgainLater)
{
    QTemporaryDir runtime;
    // Only the temporary folder exists, not "later" inside it, so the socket's path has no parent
    // folder and the first listen() has to fail.
    const QString folder = runtime.filePath(QStringLiteral("later"));
    const QString name = folder + QStringLiteral("/push");
    PushChannel channel;
    EXPECT_FALSE(channel.listen(name));
    QStringList got;
    QObject::connect(&channel, &PushChannel::payloadReceived,
        [&](const QVariantMap& payload) { got << payload.value(QStringLiteral("content")).toString(); });
    ASSERT_TRUE(QDir().mkpath(folder));
    // The folder alone changes nothing: the retry hangs on the manual clock, which has not moved
    // yet, so there is still no one to send to.
    EXPECT_FALSE(PushChannel::send(name, R"({"content": "Engine on"})"));
    // Five seconds on the manual clock are enough for the retry to come due, and no real time is
    // spent waiting.
    manualClock()->advance(5);
    ASSERT_TRUE(PushChannel::send(name, R"({"content": "Engine on"})"));
    ASSERT_TRUE(waitUntil([&] { return !got.isEmpty(); }));
}

// A push addressed to a tag reaches the client only while its push client holds the tag; one to
// everyone always does, whatever its keys.
TEST(PushChannel, AnAddressedPushArrivesOnlyWhileItsTagIsHeld)
{
    const QString name = uniqueName();
    PushChannel channel;
    ASSERT_TRUE(channel.listen(name));
    QStringList got;
    QObject::connect(&channel, &PushChannel::payloadReceived,
        [&](const QVariantMap& payload) { got << payload.value(QStringLiteral("content")).toString(); });
    const QString toEveryone = QStringLiteral("to everyone");
    // What arrived of a push to the car's tag followed by one to everyone (pushes sent one after
    // another may be read either way round).
    const auto arrived = [&](const QString& content, bool expected) {
        got.clear();
        EXPECT_TRUE(PushChannel::sendToTag(name, QStringLiteral("868120145233604"),
            QStringLiteral(R"({"content": "%1"})").arg(content).toUtf8()));
        // The body names a tag, but send() addresses no one, so the key must not filter the push.
        // The last round shows it: no tag is held and this one still arrives.
        EXPECT_TRUE(PushChannel::send(name, R"({"content": "to everyone", "tag": "868120145233605"})"));
        // The push to everyone doubles as the marker that ends the wait when the addressed one
        // should stay away. The result is not checked here, as a timeout shows up as a wrong text
        // in the comparison.
        waitUntil([&] { return got.contains(toEveryone) && (!expected || got.contains(content)); });
        // Sorting removes the order of arrival, so the expected text is fixed: "to everyone" comes
        // before "with its tag".
        got.sort();
        return got.join(u" | ").toStdString();
    };
    PushClient::sharedInstance()->setTags({ QStringLiteral("868120145233605") });
    EXPECT_EQ(arrived(QStringLiteral("with another tag"), false), "to everyone");
    PushClient::sharedInstance()->setTags({ QStringLiteral("868120145233605"), QStringLiteral("868120145233604") });
    EXPECT_EQ(arrived(QStringLiteral("with its tag"), true), "to everyone | with its tag");
    // The push client is shared by the whole process, so ending on an empty list also leaves no
    // tags behind for later tests.
    PushClient::sharedInstance()->setTags({});
    EXPECT_EQ(arrived(QStringLiteral("with the tags emptied"), false), "to everyone");
}

} // namespace
