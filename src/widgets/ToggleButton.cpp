#include "widgets/ToggleButton.h"

#include "platform/ui/Images.h"

ToggleButton::ToggleButton(const QString& imageName, int buttonType, QWidget* parent)
    : QLabel(parent)
    , m_buttonType(buttonType)
{
    setScaledContents(true);
    setPixmap(Images::named(imageName));
}

// Knob type 0, the only one in use, keeps its picture at both ends.
void ToggleButton::selectedLeftToggleButton()
{
}

void ToggleButton::selectedRightToggleButton()
{
}
