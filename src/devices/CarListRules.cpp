/*
 * Sorts the vehicles into the list's tabs and picks their texts, pictures and menus from the
 * fields of CarData, without keeping state. Several results are keys or names rather than finished
 * text or pictures.
 */
#include "devices/CarListRules.h"

#include "platform/Localizer.h"

namespace CarListRules {

// Returns a reference into this Partition, so it must not outlive it.
const QList<CarData>& Partition::list(Tab tab) const
{
    switch (tab) {
    case Tab::Online:
        return online;
    case Tab::Offline:
        return offline;
    case Tab::All:
        break;
    }
    return all;
}

Partition partition(const QList<CarData>& cars)
{
    Partition result;
    result.all = cars;
    for (const CarData& car : cars) {
        if (car.status == QStringLiteral("0"))
            result.offline.append(car);
        else
            result.online.append(car);
    }
    return result;
}

// Missing or non-numeric text converts to 0 and reads offline.
bool readsOnline(const OptionalText& status)
{
    return status.value_or(QString()).toInt() != 0;
}

bool isInArrears(const CarData& car)
{
    // Only the exact text "false" counts; a missing value does not.
    return car.expirationStr == QStringLiteral("false");
}

bool isCar(const CarData& car)
{
    // A missing icon also counts as a car.
    return car.vehicleIcon != QStringLiteral("mtc");
}

// Arrears win over the online state: a car in arrears with status "1" reads "Arrearage".
QString subtitleKey(const CarData& car)
{
    if (isInArrears(car))
        return QStringLiteral("Arrearage");
    return readsOnline(car.status) ? QStringLiteral("Online") : QStringLiteral("Offline");
}

QString pictureName(const CarData& car)
{
    return readsOnline(car.status) ? QStringLiteral("在线汽车") : QStringLiteral("离线汽车");
}

QString tabTitle(Tab tab, qsizetype count)
{
    switch (tab) {
    case Tab::Online:
        return QStringLiteral("      %1(%2)").arg(L(QStringLiteral("Online"))).arg(count);
    case Tab::Offline:
        return QStringLiteral("      %1(%2)").arg(L(QStringLiteral("Offline"))).arg(count);
    case Tab::All:
        break;
    }
    return QStringLiteral("%1(%2)").arg(L(QStringLiteral("All"))).arg(count);
}

QList<CarAction> tapMenu()
{
    return { CarAction::Switch, CarAction::Command, CarAction::Edit };
}

// Command is offered here only when isCar is false; tapMenu has it for every vehicle.
QList<CarAction> longPressMenu(const CarData& car)
{
    if (!isCar(car))
        return { CarAction::TestMode, CarAction::Switch, CarAction::Command, CarAction::Edit };
    return { CarAction::TestMode, CarAction::Switch, CarAction::Edit };
}

// Returns the keys as they stand, not passed through L as tabTitle does.
QString actionKey(CarAction action)
{
    switch (action) {
    case CarAction::TestMode:
        return QStringLiteral("Test pattern");
    case CarAction::Switch:
        return QStringLiteral("Switch");
    case CarAction::Command:
        return QStringLiteral("command");
    case CarAction::Edit:
        break;
    }
    return QStringLiteral("Edit");
}

} // namespace CarListRules
