/*
 * Serves bodies from a table that the test fills, on sockets driven by the event loop of the
 * creating thread, so that loop must run while a test waits. Each connection passes through
 * accept(), which gathers the request head, records its fields and count under the path, then
 * answers or queues the socket. Queued sockets are answered by release(), one path at a time. The
 * body is looked up when the answer is written, so setBody() can still change what a held request
 * receives.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for picture downloads: answers GET <path> with the body given
// for that path (404 otherwise), counts the requests per path, and can hold answers back.

#include <QBuffer>
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

class ImageServer
{
public:
    ImageServer()
    {
        // Port 0 lets the system choose a free port, which address() reads back, so several
        // servers can run at once.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // One signal may stand for several waiting connections, so the loop takes them until
            // none is left.
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                accept(socket);
        });
    }

    // A PNG of one colour.
    static QByteArray png(const QColor& color, int side = 8)
    {
        QImage image(side, side, QImage::Format_ARGB32);
        // A new QImage has uninitialised pixels; filling it makes the picture one colour
        // throughout.
        image.fill(color);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    QString address(const QString& path) const
    {
        // The path follows the port directly, so it must begin with a slash.
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }

    // The key is matched against the request target as sent: "/a.png?x=1" is a different entry
    // from "/a.png".
    void setBody(const QString& path, const QByteArray& body) { m_bodies.insert(path, body); }
    int requests(const QString& path) const { return m_requests.value(path); }
    // A header field of the latest request for path (name in lower case).
    QByteArray header(const QString& path, const QByteArray& name) const { return m_headers.value(path).value(name); }
    int totalRequests() const
    {
        int total = 0;
        for (int count : m_requests)
            total += count;
        return total;
    }

    // Answers wait until release(path).
    void hold() { m_holding = true; }
    // Holding stays on afterwards: a later request for the same path is queued again and needs its
    // own release.
    void release(const QString& path)
    {
        for (auto it = m_held.begin(); it != m_held.end();) {
            if (it->path == path) {
                // The pointer is null once a client has hung up and its socket was deleted; the
                // entry is then dropped without an answer.
                if (it->socket)
                    answer(it->socket, path);
                it = m_held.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    struct Held
    {
        QPointer<QTcpSocket> socket;
        QString path;
    };

    void accept(QTcpSocket* socket)
    {
        // A head may arrive in pieces, so the buffer is shared by successive readyRead calls and
        // lives as long as the socket's connection to the lambda.
        auto request = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            request->append(socket->readAll());
            if (!request->contains("\r\n\r\n"))
                return;
            // "GET /a.png HTTP/1.1" splits into three parts, of which the second is the path; a
            // line without a space gives an empty path.
            const QList<QByteArray> line = request->left(request->indexOf("\r\n")).split(' ');
            const QString path = line.size() > 1 ? QString::fromLatin1(line.at(1)) : QString();
            QHash<QByteArray, QByteArray> fields;
            // The first line is the request line and is skipped. Splitting at the line feed leaves
            // a carriage return that trimmed() removes, and a repeated field keeps its last value.
            for (const QByteArray& field : request->left(request->indexOf("\r\n\r\n")).split('\n').mid(1)) {
                const qsizetype colon = field.indexOf(':');
                if (colon > 0)
                    fields.insert(field.left(colon).trimmed().toLower(), field.mid(colon + 1).trimmed());
            }
            m_headers.insert(path, fields);
            request->clear();
            // Counted before the hold is considered, so a test can see that a held request has
            // arrived.
            ++m_requests[path];
            if (m_holding)
                m_held.append(Held { socket, path });
            else
                answer(socket, path);
        });
    }

    void answer(QTcpSocket* socket, const QString& path)
    {
        const bool known = m_bodies.contains(path);
        const QByteArray body = known ? m_bodies.value(path) : QByteArrayLiteral("not found");
        socket->write((known ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n")
            + QByteArrayLiteral("Content-Type: image/png\r\nConnection: close\r\nContent-Length: ")
            + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        // Qt sends the bytes still waiting before it closes, and the disconnected signal then
        // deletes the socket.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QString, QByteArray> m_bodies;
    QHash<QString, int> m_requests;
    QHash<QString, QHash<QByteArray, QByteArray>> m_headers;
    QList<Held> m_held;
    bool m_holding = false;
};
