#pragma once
// Adding a device by QR scan or typed IMEI; opened for the logged-in user from the side menu, home
// and the vehicle list, or at the end of registration with the new account's credentials.

#include "devices/ScanPaneDelegate.h"
#include "screenbase/FCBaseController.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>


class AddDeviceViewController : public FCBaseController, public ScanPaneDelegate
{
    Q_OBJECT
public:
    explicit AddDeviceViewController(QObject* parent = nullptr);

    // The finished flow returns to the first screen of the stack instead of switching the root.
    bool isFirst() const { return m_isFirst; }
    void setIsFirst(bool isFirst) { m_isFirst = isFirst; }
    // The device is checked for the logged-in user without a new login, and "Back" pops one screen.
    bool isFirstAdd() const { return m_isFirstAdd; }
    void setIsFirstAdd(bool isFirstAdd) { m_isFirstAdd = isFirstAdd; }
    // The credentials of the account just registered, for the flow's own login.
    QString iphone() const { return m_iphone; }
    void setIphone(const QString& iphone) { m_iphone = iphone; }
    QString passWord() const { return m_passWord; }
    void setPassWord(const QString& passWord) { m_passWord = passWord; }

    QPushButton* nextBtn() const { return m_nextBtn; }
    QPushButton* handBtn() const { return m_handBtn; }

    void readerDidScanResult(ScanPaneViewController* reader, const QString& result) override;
    void readerDidCancel(ScanPaneViewController* reader) override;

protected:
    void viewDidLoad() override;
    void goBack() override;

private:
    void scanClick();
    void handClick();
    void scannedImei(const QString& text);

    bool m_isFirst = false;
    bool m_isFirstAdd = false;
    QString m_iphone;
    QString m_passWord;
    bool m_verifying = false;
    QPointer<QLabel> m_successfullyImg;
    QPointer<QPushButton> m_nextBtn;
    QPointer<QPushButton> m_handBtn;
};
