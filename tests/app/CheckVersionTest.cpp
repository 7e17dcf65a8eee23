// The update check in both modes against a small local update service: which alert the shell
// shows for each answer, and what "Download now" opens.

#include "support/TestSupport.h"

#include "app/StorePresenter.h"
#include "platform/HttpClient.h"
#include "net/BuiltInSettings.h"
#include "platform/DeviceEnv.h"
#include "platform/Localizer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"
#include "store/CheckVersion.h"

#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonObject>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Nothing here reaches a real service or browser: the request handler and the URL opener only
// record. The version each check sends lands in m_versions, each address the client tries to open
// lands in m_opened, and the tests assert on these lists and on the current alert.
class CheckVersionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_window.makeKeyAndVisible();
        DeviceEnv::sharedInstance()->setAppVersion("42");
        // Returning true reports the address as opened, so the client goes on as after a real
        // opening.
        DeviceEnv::sharedInstance()->setUrlOpener([this](const QUrl& url) {
            m_opened.append(url);
            return true;
        });
        m_server.route("/update", [this](const QHttpServerRequest& request) {
            m_versions.append(request.query().queryItemValue("version"));
            return QHttpServerResponse(m_answer);
        });
        // Port 0 lets the system pick a free port, so test processes running in parallel do not
        // collide. The setting below can only be written once that port is known.
        const quint16 port = m_server.listen(QHostAddress::LocalHost, 0);
        ASSERT_NE(port, 0);
        BuiltInSettings::setValue(
            BuiltInSettings::AnalyticsUpdateUrl, QStringLiteral("http://127.0.0.1:%1/update").arg(port));
    }

    // Runs a check and waits for the service to have answered it.
    void check(void (CheckVersion::*mode)(), const QJsonObject& answer)
    {
        // Set before the check starts, because the handler reads m_answer when the request
        // arrives.
        m_answer = answer;
        const qsizetype asked = m_versions.size();
        (CheckVersion::sharedInstance()->*mode)();
        // Waits for one request more than before the call, so a second check in the same test
        // waits for its own. The wait ends once the server has the request; the client may not
        // have handled the reply yet, which is why tests go on to alertShown().
        ASSERT_TRUE(waitUntil([&] { return m_versions.size() > asked; }));
    }

    static bool alertShown()
    {
        return waitUntil([] { return AlertView::current() != nullptr; });
    }

    // The titles come in index order, so a position in the list is the index clickButtonAtIndex()
    // takes: in { Ignore, Download now } the download is 1.
    static QStringList buttons(const AlertView* alert)
    {
        QStringList titles;
        for (int i = 0; i < alert->numberOfButtons(); ++i)
            titles.append(alert->buttonTitleAtIndex(i));
        return titles;
    }

    Window m_window;
    StorePresenter m_presenter;
    QHttpServer m_server;
    QJsonObject m_answer;
    QStringList m_versions;
    QList<QUrl> m_opened;
};

const QJsonObject kNewVersion { { "update", "YES" }, { "path", "https://downloads.example.com/autowatch" } };
const QJsonObject kNoNewVersion { { "update", "NO" } };

} // namespace

TEST_F(CheckVersionTest, BothModesOfferANewVersionAndDownloadOpensItsAddress)
{
    for (auto mode : { &CheckVersion::checkVersion_NoTip, &CheckVersion::checkVersion_Tip }) {
        // Cleared each round so that the comparison sees one address; m_versions is kept and ends
        // with one "42" per mode.
        m_opened.clear();
        check(mode, kNewVersion);
        ASSERT_TRUE(alertShown());
        AlertView* alert = AlertView::current();
        EXPECT_EQ(alert->title(), QString());
        EXPECT_EQ(alert->message(), L("Found the new version"));
        EXPECT_EQ(buttons(alert), QStringList({ L("Ignore"), L("Download now") }));

        alert->clickButtonAtIndex(1);
        EXPECT_EQ(m_opened, QList<QUrl>({ QUrl("https://downloads.example.com/autowatch") }));
        // The click must also close the alert, or the next round's alertShown() would be satisfied
        // by this one.
        EXPECT_EQ(AlertView::current(), nullptr);
    }
    EXPECT_EQ(m_versions, QStringList({ "42", "42" }));
}

TEST_F(CheckVersionTest, IgnoreOpensNothing)
{
    check(&CheckVersion::checkVersion_NoTip, kNewVersion);
    ASSERT_TRUE(alertShown());
    AlertView::current()->clickButtonAtIndex(0);
    EXPECT_TRUE(m_opened.isEmpty());
}

TEST_F(CheckVersionTest, NoNewVersionIsReportedOnlyInReportingMode)
{
    check(&CheckVersion::checkVersion_NoTip, kNoNewVersion);
    // The reporting check's alert comes after the silent check's answer.
    check(&CheckVersion::checkVersion_Tip, kNoNewVersion);
    ASSERT_TRUE(alertShown());

    // An alert from the silent check would still be standing here and make this two.
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1);
    AlertView* alert = AlertView::current();
    EXPECT_EQ(alert->message(), L("Not found the new version"));
    EXPECT_EQ(buttons(alert), QStringList({ L("Confirm") }));
    alert->clickButtonAtIndex(0);
    EXPECT_TRUE(m_opened.isEmpty());
}

// A path alone, without the "update" key, must not bring up the offer.
TEST_F(CheckVersionTest, AnAnswerWithoutUpdateCountsAsNoNewVersion)
{
    check(&CheckVersion::checkVersion_Tip, QJsonObject { { "path", "https://downloads.example.com/x" } });
    ASSERT_TRUE(alertShown());
    EXPECT_EQ(AlertView::current()->message(), L("Not found the new version"));
}

TEST_F(CheckVersionTest, DownloadOpensOnlyAWebAddress)
{
    // In order: no path, an empty one, two schemes other than web ones, a web scheme without a
    // host, and plain text. Each still offers the download; only the opening is refused.
    const QJsonObject answers[] = {
        { { "update", "YES" } },
        { { "update", "YES" }, { "path", "" } },
        { { "update", "YES" }, { "path", "file:///etc/passwd" } },
        { { "update", "YES" }, { "path", "javascript:alert(1)" } },
        { { "update", "YES" }, { "path", "http://" } },
        { { "update", "YES" }, { "path", "not an address" } },
    };
    for (const QJsonObject& answer : answers) {
        SCOPED_TRACE(answer.value("path").toString().toStdString());
        check(&CheckVersion::checkVersion_Tip, answer);
        ASSERT_TRUE(alertShown());
        AlertView::current()->clickButtonAtIndex(1);
        // Never cleared between rounds, since no answer may add to it.
        EXPECT_TRUE(m_opened.isEmpty());
    }
}

TEST_F(CheckVersionTest, AFailedQueryShowsNothingInEitherMode)
{
    // Nothing listens on port 1: the query fails and no answer comes.
    BuiltInSettings::setValue(BuiltInSettings::AnalyticsUpdateUrl, QStringLiteral("http://127.0.0.1:1/update"));
    // Called directly, because check() waits for a request at m_server and none arrives there.
    CheckVersion::sharedInstance()->checkVersion_Tip();
    CheckVersion::sharedInstance()->checkVersion_NoTip();
    ASSERT_TRUE(waitUntil([] { return HttpClient::pendingCount() == 0; }));
    // Whatever a failure would show is posted by now.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(AlertView::current(), nullptr);
}
