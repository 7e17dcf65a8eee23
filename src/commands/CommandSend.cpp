/*
 * Writes the history record, sends the command and waits for one of three events: the reply, a
 * failure or a session expiry. All three go through close, and only the first to arrive updates
 * the record and emits its signal.
 */
#include "commands/CommandSend.h"

#include "net/ApiRequest.h"
#include "net/NotificationNames.h"
#include "platform/NotificationCenter.h"
#include "store/DataBaseTool.h"
#include "store/TSystemConfig.h"

#include <QCoreApplication>

namespace {

// The code that a session expiry stands for; the history has no sentence of its own for it.
constexpr int sessionExpiredCode = 405;

} // namespace

// The returned object deletes itself after its outcome, so a caller that keeps the pointer needs a
// guarded one.
CommandSend* CommandSend::start(
    const CommanListData& command, const CarData& car, const QString& parameter, const QString& temp)
{
    auto* send = new CommandSend(temp, DataBaseTool::insertpushData(CommandRules::sendingRecord(command, car, temp)));
    send->send(command, car, parameter);
    return send;
}

CommandSend::CommandSend(const QString& temp, std::optional<qint64> recordId)
    : QObject(QCoreApplication::instance())
    , m_temp(temp)
    , m_recordId(recordId)
{
}

void CommandSend::send(const CommanListData& command, const CarData& car, const QString& parameter)
{
    // Observed before the request leaves, so that an expiry during the request is not missed.
    NotificationCenter::sharedInstance()->observe(NotificationNames::sessionOut, this, [this](const QVariant&) {
        if (close(CommandRules::failureOutcome(sessionExpiredCode)))
            emit sessionExpired();
    });
    ApiRequest::doSendCarOrderWithTemp(
        this, TSystemConfig::sharedInstance()->userId(), car.imei, command.code, parameter, m_temp,
        [this](const CmdDataPackage& reply) {
            // A reply without data still counts as success, only with no answer text.
            const std::optional<QString> answer = reply.data ? reply.data->cmd : std::nullopt;
            if (close(CommandRules::successOutcome(answer)))
                emit succeeded(answer);
        },
        [this](const ApiFailure& failure) {
            if (close(CommandRules::failureOutcome(failure.code)))
                emit failed(failure);
        });
}

// The first outcome closes the record; the send then goes, and with it any reply still on its way.
bool CommandSend::close(const CommandRules::Outcome& outcome)
{
    if (m_closed)
        return false;
    m_closed = true;
    NotificationCenter::sharedInstance()->removeObserver(this);
    // Without a record there is nothing to update, but the outcome is still signalled.
    if (m_recordId)
        DataBaseTool::updateCmdByID(*m_recordId, outcome.msg, outcome.why, outcome.results);
    // Deletion is deferred because close runs inside this object's own callbacks, which still emit
    // a signal after it returns.
    deleteLater();
    return true;
}
