#pragma once
// The command-history store: the table SendCar in Documents/data.sqlite, opened and closed around
// each operation under one process-wide lock. Rows are listed only to the account that sent them.

#include "store/SendCmdData.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class DataBaseTool
{
public:
    using AccountProvider = std::function<std::optional<QString>()>;

    // Creates the table; run once at start-up, before any other operation. Records that an earlier
    // run left sending (it ended before the reply) are closed then as failed by the transport.
    static void initDatabase();
    // The new record's id; none when it could not be written.
    static std::optional<qint64> insertpushData(const SendCmdData& data);
    // The logged-in account's records, the newest inserted first.
    static QList<SendCmdData> getAllCmd();
    // Updates the record of that id. Send times repeat (one-second steps, a 12-hour clock), so a
    // send keeps the id of its own record.
    static bool updateCmdByID(qint64 id, const std::optional<QString>& msg, const std::optional<QString>& why,
        const std::optional<QString>& results);
    static void lock();
    static void unlock();

    // The session supplies the logged-in account; without a provider the account is absent.
    // Returns the provider it replaces (a test puts it back).
    static AccountProvider setAccountProvider(AccountProvider provider);

    // The history's time texts use the 12-hour clock without an AM/PM marker, in local time.
    static QString sendTimeKey(const QDateTime& time); // "yyyyMMddhhmmss"
    static QString insertTimeText(const QDateTime& time); // "yyyy-MM-dd hh:mm:ss"
};
