#pragma once
// The gesture-pattern lock screen in its own navigation stack: set a new pattern, verify the stored
// one (five attempts, shared by every lock screen of the user), or change it. "Forgot Pattern"
// replaces the pattern after the login password; "Logout" ends the session.

#include "platform/ui/ViewController.h"
#include "widgets/AlertCell.h"

#include <QColor>
#include <QPointer>

#include <functional>

class MyPopBox;
class QAbstractButton;
class QXLockLabel;
class QXLockMainView;
class QXLockView;

class QXLockVC : public ViewController, public AlertCellDelegate
{
    Q_OBJECT
public:
    using ForgetPwdBlock = std::function<void()>;
    using SuccessBlock = std::function<void(QXLockVC* lock, const QString& pattern)>;

    static const QColor kBackgroundColor;

    explicit QXLockVC(QObject* parent = nullptr);

    // A pattern is stored for the stored user name.
    static bool hasPwd();
    // Each presents a new lock screen over presenter (over whatever presenter already shows),
    // titled "Draw Pattern", "Pattern" and "Change password".
    static QXLockVC* showSettingLockVCInVC(ViewController* presenter, SuccessBlock successBlock);
    static QXLockVC* showVerifyLockVCInVC(
        ViewController* presenter, ForgetPwdBlock forgetPwdBlock, SuccessBlock successBlock);
    static QXLockVC* showModifyLockVCInVC(ViewController* presenter, SuccessBlock successBlock);

    // Closes the lock's stack after the delay, animated.
    void dismiss(double delay = 0);

    // QXLockView::Set, Verify or Modify; also chooses the first message.
    int type() const { return m_type; }
    void setType(int type);
    QString msg() const { return m_msg; }
    // Wrong patterns the user may still draw.
    int number() const { return m_number; }
    QString modifyCurrentTitle() const { return m_modifyCurrentTitle; }
    // Whether the screen offers "Back"; the shell's own lock does not.
    bool canGoBack();

    QXLockMainView* mainView() const;
    QXLockLabel* label() const;
    QXLockView* lockView() const;
    QAbstractButton* forgetBtn() const;
    QAbstractButton* modifyBtn() const;
    // The login-password prompt of "Forgot Pattern" while it stands.
    MyPopBox* box() const;

    // The answers of the "Forgot Pattern" prompt.
    void ChengeYesFeedView(const QString& text) override;
    void ChengeNoFeedView() override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

private:
    static QXLockVC* lockVC(ViewController* presenter, const std::function<void(QXLockVC*)>& configure);
    static QString userName();

    void labelWithType();
    void vcPrepare();
    void dataTransfer();
    void installGridEvents();
    void showLockedOut();
    QWidget* makeBarItem(const QString& title, Qt::Alignment alignment, const std::function<void()>& action);
    void showResetItem();
    void setPwdReset();
    void patternSet(const QString& pattern);
    bool comparePattern(const QString& pattern);
    void forgetPwdAction();
    void replaceForgottenPattern();
    void modifyPwdAction();
    void logOut();

    SuccessBlock m_successBlock;
    ForgetPwdBlock m_forgetPwdBlock;
    int m_type = 0;
    bool m_showText = false;
    QString m_msg;
    int m_number = 0;
    QString m_modifyCurrentTitle;
    QPointer<QXLockMainView> m_mainView;
    QPointer<MyPopBox> m_box;
};
