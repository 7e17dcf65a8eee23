#pragma once
// Adding a device by QR scan or typed IMEI; opened for the logged-in user from the side menu and
// home, or after registration.

#include "app/FCBaseController.h"

class AddDeviceViewController : public FCBaseController
{
    Q_OBJECT
public:
    explicit AddDeviceViewController(QObject* parent = nullptr);

    // The finished flow returns to the first screen of the stack instead of switching the root.
    bool isFirst() const { return m_isFirst; }
    void setIsFirst(bool isFirst) { m_isFirst = isFirst; }
    // The device is validated for the logged-in user, without a new login.
    bool isFirstAdd() const { return m_isFirstAdd; }
    void setIsFirstAdd(bool isFirstAdd) { m_isFirstAdd = isFirstAdd; }
    // After registration: the new account's credentials, with which the flow logs in first.
    QString iphone() const { return m_iphone; }
    void setIphone(const QString& iphone) { m_iphone = iphone; }
    QString passWord() const { return m_passWord; }
    void setPassWord(const QString& passWord) { m_passWord = passWord; }

protected:
    void viewDidLoad() override;

private:
    bool m_isFirst = false;
    bool m_isFirstAdd = false;
    QString m_iphone;
    QString m_passWord;
};
