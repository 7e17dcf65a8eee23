#include "platform/PushChannel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>

#include <optional>

namespace {

constexpr int kConnectTimeoutMs = 2000;
constexpr int kProbeTimeoutMs = 500;
// A payload is a small dictionary; anything far larger is not one.
constexpr qint64 kMaxLineBytes = 64 * 1024;

std::optional<QJsonObject> parseObject(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// A live instance accepts at once; a socket left by one that died refuses.
bool answers(const QString& name)
{
    QLocalSocket probe;
    probe.connectToServer(name);
    const bool live = probe.waitForConnected(kProbeTimeoutMs);
    probe.abort();
    return live;
}

} // namespace

PushChannel::PushChannel(QObject* parent)
    : QObject(parent)
{
    connect(&m_server, &QLocalServer::newConnection, this, &PushChannel::accept);
}

bool PushChannel::listen(const QString& name)
{
    // Asked first: with access options the listen below would replace a live socket silently.
    if (answers(name)) {
        qWarning("push channel: another running instance receives the pushes on \"%s\"; this one receives none",
                 qPrintable(name));
        return false;
    }
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server.listen(name))
        return true;
    QLocalServer::removeServer(name);
    if (m_server.listen(name))
        return true;
    qWarning("push channel: cannot listen: %s", qPrintable(m_server.errorString()));
    return false;
}

void PushChannel::accept()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readLines(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        readLines(socket);
    }
}

void PushChannel::readLines(QLocalSocket* socket)
{
    while (socket->canReadLine())
        deliver(socket->readLine().trimmed());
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
    emit payloadReceived(object->toVariantMap());
}

bool PushChannel::send(const QString& name, const QByteArray& json, QString* error)
{
    const std::optional<QJsonObject> object = parseObject(json);
    if (!object) {
        if (error)
            *error = QStringLiteral("the payload is not a JSON object");
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(kConnectTimeoutMs)) {
        if (error)
            *error = socket.errorString();
        return false;
    }
    socket.write(QJsonDocument(*object).toJson(QJsonDocument::Compact) + '\n');
    const bool written = socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kConnectTimeoutMs);
    if (!written && error)
        *error = socket.errorString();
    return written;
}
