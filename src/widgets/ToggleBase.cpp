/*
 * Shows the switch's track as a scaled picture, which for base type 1 follows the chosen side.
 */
#include "widgets/ToggleBase.h"

#include "platform/ui/Images.h"

namespace {
constexpr int pictureBaseType = 1;
}

ToggleBase::ToggleBase(const QString& imageName, int baseType, QWidget* parent)
    : QLabel(parent)
    , m_baseType(baseType)
{
    setScaledContents(true);
    showImage(imageName);
    // For base type 1 this replaces imageName's picture at once; other types keep it.
    selectedLeftToggleBase();
}

void ToggleBase::selectedLeftToggleBase()
{
    if (m_baseType == pictureBaseType)
        showImage(QStringLiteral("toggle_base_l.png"));
}

void ToggleBase::selectedRightToggleBase()
{
    if (m_baseType == pictureBaseType)
        showImage(QStringLiteral("toggle_base_r.png"));
}

void ToggleBase::showImage(const QString& name)
{
    m_imageName = name;
    setPixmap(Images::named(name));
}
