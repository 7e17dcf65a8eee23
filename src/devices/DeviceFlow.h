#pragma once
// The steps the add-device screens share: checking a device (after the registration login when
// there is one) before the vehicle form opens.

#include "net/ApiRequest.h"

#include <QString>

#include <functional>
#include <optional>

class ViewController;

namespace DeviceFlow {

struct Credentials
{
    QString account;
    QString password;
};

// A typed IMEI is refused only when empty; blanks and letters are sent as typed.
bool isSendableImei(const QString& imei);

// Checks imei for the session user, logging in with login first when given (the registration
// case), and pushes the vehicle form in add mode on screen's stack. ended runs once the result has
// been shown, whatever it was, or when the check ends unanswered. All of it belongs to screen: once
// screen is gone, nothing more runs.
void verifyDevice(ViewController* screen, const QString& imei, bool isFirst, const std::optional<Credentials>& login,
    std::function<void()> ended);

} // namespace DeviceFlow
