#pragma once
// Alert and notification settings, alert kinds per vehicle, the alert list and the messages.

#include "ApiRouter.h"

#include <QJsonObject>
#include <QList>

class DemoWorld;

class AlertApi
{
public:
    explicit AlertApi(DemoWorld& world);
    void install(ApiRouter& router);

    ApiReply getConfigure(const ApiCall& call);
    ApiReply editConfigure(const ApiCall& call);
    ApiReply getOneLevelType(const ApiCall& call);
    ApiReply getChild(const ApiCall& call);
    ApiReply alertgetSetting(const ApiCall& call);
    ApiReply getAlertInfo(const ApiCall& call);
    ApiReply getMsgUnReadCount(const ApiCall& call);
    ApiReply getMessageInfo(const ApiCall& call);

private:
    // Records of the session's user, narrowed to one vehicle when "imei" is not empty.
    QList<QJsonObject*> recordsOf(QList<QJsonObject>& records, const ApiCall& call);

    DemoWorld& m_world;
};
