// The session: replacing and renaming the user, and the command history following its account.

#include "support/TestSupport.h"

#include "store/DataBaseTool.h"
#include "store/TSystemConfig.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

LoginData user(const QString& id, const QString& account, const QString& name)
{
    LoginData data;
    data.id = id;
    data.account = account;
    data.name = name;
    return data;
}

// Each test starts before the first login.
using TSystemConfigTest = ::testing::Test;

} // namespace

TEST_F(TSystemConfigTest, RenamingChangesTheSessionUserAndIsSignalled)
{
    TSystemConfig* config = TSystemConfig::sharedInstance();
    QSignalSpy changed(config, &TSystemConfig::userChanged);

    // No user yet: nothing to rename.
    config->setUserName(QStringLiteral("Nobody"));
    EXPECT_FALSE(config->user().has_value());
    EXPECT_EQ(changed.count(), 0);

    config->setUser(user("1001", "13800138000", "Demo"));
    EXPECT_EQ(changed.count(), 1);
    config->setUserName(QStringLiteral("Renamed"));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(config->user()->name, "Renamed");
    EXPECT_EQ(config->user()->id, "1001");

    config->setUser(user("1002", "13900139000", "Other"));
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(config->user()->name, "Other");
}

TEST_F(TSystemConfigTest, CommandHistoryBelongsToTheLoggedInAccount)
{
    DataBaseTool::initDatabase();
    TSystemConfig* config = TSystemConfig::sharedInstance();
    config->setUser(user("1001", "13800138000", "Demo"));
    SendCmdData sent;
    sent.cmd = QStringLiteral("SPKS#");
    ASSERT_TRUE(DataBaseTool::insertpushData(sent));

    config->setUser(user("1002", "13900139000", "Other"));
    EXPECT_TRUE(DataBaseTool::getAllCmd().isEmpty());

    config->setUser(user("1001", "13800138000", "Demo"));
    ASSERT_EQ(DataBaseTool::getAllCmd().size(), 1);
    EXPECT_EQ(DataBaseTool::getAllCmd().first().cmd, "SPKS#");
}

TEST_F(TSystemConfigTest, RequestsLeaveTheUserIdOutUntilAUserIsSet)
{
    TSystemConfig* config = TSystemConfig::sharedInstance();
    // Absent, not empty: an empty id would go out as "userId=" instead of leaving the key out.
    EXPECT_EQ(config->userId(), std::nullopt);
    config->setUser(user("1001", "13800138000", "Demo"));
    EXPECT_EQ(config->userId(), std::optional<QString>(QStringLiteral("1001")));
}
