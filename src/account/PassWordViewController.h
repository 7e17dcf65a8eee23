#pragma once
// The last step of the account flows: the new password typed twice. It creates the account and
// continues into adding the first device, or resets the password of an existing account.

#include "screenbase/FCBaseController.h"

class ImageButton;
class TextField;

class PassWordViewController : public FCBaseController
{
    Q_OBJECT
public:
    explicit PassWordViewController(QObject* parent = nullptr);

    // Reset the password of an existing account instead of creating one.
    bool isPass() const { return m_isPass; }
    void setIsPass(bool isPass) { m_isPass = isPass; }
    // The mobile number: the account's phone and login name.
    QString iphone() const { return m_iphone; }
    void setIphone(const QString& iphone) { m_iphone = iphone; }
    // The SMS code the server accepted; a reset sends it again.
    QString code() const { return m_code; }
    void setCode(const QString& code) { m_code = code; }

    TextField* setPasswordField() const { return m_setPasswordField; }
    TextField* confirmField() const { return m_confirmField; }
    ImageButton* nextBtn() const { return m_nextBtn; }

    void nextClick(QObject* sender);
    bool validate();

protected:
    void viewDidLoad() override;

private:
    TextField* addPasswordPanel(int top, const QString& caption, const QString& placeholder, int captionWidth);
    void resetPassword(const QString& password);
    void registerAccount(const QString& password);

    bool m_isPass = false;
    QString m_iphone;
    QString m_code;
    TextField* m_setPasswordField = nullptr;
    TextField* m_confirmField = nullptr;
    ImageButton* m_nextBtn = nullptr;
};
