/*
 * Keeps a map from random token to user: opening a session adds an entry, and a request's cookie
 * is cut down to its token and looked up there.
 */
#include "SessionTable.h"

#include <QRandomGenerator>

namespace {

const QByteArray cookieName = QByteArrayLiteral("JSESSIONID");

QByteArray newToken()
{
    // 16 random bytes from the system's generator, written as 32 hex digits.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex().toUpper();
}

} // namespace

QByteArray SessionTable::open(const QString& userId)
{
    const QByteArray token = newToken();
    m_users.insert(token, userId);
    return cookieName + '=' + token + "; Path=/api; HttpOnly";
}

std::optional<QString> SessionTable::userFor(const QByteArray& cookieHeader) const
{
    // The client may send back the whole Set-Cookie value, attributes included.
    const qsizetype semicolon = cookieHeader.indexOf(';');
    const QByteArray firstPair = (semicolon < 0 ? cookieHeader : cookieHeader.left(semicolon)).trimmed();
    const qsizetype equals = firstPair.indexOf('=');
    // Only the first pair is tried; if it has another name, the session is not found even when its
    // cookie follows.
    if (equals < 0 || firstPair.left(equals).trimmed() != cookieName)
        return std::nullopt;
    const auto user = m_users.constFind(firstPair.mid(equals + 1).trimmed());
    if (user == m_users.constEnd())
        return std::nullopt;
    return *user;
}
