#pragma once
// The look the device screens share: the wide blue button and labels that shrink to their width.

#include <QRect>
#include <QString>

class QPushButton;
class QWidget;

namespace DeviceStyle {

// The phone screen's width in points; a view is not yet sized when its screen loads.
int screenWidth();

// Background "测试", white title turning 176/196/222 while pressed, system font 16.
QPushButton* makeMainButton(QWidget* parent, const QString& title, const QRect& frame);
// The largest font of at most pointSize in which the widget's text fits its width.
void fitFont(QWidget* widget, int pointSize);

} // namespace DeviceStyle
