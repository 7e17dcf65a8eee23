/*
 * Copies the records in list order; an empty list gives an empty array.
 */
#include "JsonRows.h"

QJsonArray JsonRows::toArray(const QList<QJsonObject>& rows)
{
    QJsonArray array;
    for (const QJsonObject& row : rows)
        array.append(row);
    return array;
}
