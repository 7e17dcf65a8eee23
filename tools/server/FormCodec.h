#pragma once
// Reads application/x-www-form-urlencoded text the way a standard form decoder does.

#include <QByteArray>
#include <QMap>
#include <QString>

namespace FormCodec {
// Pairs are split at '&' and the first '='; '+' is a space; percent-escapes are UTF-8.
// A key given twice keeps its last value.
QMap<QString, QString> decode(const QByteArray& form);
}
