/*
 * Splits the form while it is still encoded and decodes each half afterwards, so an escaped "%26"
 * or "%3D" stays inside its key or value.
 */
#include "FormCodec.h"

namespace {

QString decodeComponent(QByteArray component)
{
    // Must precede percent-decoding, or a real plus sent as "%2B" would become a space too.
    component.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(component));
}

} // namespace

QMap<QString, QString> FormCodec::decode(const QByteArray& form)
{
    QMap<QString, QString> pairs;
    for (const QByteArray& pair : form.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        const QByteArray key = equals < 0 ? pair : pair.left(equals);
        // "a" alone gives an empty value; "a=b=c" gives "b=c".
        const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        pairs.insert(decodeComponent(key), decodeComponent(value));
    }
    return pairs;
}
