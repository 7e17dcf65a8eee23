#pragma once
// Where push payloads reach the running client: a local socket that takes one JSON object per
// line and hands each on as a delivery. The sender side is used by "autowatch --push" and the demo
// server. A push addressed to a tag reaches the client, as the push service reaches a device, only
// while the push client holds that tag (the client's vehicles while a session of their owner runs).

#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>

class PushChannel : public QObject
{
    Q_OBJECT
public:
    explicit PushChannel(QObject* parent = nullptr);

    // Listens under the name, replacing a stale socket of a client that died. A running client's
    // socket is left alone (said once in the log): this channel stays connected to it and takes the
    // name over when that client ends, or tries again later when it cannot reach it. The socket
    // goes with the channel.
    bool listen(const QString& name);
    QString serverName() const { return m_server.serverName(); }

    // Sends one payload to the client listening under the name; false when none answers or the
    // text is not a JSON object.
    static bool send(const QString& name, const QByteArray& json, QString* error = nullptr);
    // The same, addressed to the devices that hold the tag; true once sent, whether or not the
    // client holds it.
    static bool sendToTag(const QString& name, const QString& tag, const QByteArray& json, QString* error = nullptr);

signals:
    void payloadReceived(const QVariantMap& payload);

private:
    bool watchOwner();
    bool serve();
    void takeOver();
    void retryLater();
    void accept();
    void readLines(QLocalSocket* socket);
    void deliver(const QByteArray& line);
    static bool write(const QString& name, const QByteArray& line, QString* error);

    QLocalServer m_server;
    QString m_name;
    // The connection to the running client that owns the name, while this channel waits for it.
    std::unique_ptr<QLocalSocket> m_owner;
};
