#pragma once
// What the vehicle list decides from a vehicle's texts: online or offline, arrears, the row's
// subtitle, the tabs' partition and the entries of its two menus.

#include "net/Models.h"

#include <QList>
#include <QString>

namespace CarListRules {

enum class Tab { All = 0, Online = 1, Offline = 2 };
enum class CarAction { TestMode, Switch, Command, Edit };

struct Partition
{
    QList<CarData> all;
    QList<CarData> online;
    QList<CarData> offline;

    const QList<CarData>& list(Tab tab) const;
};

// The tabs split on the text "0" alone, so a vehicle without status counts as online there.
Partition partition(const QList<CarData>& cars);
// The picture, the subtitle and the switch read the status as an integer: absent reads as 0.
bool readsOnline(const OptionalText& status);
bool isInArrears(const CarData& car);
bool isCar(const CarData& car);
// The subtitle's localisation key.
QString subtitleKey(const CarData& car);
QString pictureName(const CarData& car);
// "All(3)", "      Online(2)" with the localised word.
QString tabTitle(Tab tab, qsizetype count);

QList<CarAction> tapMenu();
QList<CarAction> longPressMenu(const CarData& car);
QString actionKey(CarAction action);

} // namespace CarListRules
