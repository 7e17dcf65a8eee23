#pragma once
// The server's sessions: random JSESSIONID tokens, each naming the user that logged in.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

class SessionTable
{
public:
    // Opens a session and returns the Set-Cookie value that announces it.
    QByteArray open(const QString& userId);
    // The user of the session named by the first name=value pair of a Cookie header.
    std::optional<QString> userFor(const QByteArray& cookieHeader) const;

private:
    QHash<QByteArray, QString> m_users;
};
