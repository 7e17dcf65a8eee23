#pragma once
// A circular geo-fence as the client saved it: the centre's coordinates and the radius, texts as sent.

#include <QString>

struct DemoFence
{
    QString lat;
    QString lng;
    QString radius;
};
