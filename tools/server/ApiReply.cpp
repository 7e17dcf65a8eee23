/*
 * Builds the replies that handlers return and turns them into the JSON envelope. Handlers set only
 * a code and perhaps data; the message text is looked up from the code when the reply is written
 * out.
 */
#include "ApiReply.h"

#include "ResultCode.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

// The table is built once, on first use. A code without an entry gets the general failure text, so
// a new result code needs a line here to have its own message.
QString messageFor(int code)
{
    static const QHash<int, QString> messages {
        { ResultCode::Success, u"Success"_s },
        { ResultCode::PhoneRegistered, u"Phone number already registered"_s },
        { ResultCode::PhoneNotRegistered, u"Phone is not registered"_s },
        { ResultCode::InvalidPhone, u"Invalid phone number"_s },
        { ResultCode::InvalidVerificationCode, u"Invalid verification code"_s },
        { ResultCode::WrongVerificationCode, u"Wrong verification code"_s },
        { ResultCode::DeviceCutOff, u"Device cut off"_s },
        { ResultCode::SessionExpired, u"Session expiration"_s },
        { ResultCode::DeviceUnknown, u"Device doesn't exist"_s },
        { ResultCode::DeviceBound, u"Device bound"_s },
        { ResultCode::NoBinding, u"No binding record"_s },
        { ResultCode::AlertSettingFailed, u"Alert setting failed"_s },
        { ResultCode::AlertTypeFailed, u"Fail to aquire alert type"_s },
        { ResultCode::NoImeiInformation, u"No information about the IMEI"_s },
        { ResultCode::NoInstruction, u"No executable instruction found"_s },
        { ResultCode::FenceParametersEmpty, u"Empty geo-fence parameters"_s },
        { ResultCode::FenceMissing, u"Non-existent geo-fence"_s },
        { ResultCode::ConfigurationFailed, u"Fail to set overall configuration"_s },
        { ResultCode::InvalidParameters, u"Invalid parameters"_s },
        { ResultCode::WrongLogin, u"Incorrect username or password"_s },
    };
    return messages.value(code, u"Operation fails"_s);
}

} // namespace

ApiReply ApiReply::success(const QJsonValue& data)
{
    ApiReply reply;
    reply.data = data;
    return reply;
}

// Data stays undefined, so a failure's envelope has no "data" member.
ApiReply ApiReply::failure(int code)
{
    ApiReply reply;
    reply.code = code;
    return reply;
}

QByteArray ApiReply::toJson() const
{
    QJsonObject envelope { { u"code"_s, code }, { u"msg"_s, messageFor(code) } };
    // Only undefined is left out; an empty string is still written, as "data":"". The session user
    // id is never written.
    if (!data.isUndefined())
        envelope.insert(u"data"_s, data);
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}
