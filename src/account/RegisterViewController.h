#pragma once
// The first step of the three account flows: registration, the password change of the logged-in
// user and the forgotten-password reset. The user gives the mobile number, asks for the SMS code,
// types it, and once the server accepts both the password step follows.

#include "screenbase/FCBaseController.h"

#include <memory>

class GCDTimer;
class ImageButton;
class QLabel;
class TextField;

class RegisterViewController : public FCBaseController
{
    Q_OBJECT
public:
    explicit RegisterViewController(QObject* parent = nullptr);

    // The code and the password step belong to a password change or reset.
    bool isPass() const { return m_isPass; }
    void setIsPass(bool isPass) { m_isPass = isPass; }
    // The forgotten-password variant of the login screen.
    bool isForget() const { return m_isForget; }
    void setIsForget(bool isForget) { m_isForget = isForget; }

    TextField* userNameField() const { return m_userNameField; }
    TextField* codeField() const { return m_codeField; }
    ImageButton* codeButton() const { return m_codeButton; }
    ImageButton* nextBtn() const { return m_nextBtn; }
    ImageButton* readBtn() const { return m_readBtn; }
    ImageButton* protocolBtn() const { return m_protocolBtn; }
    ImageButton* loginBtn() const { return m_loginBtn; }

    void senderCode(QObject* sender);
    // From nextBtn the code check; from any other sender back to the stack's first screen.
    void nextClick(QObject* sender);
    bool validateCode();
    bool validate();
    void goMain();
    void pushNext();
    // The agreement row below nextBtn; no flow shows it.
    void readInit();
    void readClick(QObject* sender);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void buildNumberPanel(int W);
    void buildCodePanel(int W);
    void startCountdown();
    void endEditing();

    bool m_isPass = false;
    bool m_isForget = false;
    TextField* m_userNameField = nullptr;
    TextField* m_codeField = nullptr;
    ImageButton* m_codeButton = nullptr;
    ImageButton* m_nextBtn = nullptr;
    ImageButton* m_readBtn = nullptr;
    ImageButton* m_protocolBtn = nullptr;
    ImageButton* m_loginBtn = nullptr;
    QLabel* m_readLabel = nullptr;
    std::shared_ptr<GCDTimer> m_forgotCaptchaTimer;
};
