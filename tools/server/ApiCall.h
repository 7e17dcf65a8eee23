#pragma once
// One operation call as the handlers see it: the method, its form parameters and the caller's session.

#include <QMap>
#include <QString>

struct ApiCall
{
    QString method;
    QMap<QString, QString> params;
    // Id of the user whose session made the call; empty on the registration path.
    QString sessionUserId;

    QString value(const QString& key) const { return params.value(key); }
    bool has(const QString& key) const { return params.contains(key); }
};
