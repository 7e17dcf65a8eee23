#pragma once
// The five lines of a vehicle call-out, built from the vehicle's position record. Every line starts
// with two blanks; the captions are looked up.

#include "net/Models.h"

#include <QString>

struct CarCalloutLines
{
    QString name;
    QString state;
    QString acc;
    QString time;
    QString address;

    bool operator==(const CarCalloutLines&) const = default;
};

namespace CarCalloutTexts {

// nameFallback stands in for an empty plate number; stateCaptionKey is the key of the state's
// caption.
CarCalloutLines lines(const CarLocationData& data, const QString& nameFallback, const QString& stateCaptionKey);
QString addressLine(const QString& address);

} // namespace CarCalloutTexts
