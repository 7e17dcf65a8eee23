/*
 * Turns a record into the bubble's five lines, taking the fallback name from the car list at the
 * moment of the call.
 */
#include "map/PaoPaoView.h"

#include "store/CarListManager.h"

PaoPaoView::PaoPaoView(const QRect& frame, QWidget* parent)
    : CarCalloutView(frame, parent)
{
}

void PaoPaoView::setItem(const CarLocationData& item)
{
    showLines(CarCalloutTexts::lines(item, CarListManager::sharedInstance()->currentImei(), QStringLiteral("status")));
}

void PaoPaoView::setAddress(const QString& address)
{
    showAddressLine(CarCalloutTexts::addressLine(address));
}
