#pragma once
// The knob of the two-position switch; knob type 0 shows one picture at both ends.

#include <QLabel>

class ToggleButton : public QLabel
{
    Q_OBJECT
public:
    ToggleButton(const QString& imageName, int buttonType, QWidget* parent = nullptr);

    int buttonType() const { return m_buttonType; }
    void selectedLeftToggleButton();
    void selectedRightToggleButton();

private:
    int m_buttonType;
};
