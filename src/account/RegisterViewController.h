#pragma once
// Registration of a new account, or the password reset ("Forget password", "Change password"),
// pushed from the login screen.

#include "app/FCBaseController.h"

class RegisterViewController : public FCBaseController
{
    Q_OBJECT
public:
    explicit RegisterViewController(QObject* parent = nullptr);

    bool isPass() const { return m_isPass; }
    void setIsPass(bool isPass) { m_isPass = isPass; }
    bool isForget() const { return m_isForget; }
    void setIsForget(bool isForget) { m_isForget = isForget; }

protected:
    void viewDidLoad() override;

private:
    bool m_isPass = false;
    bool m_isForget = false;
};
