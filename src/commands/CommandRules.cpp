/*
 * Turns the text fields of a listed command into decisions, and the course of a send into the
 * strings of its history record. The password and parameter checks rest on intValue, so a missing
 * or non-numeric text counts as 0. A record begins with the values of sendingRecord and ends with
 * those of successOutcome or failureOutcome, while the two tip and failure texts are for display
 * only.
 */
#include "commands/CommandRules.h"

#include "net/FailureText.h"
#include "platform/Localizer.h"

#include <limits>

namespace CommandRules {

// For " -12ab" the blank is trimmed, the sign is noted, the digits build 1 and then 12, and the
// loop stops at "a"; the result is -12.
int intValue(const std::optional<QString>& text)
{
    if (!text)
        return 0;
    const QString value = text->trimmed();
    qsizetype i = 0;
    const bool negative = i < value.size() && value.at(i) == u'-';
    if (i < value.size() && (value.at(i) == u'-' || value.at(i) == u'+'))
        ++i;
    qint64 number = 0;
    // One more than the largest int, 2147483648, because that is the magnitude of the smallest
    // int. Capping at each digit also keeps the next multiplication by 10 within 64 bits, however
    // long the text is.
    constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    for (; i < value.size() && value.at(i) >= u'0' && value.at(i) <= u'9'; ++i)
        number = qMin(limit, number * 10 + (value.at(i).unicode() - u'0'));
    const qint64 signedNumber = negative ? -number : number;
    // Needed for the positive side: a capped 2147483648 comes down to 2147483647, while its
    // negative is already the smallest int.
    return int(qBound(qint64(std::numeric_limits<int>::min()), signedNumber, qint64(std::numeric_limits<int>::max())));
}

bool asksPassword(const CommanListData& command)
{
    return intValue(command.isUsePwd) != 0;
}

bool takesParameter(const CommanListData& command)
{
    return intValue(command.param) != 0;
}

// The parameter is not trimmed, so a single blank counts as given.
bool refusesParameter(const CommanListData& command, const QString& parameter)
{
    return intValue(command.param) == 1 && parameter.isEmpty();
}

QString historyCarName(const CarData& car)
{
    // An empty plate number is treated like a missing one; with no IMEI either, the name is empty.
    if (car.plateNum && !car.plateNum->isEmpty())
        return *car.plateNum;
    return car.imei.value_or(QString());
}

QString getErrorCode(int code)
{
    // For example 252 is kept as "252", while 404 becomes "-1".
    switch (code) {
    case 0:
    case 1:
    case 225:
    case 226:
    case 227:
    case 228:
    case 238:
    case 240:
    case 243:
    case 252:
        return QString::number(code);
    default:
        return QStringLiteral("-1");
    }
}

SendCmdData sendingRecord(const CommanListData& command, const CarData& car, const QString& temp)
{
    SendCmdData record;
    record.cmd = command.codeName;
    record.temp = temp;
    // "1" is the status that CommandHistoryRules::state shows as sending; the outcome later
    // replaces it with "0" or "2".
    record.msg = QStringLiteral("1");
    record.car = historyCarName(car);
    record.why = QStringLiteral("1");
    record.results = QString();
    return record;
}

Outcome successOutcome(const std::optional<QString>& answer)
{
    return { QStringLiteral("0"), QStringLiteral("0"), answer };
}

Outcome failureOutcome(int code)
{
    return { QStringLiteral("2"), getErrorCode(code), QString() };
}

QString listFailureTip(const ApiFailure& failure)
{
    if (failure.kind == ApiFailure::Kind::Transport)
        return failure.message();
    return L(QStringLiteral("Did not get the support of instruction"));
}

// The history's sentences, in the interface's language, for the codes the result-code table has no
// text for; empty for any other code.
QString untabledSentence(int code)
{
    switch (code) {
    case 226:
    case 240:
        return L(QStringLiteral("Your command %1 was not sent because of a parameter error. Please try again."));
    case 227:
        return L(QStringLiteral("Your command %1 was not sent because it was not carried out correctly. Please try again."));
    case 243:
        return L(QStringLiteral("Your command %1 was not sent because the device does not support it. Please try again."));
    case 252:
        return L(QStringLiteral("Your command %1 was not sent because the device is busy."));
    default:
        return {};
    }
}

QString failureText(const ApiFailure& failure, const QString& commandName)
{
    // Only a code given by the server is looked up, and its sentence is used only when the failure
    // brings no message of its own.
    const QString sentence = failure.kind == ApiFailure::Kind::ServerCode ? untabledSentence(failure.code) : QString();
    if (failure.message().isEmpty() && !sentence.isEmpty()) {
        // A send without a command name leaves no double space.
        return sentence.arg(commandName).simplified();
    }
    return FailureText::shown(failure);
}

} // namespace CommandRules
