#pragma once
// One record of the local command history: a command sent from the server's list, its state
// ("1" sending, "0" sent, "2" failed) and the device's answer.

#include <QString>

#include <optional>

struct SendCmdData
{
    std::optional<QString> cmd;
    std::optional<QString> temp; // send time "yyyyMMddhhmmss" (12-hour clock), the record's key
    std::optional<QString> msg;
    std::optional<QString> car;
    std::optional<QString> time; // written by the store on insertion
    std::optional<QString> why;
    std::optional<QString> results;
};
