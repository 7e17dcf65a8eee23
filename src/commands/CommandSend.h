#pragma once
// One send of a listed command and its history record. The record is written as sending before
// the request leaves and closed exactly once when the outcome is known, whatever becomes of the
// screen that started the send. A session expiry on the way reaches no handler of the request, so
// it closes the record as failed.
//
// A send owns itself: it lives under the application object until its record is closed.

#include "commands/CommandRules.h"
#include "net/ApiFailure.h"

#include <QObject>
#include <QString>

#include <optional>

class CommandSend : public QObject
{
    Q_OBJECT
public:
    // Inserts the record under temp (the send time text, also sent as "temp") and sends the command.
    static CommandSend* start(
        const CommanListData& command, const CarData& car, const QString& parameter, const QString& temp);

signals:
    // The record has been closed: sent, with the device's answer when the reply carried one.
    void succeeded(const std::optional<QString>& answer);
    void failed(const ApiFailure& failure);
    void sessionExpired();

private:
    CommandSend(const QString& temp, std::optional<qint64> recordId);
    void send(const CommanListData& command, const CarData& car, const QString& parameter);
    // False when the record was closed already.
    bool close(const CommandRules::Outcome& outcome);

    QString m_temp;
    std::optional<qint64> m_recordId; // none when the record could not be written
    bool m_closed = false;
};
