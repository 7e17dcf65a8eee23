#pragma once
// The map-type button of the trip screens: its look, its state kept under "button.selected" for
// every map screen, and the map type it sets.

class ImageButton;
class QWidget;

namespace TripMapTypeSwitch {

ImageButton* makeButton(QWidget* parent);
// Reads the shared state into the button.
void restore(ImageButton* button);
// Flips the button, stores the state at once and sets the shared map's type.
void toggle(ImageButton* button);

} // namespace TripMapTypeSwitch
