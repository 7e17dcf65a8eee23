#pragma once
// The server's answer to one operation: the envelope {"code", "msg", "data"}.

#include <QByteArray>
#include <QJsonValue>
#include <QString>

struct ApiReply
{
    int code = 0;
    // Undefined leaves "data" out of the envelope.
    QJsonValue data = QJsonValue(QJsonValue::Undefined);
    // Set by a successful login: the server opens a session for this user.
    QString sessionUserId;

    static ApiReply success(const QJsonValue& data = QJsonValue(QJsonValue::Undefined));
    static ApiReply failure(int code);

    QByteArray toJson() const;
};
