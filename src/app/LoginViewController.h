#pragma once
// The login screen, root of the login stack: account and password, the login, and the ways to the
// registration and the password reset.

#include "screenbase/FCBaseController.h"
#include "widgets/JRHUDManager.h"

class ImageButton;
class QLabel;
class TextField;

class LoginViewController : public FCBaseController
{
    Q_OBJECT
public:
    explicit LoginViewController(QObject* parent = nullptr);

    TextField* userNameField() const { return m_userNameField; }
    TextField* passwordField() const { return m_passwordField; }
    ImageButton* loginBtn() const { return m_loginBtn; }
    ImageButton* registerBtn() const { return m_registerBtn; }
    ImageButton* forgetBtn() const { return m_forgetBtn; }

    // The login button logs in; the registration button opens the registration.
    void login(QObject* sender);
    void forget();
    void textFieldShouldReturn();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QWidget* addFieldRow(int top, const QString& icon, TextField*& field, const QString& placeholder);
    ImageButton* addLinkButton(const QRect& frame, const QString& title, Qt::Alignment alignment);
    void fillFromStoredCredentials();
    void sendLogin(const QString& account, const QString& password, const JRHUDManager::BusyHold& busy);
    void endEditing();

    QLabel* m_headImage = nullptr;
    TextField* m_userNameField = nullptr;
    TextField* m_passwordField = nullptr;
    ImageButton* m_loginBtn = nullptr;
    ImageButton* m_registerBtn = nullptr;
    ImageButton* m_forgetBtn = nullptr;
};
