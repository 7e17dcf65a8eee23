#pragma once
// The vehicle call-out of the second map implementation (kept for it; the shared map uses
// PaoPaoView). It names a vehicle without a plate by its own IMEI and says when no address was
// found.

#include "map/CarCalloutView.h"
#include "net/Models.h"

#include <optional>

class PaoPaoAnnotationView : public CarCalloutView
{
    Q_OBJECT
public:
    explicit PaoPaoAnnotationView(const QRect& frame, QWidget* parent = nullptr);

    void setItem(const CarLocationData& item);
    // Without an address the line says it could not be found.
    void setAddress(const std::optional<QString>& address);
};
