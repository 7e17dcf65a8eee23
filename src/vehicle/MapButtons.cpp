/*
 * Builds the map screens' 40 x 40 image buttons through one helper; placing them and connecting
 * their clicks is left to the caller, as FindCarViewController does.
 */
#include "vehicle/MapButtons.h"

#include "platform/ui/ImageButton.h"

namespace MapButtons {

namespace {

ImageButton* makeButton(QWidget* parent, const QString& normal, const QString& selected)
{
    auto* button = new ImageButton(parent);
    button->resize(40, 40);
    button->setImageNamed(normal);
    // The find-car button passes an empty name and so gets no separate selected picture.
    if (!selected.isEmpty())
        button->setImageNamed(selected, ImageButton::State::Selected);
    return button;
}

} // namespace

ImageButton* makeMapTypeButton(QWidget* parent)
{
    return makeButton(parent, QStringLiteral("3D@2x_03"), QStringLiteral("平面@2x_03"));
}

ImageButton* makePanoramaButton(QWidget* parent)
{
    return makeButton(parent, QStringLiteral("关闭全景"), QStringLiteral("打开全景"));
}

ImageButton* makeFindCarButton(QWidget* parent)
{
    return makeButton(parent, QStringLiteral("寻车"), QString());
}

} // namespace MapButtons
