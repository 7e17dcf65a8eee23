#pragma once
// Where push payloads reach the running client: a local socket that takes one JSON object per
// line and hands each on as a delivery. The sender side is used by "autowatch --push".

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QVariantMap>

class QLocalSocket;

class PushChannel : public QObject
{
    Q_OBJECT
public:
    explicit PushChannel(QObject* parent = nullptr);

    // Listens under the name, replacing a stale socket of a client that died. A running client's
    // socket is left alone: this channel then receives nothing (said once in the log).
    bool listen(const QString& name);
    QString serverName() const { return m_server.serverName(); }

    // Sends one payload to the client listening under the name; false when none answers or the
    // text is not a JSON object.
    static bool send(const QString& name, const QByteArray& json, QString* error = nullptr);

signals:
    void payloadReceived(const QVariantMap& payload);

private:
    void accept();
    void readLines(QLocalSocket* socket);
    void deliver(const QByteArray& line);

    QLocalServer m_server;
};
