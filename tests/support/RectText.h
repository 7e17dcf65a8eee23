#pragma once
// A rectangle as a failure message shows it.

#include <QRectF>
#include <QString>

#include <string>

inline std::string rectText(const QRectF& rect)
{
    return QStringLiteral("(%1, %2, %3 x %4)")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height())
        .toStdString();
}
