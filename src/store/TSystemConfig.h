#pragma once
// The session: the user of the last successful login, kept for the life of the process.
// A log-out does not clear it; the next login replaces it.

#include "net/Models.h"

#include <QObject>

#include <optional>

class TSystemConfig : public QObject
{
    Q_OBJECT

public:
    static TSystemConfig* sharedInstance();

    // Absent until the first login.
    const std::optional<LoginData>& user() const { return m_user; }
    // The user's id as every request sends it; absent without a user, which leaves the key out
    // (and ends a list operation's keys there).
    std::optional<QString> userId() const;
    void setUser(const LoginData& user);
    // The account screen renames the session user in place after a successful edit.
    // Without a user there is nothing to rename.
    void setUserName(const std::optional<QString>& name);

signals:
    // The user was replaced or renamed (the side menu redraws its header).
    void userChanged();

private:
    TSystemConfig();

    std::optional<LoginData> m_user;
};
