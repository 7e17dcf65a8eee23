#pragma once
// A named place of the demo map: trips start and end at these.

#include <QString>

struct DemoPlace
{
    QString address;
    double lat = 0;
    double lng = 0;
};
