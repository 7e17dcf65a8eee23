#pragma once
// The vehicle call-out of the shared map: name (or the current IMEI), online state, ACC, time and
// address of the bound record; the map writes the looked-up address in later.

#include "map/CarCalloutView.h"
#include "net/Models.h"

class PaoPaoView : public CarCalloutView
{
    Q_OBJECT
public:
    explicit PaoPaoView(const QRect& frame, QWidget* parent = nullptr);

    // Fills the lines; the record itself is not kept.
    void setItem(const CarLocationData& item);
    void setAddress(const QString& address);
};
