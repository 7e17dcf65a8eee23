#pragma once
// A bare HTTP server on 127.0.0.1 that answers every request with the bytes it is given, exactly
// as given (status line, header fields, body), for answers the tracking server cannot give: a
// redirect, a body without a length that never ends or that drips in. It counts the requests it has read.

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

class RawHttpServer
{
public:
    RawHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                accept(socket);
        });
    }

    QString address(const QString& path = QStringLiteral("/api")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }

    // The answer to every request; with keepOpen the connection stays open after it.
    void setAnswer(const QByteArray& answer, bool keepOpen = false)
    {
        m_answer = answer;
        m_keepOpen = keepOpen;
    }

    // More bytes on every connection still open, as a server that drips its answer sends them.
    void sendMore(const QByteArray& bytes)
    {
        for (const QPointer<QTcpSocket>& socket : m_open) {
            if (socket) {
                socket->write(bytes);
                socket->flush();
            }
        }
    }

    int requests() const { return m_requests; }
    // Whether the client has closed a connection that the server kept open.
    bool clientClosed() const { return m_clientClosed; }

private:
    void accept(QTcpSocket* socket)
    {
        m_open.append(socket);
        auto request = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
            m_clientClosed = m_clientClosed || m_keepOpen;
            socket->deleteLater();
        });
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            request->append(socket->readAll());
            if (!request->contains("\r\n\r\n"))
                return;
            request->clear();
            ++m_requests;
            socket->write(m_answer);
            if (!m_keepOpen)
                socket->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_open;
    QByteArray m_answer;
    bool m_keepOpen = false;
    bool m_clientClosed = false;
    int m_requests = 0;
};
