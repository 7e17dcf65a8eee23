#pragma once
// Sends one command of the server's list to one vehicle, with the parameter the user types when
// the command takes one. Every send is recorded in the command history (see CommandSend).

#include "net/ApiFailure.h"
#include "net/Models.h"
#include "platform/ui/TextField.h"
#include "screenbase/FCBaseController.h"

#include <QLabel>
#include <QPointer>

#include <optional>

class ParameterViewController : public FCBaseController
{
    Q_OBJECT
public:
    explicit ParameterViewController(QObject* parent = nullptr);

    // Set by the opener before the view loads.
    const CommanListData& Comman() const { return m_comman; }
    void setComman(const CommanListData& command) { m_comman = command; }
    const CarData& car() const { return m_car; }
    void setCar(const CarData& car) { m_car = car; }

    TextField* userNameField() const { return m_userNameField; }
    QLabel* promptLable() const { return m_promptLable; }

    // The send time text "yyyyMMddhhmmss" (12-hour clock, no marker): the record's key and "temp".
    static QString getCurrentTimeString();

protected:
    void viewDidLoad() override;
    void rightItemClick(QObject* sender) override;

private:
    void buildPanel();
    void buildPrompt();
    void sent(const std::optional<QString>& answer);
    void sendFailed(const ApiFailure& failure);

    CommanListData m_comman;
    CarData m_car;
    QPointer<TextField> m_userNameField;
    QPointer<QLabel> m_promptLable;
    bool m_sending = false;
};
