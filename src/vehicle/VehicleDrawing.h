#pragma once
// What the home screen draws for a device's state: a car's layer pictures, fan and status text, and
// another vehicle's badge, relay picture and status text. The views only apply it.

#include "net/Models.h"

#include <QString>

#include <optional>

struct CarPicture
{
    // The door layers' pictures: left front, right front, left rear, right rear.
    QString leftTop;
    QString rightTop;
    QString leftDown;
    QString rightDown;
    QString trunk;
    QString lock;
    bool engineRunning = false;
    bool trunkClosed = false;
    bool online = false;
    // Each open part's text followed by two blanks, or the fixed offline text.
    QString statusText;

    bool operator==(const CarPicture&) const = default;
};

struct ElecPicture
{
    bool online = false;
    // Unset: left as it is (an offline device, or an unexpected pair of states).
    std::optional<bool> armed;
    std::optional<bool> powerCut;
    std::optional<QString> statusText;

    bool operator==(const ElecPicture&) const = default;
};

class VehicleDrawing
{
public:
    // The strip's text for a device that is not online.
    static QString offlineText();
    static CarPicture car(const std::optional<CarStateData>& state);
    static ElecPicture elec(const std::optional<CarStateData>& state);
    static QString lockImage(bool armed);
    static QString trunkImage(bool closed);
};
