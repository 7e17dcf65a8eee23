#pragma once
// The lock screen's view: the grid picture, the message, the grid and the "Forgot Pattern" and
// "Logout" buttons, laid out for the phone's height.

#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QXLockInfoView;
class QXLockLabel;
class QXLockView;

class QXLockMainView : public QWidget
{
    Q_OBJECT
public:
    // The vertical placement, in points: the picture's top (topC, moved by infoViewTopMoveC), the
    // gap above the message, and where the buttons start from the grid's bottom edge (negative:
    // inside the grid's empty bottom margin).
    struct Constraints
    {
        double topC;
        double bottomMarginC;
        double infoViewTopMoveC;
        double labelTopMarginC;
    };
    // A 480-point screen pulls everything together so the buttons stay on screen.
    static Constraints constraintsForScreenHeight(double height);

    static constexpr int kInfoSide = 40;
    static constexpr int kLabelHeight = 40;
    static constexpr int kButtonWidth = 130;
    static constexpr int kButtonHeight = 36;
    static constexpr int kSideMargin = 20;
    // How far the grid's own top margin reaches up under the message.
    static constexpr int kGridTuck = 20;

    explicit QXLockMainView(QWidget* parent = nullptr);

    Constraints constraints() const { return m_constraints; }
    QXLockInfoView* infoView() const { return m_infoView; }
    QXLockLabel* label() const { return m_label; }
    QXLockView* lockView() const { return m_lockView; }
    QAbstractButton* forgetBtn() const { return m_forgetBtn; }
    // Null once the lock screen removed it.
    QAbstractButton* modifyBtn() const { return m_modifyBtn; }

signals:
    void forgetPwdTapped();
    void logoutTapped();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QAbstractButton* makeButton(Qt::Alignment alignment);
    void layoutSubviews();

    Constraints m_constraints;
    QXLockInfoView* m_infoView;
    QXLockLabel* m_label;
    QXLockView* m_lockView;
    QPointer<QAbstractButton> m_forgetBtn;
    QPointer<QAbstractButton> m_modifyBtn;
};
