#pragma once
// A user account of the demo world.

#include <QString>

struct DemoAccount
{
    QString id;
    QString account;
    QString phone;
    QString password;
    QString name;
    QString email;
    QString address;
};
