#pragma once
// The steps the add-device screens share: the indicator's progress and results, and checking a
// device (after the registration login when there is one) before the vehicle form opens.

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

// The indicator over the screen's navigation stack.
void showProgress(ViewController* screen, const QString& title);
// The result replaces the indicator for 1.0 s; then runs 1.5 s after it.
void showSuccess(const QString& text, std::function<void()> then);
void showError(const QString& text, std::function<void()> then);

// A typed IMEI is refused only when empty; blanks and letters are sent as typed.
bool isSendableImei(const QString& imei);

// Checks imei for the session user, logging in with login first when given (the registration
// case), and pushes the vehicle form in add mode on screen's stack. ended runs once the result has
// been shown, whatever it was.
void verifyDevice(ViewController* screen, const QString& imei, bool isFirst, const std::optional<Credentials>& login,
    std::function<void()> ended);

} // namespace DeviceFlow
