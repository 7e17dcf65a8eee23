#pragma once
// The names of the notifications the program posts, declared once.

#include <QString>

namespace NotificationNames {

// A reply said the session has expired.
inline const QString sessionOut = QStringLiteral("zuvosessionOut");
// The unseen-alert dot of the side menu goes on and off.
inline const QString addAlarmNotice = QStringLiteral("AddAlarmNotice");
inline const QString removeAlarmNotice = QStringLiteral("RemoveAlarmNotice");
// A push alert of each kind arrived; the object is the alert item.
inline const QString receiveObdAlert = QStringLiteral("ReceiveSOSMessage_OBDType");
inline const QString receiveFenceAlert = QStringLiteral("ReceiveSOSMessage_FenceType");
inline const QString receiveOtherAlert = QStringLiteral("ReceiveSOSMessage_OtherType");
// An OBD alert carried a new vehicle state.
inline const QString updateCarStatusObd = QStringLiteral("UpdateCarStatus_OBDType");
// No server message is left unread.
inline const QString noUnreadMessages = QStringLiteral("red");

} // namespace NotificationNames
