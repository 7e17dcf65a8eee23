/*
 * Answers the account operations of the demo server by reading and changing the accounts and sent
 * codes held in the shared DemoWorld. Registration and password reset each begin with a request
 * that stores a code for the phone through sendCode(); checkCode() later compares the typed code
 * with it, and the step that completes the change removes it. Login and the SMS steps are served
 * on the registration path, while editing details is on the base path because it needs the
 * caller's session.
 */
#include "AccountApi.h"

#include "DemoWorld.h"
#include "ResultCode.h"

#include <QJsonObject>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Accepts a 1 followed by exactly ten digits: "12345678901" passes, while "1234567890" is one
// digit short and fails.
bool isPhoneNumber(const QString& text)
{
    static const QRegularExpression mobile(u"^1\\d{10}$"_s);
    return mobile.match(text).hasMatch();
}

// Builds the data of a login reply. The picture id is always empty and the enabled flag always 1,
// as neither is read from the account.
QJsonObject loginData(const DemoAccount& account)
{
    // The password never travels back.
    return { { u"phone"_s, account.phone }, { u"id"_s, account.id }, { u"email"_s, account.email },
        { u"name"_s, account.name }, { u"headPicId"_s, QString() }, { u"account"_s, account.account },
        { u"enabledFlag"_s, 1 } };
}

} // namespace

AccountApi::AccountApi(DemoWorld& world)
    : m_world(world)
{
}

// The router keeps a plain pointer to this object in each handler, so this object must outlive the
// router's use of them.
void AccountApi::install(ApiRouter& router)
{
    using Path = ApiRouter::Path;
    router.add(Path::Registration, u"login"_s, this, &AccountApi::login);
    router.add(Path::Registration, u"registerValid"_s, this, &AccountApi::registerValid);
    router.add(Path::Registration, u"forgetValid"_s, this, &AccountApi::forgetValid);
    router.add(Path::Registration, u"registerReview"_s, this, &AccountApi::registerReview);
    router.add(Path::Registration, u"registerPhone"_s, this, &AccountApi::registerPhone);
    router.add(Path::Registration, u"resetPassword"_s, this, &AccountApi::resetPassword);
    router.add(Path::Base, u"editUser"_s, this, &AccountApi::editUser);
}

ApiReply AccountApi::login(const ApiCall& call)
{
    const DemoAccount* account = m_world.accountByLogin(call.value(u"account"_s));
    // An unknown account and a wrong password get the same answer.
    if (!account || account->password != call.value(u"password"_s))
        return ApiReply::failure(ResultCode::WrongLogin);
    ApiReply reply = ApiReply::success(loginData(*account));
    // Tells the server to open a session for this user; it is not part of the JSON sent back.
    reply.sessionUserId = account->id;
    return reply;
}

ApiReply AccountApi::registerValid(const ApiCall& call)
{
    const QString phone = call.value(u"phone"_s);
    if (isPhoneNumber(phone) && m_world.accountByLogin(phone))
        return ApiReply::failure(ResultCode::PhoneRegistered);
    return sendCode(phone);
}

ApiReply AccountApi::forgetValid(const ApiCall& call)
{
    const QString phone = call.value(u"phone"_s);
    // A malformed number skips this test and falls through to sendCode(), which answers
    // InvalidPhone instead of PhoneNotRegistered.
    if (isPhoneNumber(phone) && !m_world.accountByLogin(phone))
        return ApiReply::failure(ResultCode::PhoneNotRegistered);
    return sendCode(phone);
}

ApiReply AccountApi::sendCode(const QString& phone)
{
    if (!isPhoneNumber(phone))
        return ApiReply::failure(ResultCode::InvalidPhone);
    // Inserting replaces any code stored earlier for the phone, so there is at most one per
    // number.
    m_world.sentCodes().insert(phone, DemoWorld::verificationCode);
    return ApiReply::success(QString());
}

// Checks the code without removing it, so the same code can still be used by a later step.
ApiReply AccountApi::registerReview(const ApiCall& call)
{
    const int code = checkCode(call.value(u"phone"_s), call.value(u"validCode"_s));
    return code == ResultCode::Success ? ApiReply::success(QString()) : ApiReply::failure(code);
}

ApiReply AccountApi::registerPhone(const ApiCall& call)
{
    const QString phone = call.value(u"phone"_s);
    const QString password = call.value(u"password"_s);
    if (!isPhoneNumber(phone))
        return ApiReply::failure(ResultCode::InvalidPhone);
    // The number is looked up again here because this call can arrive without registerValid()
    // before it, or after the number was taken.
    if (m_world.accountByLogin(phone))
        return ApiReply::failure(ResultCode::PhoneRegistered);
    if (password.isEmpty())
        return ApiReply::failure(ResultCode::InvalidParameters);
    m_world.createAccount(phone, password);
    m_world.sentCodes().remove(phone);
    return ApiReply::success();
}

// The tests run in order: account, code, then new password. The code is removed only after the
// password has changed, so a call refused for an empty password can be repeated with the same
// code.
ApiReply AccountApi::resetPassword(const ApiCall& call)
{
    const QString phone = call.value(u"phone"_s);
    DemoAccount* account = m_world.accountByLogin(phone);
    if (!account)
        return ApiReply::failure(ResultCode::PhoneNotRegistered);
    const int code = checkCode(phone, call.value(u"validCode"_s));
    if (code != ResultCode::Success)
        return ApiReply::failure(code);
    if (call.value(u"password"_s).isEmpty())
        return ApiReply::failure(ResultCode::InvalidParameters);
    account->password = call.value(u"password"_s);
    m_world.sentCodes().remove(phone);
    return ApiReply::success();
}

ApiReply AccountApi::editUser(const ApiCall& call)
{
    DemoAccount* account = m_world.user(call.sessionUserId);
    if (!account)
        return ApiReply::failure(ResultCode::InvalidParameters);
    for (auto [key, field] : { std::pair { u"name"_s, &DemoAccount::name },
             std::pair { u"address"_s, &DemoAccount::address }, std::pair { u"email"_s, &DemoAccount::email } }) {
        // Presence decides, not content: a name sent empty clears the name, while an address that
        // is not sent stays as it was.
        if (call.has(key))
            account->*field = call.value(key);
    }
    return ApiReply::success();
}

// Tells two failures apart: no code stored for the phone gives InvalidVerificationCode, a stored
// code that differs gives WrongVerificationCode.
int AccountApi::checkCode(const QString& phone, const QString& typed)
{
    const auto sent = m_world.sentCodes().constFind(phone);
    if (sent == m_world.sentCodes().constEnd())
        return ResultCode::InvalidVerificationCode;
    return *sent == typed ? ResultCode::Success : ResultCode::WrongVerificationCode;
}
