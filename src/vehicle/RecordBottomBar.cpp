/*
 * Builds two text buttons, passes their clicks on as the bar's own signals and keeps them at the
 * two ends on every resize.
 */
#include "vehicle/RecordBottomBar.h"

#include "platform/Localizer.h"
#include "platform/ui/ImageButton.h"
#include "widgets/Theme.h"

namespace {

constexpr int kButtonWidth = 100;

} // namespace

RecordBottomBar::RecordBottomBar(QWidget* parent)
    : QWidget(parent)
    , m_path(makeButton(L(QStringLiteral("Path"))))
    , m_track(makeButton(L(QStringLiteral("Tracking"))))
{
    Theme::fillBackground(this, Qt::white);
    connect(m_path, &ImageButton::clicked, this, &RecordBottomBar::pathClicked);
    connect(m_track, &ImageButton::clicked, this, &RecordBottomBar::trackClicked);
}

// Runs in the constructor's initialiser list, before both members are set, so it must not touch
// m_path or m_track.
ImageButton* RecordBottomBar::makeButton(const QString& title)
{
    auto* button = new ImageButton(this);
    button->setText(title);
    button->setTitleColor(Theme::systemBlue);
    button->setAdjustsFontSizeToFitWidth(true);
    Theme::setBoldPixelSize(button, 16);
    return button;
}

// Each button is centred 50 points in from its end of the bar.
void RecordBottomBar::resizeEvent(QResizeEvent*)
{
    // A bar 60 high puts the buttons at y 5; at kHeight they start at 0.
    m_path->setGeometry(0, (height() - kHeight) / 2, kButtonWidth, kHeight);
    m_track->setGeometry(width() - kButtonWidth, (height() - kHeight) / 2, kButtonWidth, kHeight);
}
