#pragma once
// Typing a device's IMEI; checks it (after the registration login when there is one) and opens
// the vehicle form.

#include "screenbase/FCBaseController.h"

#include "platform/ui/TextField.h"

#include <QPointer>
#include <QPushButton>


class InputIMEIViewController : public FCBaseController
{
    Q_OBJECT
public:
    explicit InputIMEIViewController(QObject* parent = nullptr);

    // YES: the logged-in user's device; NO: log in with iphone and passWord first.
    bool isFirst() const { return m_isFirst; }
    void setIsFirst(bool isFirst) { m_isFirst = isFirst; }
    QString iphone() const { return m_iphone; }
    void setIphone(const QString& iphone) { m_iphone = iphone; }
    QString passWord() const { return m_passWord; }
    void setPassWord(const QString& passWord) { m_passWord = passWord; }

    TextField* ImeiField() const { return m_imeiField; }
    QPushButton* nextBtn() const { return m_nextBtn; }

protected:
    void viewDidLoad() override;

private:
    void nextClick();

    bool m_isFirst = false;
    QString m_iphone;
    QString m_passWord;
    bool m_verifying = false;
    QPointer<TextField> m_imeiField;
    QPointer<QPushButton> m_nextBtn;
};
