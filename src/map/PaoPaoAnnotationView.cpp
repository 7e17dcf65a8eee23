/*
 * Adapts vehicle records and optional addresses to the shared five-line bubble; a missing address
 * becomes a localized message before it is formatted like a found one.
 */
#include "map/PaoPaoAnnotationView.h"

#include "platform/Localizer.h"

PaoPaoAnnotationView::PaoPaoAnnotationView(const QRect& frame, QWidget* parent)
    : CarCalloutView(frame, parent)
{
}

void PaoPaoAnnotationView::setItem(const CarLocationData& item)
{
    showLines(CarCalloutTexts::lines(item, item.imei.value_or(QString()), QStringLiteral("Status")));
}

void PaoPaoAnnotationView::setAddress(const std::optional<QString>& address)
{
    showAddressLine(CarCalloutTexts::addressLine(address.value_or(L(QStringLiteral("Unable to query")))));
}
