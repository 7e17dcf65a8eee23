#pragma once
// The gesture-pattern lock that protects the application; presented in its own navigation stack
// over the side-menu container.

#include "platform/ui/ViewController.h"

#include <functional>

class QXLockVC : public ViewController
{
    Q_OBJECT
public:
    using ForgetPwdBlock = std::function<void()>;
    using SuccessBlock = std::function<void(QXLockVC* lock, const QString& pattern)>;

    explicit QXLockVC(QObject* parent = nullptr);

    // A pattern is stored for the stored user name.
    static bool hasPwd();
    // Presents a verify screen titled "Pattern" over presenter; success runs once the stored
    // pattern was drawn.
    static void showVerifyLockVCInVC(ViewController* presenter, ForgetPwdBlock forgetPwdBlock,
                                     SuccessBlock successBlock);
    // Closes the presented lock stack after the delay.
    void dismiss(double delay);

protected:
    void viewDidLoad() override;

private:
    ForgetPwdBlock m_forgetPwdBlock;
    SuccessBlock m_successBlock;
};
