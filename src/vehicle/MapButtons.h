#pragma once
// The square buttons that the map screens lay over the map.

class ImageButton;
class QWidget;

namespace MapButtons {

// Normal "3D@2x_03", selected (satellite) "平面@2x_03".
ImageButton* makeMapTypeButton(QWidget* parent);
// Normal "关闭全景", selected (panorama shown) "打开全景".
ImageButton* makePanoramaButton(QWidget* parent);
// "寻车".
ImageButton* makeFindCarButton(QWidget* parent);

} // namespace MapButtons
