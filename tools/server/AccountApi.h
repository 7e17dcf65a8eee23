#pragma once
// Login, registration with SMS codes, password reset and the user's own details.

#include "ApiRouter.h"

class DemoWorld;

class AccountApi
{
public:
    explicit AccountApi(DemoWorld& world);
    void install(ApiRouter& router);

    ApiReply login(const ApiCall& call);
    ApiReply registerValid(const ApiCall& call);
    ApiReply forgetValid(const ApiCall& call);
    ApiReply registerReview(const ApiCall& call);
    ApiReply registerPhone(const ApiCall& call);
    ApiReply resetPassword(const ApiCall& call);
    ApiReply editUser(const ApiCall& call);

private:
    // The code a phone was sent, checked against the one typed in; 0 when it matches.
    int checkCode(const QString& phone, const QString& typed);
    ApiReply sendCode(const QString& phone);

    DemoWorld& m_world;
};
