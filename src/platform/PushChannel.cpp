/*
 * Receives JSON lines on a local socket and emits them as variant maps; its static senders write
 * one line over a short-lived connection. listen first probes for a live owner of the name: if one
 * answers, the channel keeps that connection and waits for it to break, otherwise it serves the
 * name itself. When serving fails, takeOver repeats both steps after a delay. Received data runs
 * from accept through readLines to deliver, which checks addressed pushes against the tags held by
 * PushClient.
 */
#include "platform/PushChannel.h"

#include "platform/PushClient.h"
#include "platform/Scheduler.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace {

constexpr int kConnectTimeoutMs = 2000;
constexpr int kProbeTimeoutMs = 500;
constexpr double kRetrySeconds = 5.0;
// A payload is a small dictionary; anything far larger is not one.
constexpr qint64 kMaxLineBytes = 64 * 1024;
// A push addressed to a tag travels as {"tag": "...", "payload": {...}}.
const QString kTagKey = QStringLiteral("tag");
const QString kPayloadKey = QStringLiteral("payload");

std::optional<QJsonObject> parseObject(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

std::optional<QJsonObject> parsePayload(const QByteArray& json, QString* error)
{
    std::optional<QJsonObject> object = parseObject(json);
    if (!object && error)
        *error = QStringLiteral("the payload is not a JSON object");
    return object;
}

// Compact JSON has no line breaks between tokens and escapes those inside strings, so one object
// stays on one line, as the receiver's line-based reading requires.
QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

PushChannel::PushChannel(QObject* parent)
    : QObject(parent)
{
    connect(&m_server, &QLocalServer::newConnection, this, &PushChannel::accept);
}

bool PushChannel::listen(const QString& name)
{
    m_name = name;
    if (watchOwner()) {
        qWarning(
            "push channel: another running instance receives the pushes on \"%s\"; this one takes over when it ends",
            qPrintable(name));
        return false;
    }
    if (serve())
        return true;
    qWarning("push channel: cannot listen: %s", qPrintable(m_server.errorString()));
    retryLater();
    return false;
}

// Asked before listening: with access options the listen would replace a live socket silently. A
// live instance accepts at once, a socket left by one that died refuses. The connection is kept,
// and it breaks when that instance ends.
bool PushChannel::watchOwner()
{
    auto owner = std::make_unique<QLocalSocket>();
    owner->connectToServer(m_name);
    if (!owner->waitForConnected(kProbeTimeoutMs))
        return false;
    // takeOver destroys the socket that is emitting this signal, so the call is posted to a later
    // turn of the loop instead of being made from inside the signal.
    connect(owner.get(), &QLocalSocket::disconnected, this,
        [this] { Scheduler::sharedInstance()->post([this] { takeOver(); }, this); });
    m_owner = std::move(owner);
    return true;
}

bool PushChannel::serve()
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server.listen(m_name))
        return true;
    // Both callers come here only after watchOwner failed to connect, so the name is removed when
    // no listener answered the probe, and listening is then tried once more.
    QLocalServer::removeServer(m_name);
    return m_server.listen(m_name);
}

// Another waiting instance may have been quicker; then this one waits for that one.
void PushChannel::takeOver()
{
    m_owner.reset();
    if (!watchOwner() && !serve())
        retryLater();
}

void PushChannel::retryLater()
{
    Scheduler::sharedInstance()->after(kRetrySeconds, this, [this] { takeOver(); });
}

void PushChannel::accept()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readLines(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Data may have arrived before readyRead was connected, and no further signal is promised
        // for it, so whatever is there is read at once.
        readLines(socket);
    }
}

void PushChannel::readLines(QLocalSocket* socket)
{
    while (socket->canReadLine())
        deliver(socket->readLine().trimmed());
    // Complete lines are consumed by now, so this measures the unfinished one: 65536 buffered
    // bytes may stay, 65537 abort the connection.
    if (socket->bytesAvailable() > kMaxLineBytes) {
        qWarning("push channel: payload too long, dropped");
        socket->abort();
    }
}

void PushChannel::deliver(const QByteArray& line)
{
    if (line.isEmpty())
        return;
    const std::optional<QJsonObject> object = parseObject(line);
    if (!object) {
        qWarning("push channel: not a JSON object, dropped");
        return;
    }
    const QJsonValue tag = object->value(kTagKey);
    const QJsonValue payload = object->value(kPayloadKey);
    // An addressed push has exactly these two keys with these types. An object with a tag but no
    // payload, or with a third key, goes out whole as an ordinary payload without a tag check.
    if (object->size() != 2 || !tag.isString() || !payload.isObject()) {
        emit payloadReceived(object->toVariantMap());
        return;
    }
    // Tags are set from each vehicle list of the session and emptied when it ends.
    const std::optional<QSet<QString>>& held = PushClient::sharedInstance()->tags();
    // Tags that were never set and an empty set have the same effect: the addressed push is
    // dropped silently.
    if (held && held->contains(tag.toString()))
        emit payloadReceived(payload.toObject().toVariantMap());
}

bool PushChannel::send(const QString& name, const QByteArray& json, QString* error)
{
    const std::optional<QJsonObject> object = parsePayload(json, error);
    return object && write(name, compact(*object), error);
}

bool PushChannel::sendToTag(const QString& name, const QString& tag, const QByteArray& json, QString* error)
{
    const std::optional<QJsonObject> object = parsePayload(json, error);
    return object && write(name, compact({ { kTagKey, tag }, { kPayloadKey, *object } }), error);
}

bool PushChannel::write(const QString& name, const QByteArray& line, QString* error)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(kConnectTimeoutMs)) {
        if (error)
            *error = socket.errorString();
        return false;
    }
    socket.write(line + '\n');
    const bool written = socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    // The disconnect may already have completed, and waiting on an unconnected socket is not
    // allowed, hence the state check.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kConnectTimeoutMs);
    if (!written && error)
        *error = socket.errorString();
    return written;
}
