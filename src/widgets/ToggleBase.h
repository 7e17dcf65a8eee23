#pragma once
// The track of the two-position switch; base type 1 shows a left and a right picture.

#include <QLabel>

class ToggleBase : public QLabel
{
    Q_OBJECT
public:
    ToggleBase(const QString& imageName, int baseType, QWidget* parent = nullptr);

    int baseType() const { return m_baseType; }
    // The name of the picture that is shown.
    QString imageName() const { return m_imageName; }
    void selectedLeftToggleBase();
    void selectedRightToggleBase();

private:
    void showImage(const QString& name);

    int m_baseType;
    QString m_imageName;
};
