#pragma once
// A circular geo-fence: its centre in WGS-84, like every position the server keeps (the API carries it
// in the map's system), and its radius in metres as the client sent it.

#include <QString>

struct DemoFence
{
    QString lat;
    QString lng;
    QString radius;

    bool operator==(const DemoFence&) const = default;
};
