#include "platform/PushChannel.h"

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

std::optional<QJsonObject> parseObject(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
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
