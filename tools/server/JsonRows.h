#pragma once
// Lists of records as JSON arrays.

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

namespace JsonRows {
QJsonArray toArray(const QList<QJsonObject>& rows);
}
