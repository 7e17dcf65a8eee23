/*
 * Stacks the small picture, the message, the pattern grid and a row of two buttons from top to
 * bottom. The spacing is chosen once, from the screen height at construction, and each resize
 * places the children again from the current width. Button clicks are passed on through
 * forgetPwdTapped and logoutTapped.
 */
#include "lock/QXLockMainView.h"

#include "lock/QXLockInfoView.h"
#include "lock/QXLockLabel.h"
#include "lock/QXLockView.h"
#include "platform/DeviceEnv.h"
#include "platform/ui/ImageButton.h"
#include "widgets/Theme.h"

QXLockMainView::Constraints QXLockMainView::constraintsForScreenHeight(double height)
{
    // An exact match: only a height of 480 gets the first spacing, and any other height, even a
    // smaller one, gets the second.
    if (height == 480)
        return {30, -30, -10, 10};
    return {50, -10, 0, 16};
}

QXLockMainView::QXLockMainView(QWidget* parent)
    : QWidget(parent)
    , m_constraints(constraintsForScreenHeight(DeviceEnv::sharedInstance()->mainScreenSize().height()))
    , m_infoView(new QXLockInfoView(this))
    , m_label(new QXLockLabel(this))
    , m_lockView(new QXLockView(this))
{
    // Above the grid, whose empty bottom margin they may overlap on short screens.
    m_forgetBtn = makeButton(Qt::AlignLeft);
    m_modifyBtn = makeButton(Qt::AlignRight);
    connect(m_forgetBtn, &QAbstractButton::clicked, this, &QXLockMainView::forgetPwdTapped);
    // Despite its name, the right-hand button reports logoutTapped.
    connect(m_modifyBtn, &QAbstractButton::clicked, this, &QXLockMainView::logoutTapped);
}

QAbstractButton* QXLockMainView::makeButton(Qt::Alignment alignment)
{
    auto* button = new ImageButton(this);
    button->setFont(Theme::font(15));
    button->setTitleColor(Theme::lockWhite);
    button->setTitleColor(QColor(160, 180, 200), ImageButton::State::Highlighted);
    button->setContentAlignment(alignment);
    button->setAdjustsFontSizeToFitWidth(true);
    return button;
}

void QXLockMainView::resizeEvent(QResizeEvent*)
{
    layoutSubviews();
}

// Each top edge is worked out from the one above, so moving the picture shifts everything below
// it. The view's height is not consulted; only the width sizes the grid.
void QXLockMainView::layoutSubviews()
{
    const int w = width();
    const int infoTop = qRound(m_constraints.topC + m_constraints.infoViewTopMoveC);
    m_infoView->setGeometry((w - kInfoSide) / 2, infoTop, kInfoSide, kInfoSide);
    const int labelTop = infoTop + kInfoSide + qRound(m_constraints.labelTopMarginC);
    m_label->setGeometry(kSideMargin, labelTop, w - 2 * kSideMargin, kLabelHeight);
    // The grid starts kGridTuck before the label's lower edge, so the two rectangles overlap.
    const int gridTop = labelTop + kLabelHeight - kGridTuck;
    // Width is used for both sides, which keeps the grid square.
    m_lockView->setGeometry(0, gridTop, w, w);
    const int buttonTop = gridTop + w + qRound(m_constraints.bottomMarginC);
    m_forgetBtn->setGeometry(kSideMargin, buttonTop, kButtonWidth, kButtonHeight);
    // The check lets the layout run without the right-hand button; the left one is taken to exist.
    if (m_modifyBtn)
        m_modifyBtn->setGeometry(w - kSideMargin - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight);
}
