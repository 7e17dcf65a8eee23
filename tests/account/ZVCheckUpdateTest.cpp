// The store update checker against a local stand-in of the store lookup and the version-check
// endpoint: which answers speak, what the alerts say, and which addresses "Download now" opens.

#include "support/TestSupport.h"

#include "account/ZVCheckUpdate.h"
#include "net/BuiltInSettings.h"
#include "platform/DeviceEnv.h"
#include "platform/HttpClient.h"
#include "platform/Localizer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A local HTTP server that plays both endpoints. Each POST route keeps the body it received and
// replies with the bytes set for it, so a test calls answer(), runs a check and then reads form().
// Constructing it also redirects the two built-in addresses to itself, which therefore has to
// happen before a check starts.
class UpdateEndpoints
{
public:
    UpdateEndpoints()
    {
        for (const char* path : { "/cn/search", "/check" }) {
            const QString route = QString::fromLatin1(path);
            // The route is captured by value because the loop variable is gone when a request
            // arrives. The handler also keeps this, so the object must stay at its address while
            // the server runs.
            m_server.route(route, QHttpServerRequest::Method::Post, [this, route](const QHttpServerRequest& request) {
                m_forms[route] = QString::fromUtf8(request.body());
                // A route without a prepared answer replies with an empty body, which is not valid
                // JSON.
                return QHttpServerResponse(QByteArray("application/json"), m_bodies.value(route));
            });
        }
        // Port 0 lets the system pick a free port. The addresses below contain that port, so they
        // can only be built after listen() has returned it.
        m_port = m_server.listen(QHostAddress::LocalHost, 0);
        BuiltInSettings::setValue(BuiltInSettings::StoreLookupUrl, address("/cn/search"));
        BuiltInSettings::setValue(BuiltInSettings::VersionCheckUrl, address("/check"));
    }

    QString address(const char* path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path); }
    void answer(const char* path, const QByteArray& body) { m_bodies[QString::fromLatin1(path)] = body; }
    QString form(const char* path) const { return m_forms.value(QString::fromLatin1(path)); }

private:
    QHttpServer m_server;
    quint16 m_port = 0;
    QHash<QString, QByteArray> m_bodies;
    QHash<QString, QString> m_forms;
};

// The size is fixed at 52428800 bytes, which the alert shows as "52.4MB". One arg() call fills all
// three places, so a percent sign inside an address is not taken for a placeholder.
QByteArray storeReply(const char* bundleId, const char* version, const char* url)
{
    return QStringLiteral(R"({"resultCount": 1, "results": [{"bundleId": "%1", "version": "%2",
        "fileSizeBytes": "52428800", "trackViewUrl": "%3"}]})")
        .arg(QString::fromLatin1(bundleId), QString::fromLatin1(version), QString::fromLatin1(url))
        .toUtf8();
}

} // namespace

class ZVCheckUpdateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The replies are measured against this build number, 15: a store version "1.5" counts as
        // equal and "2.0.1" as newer.
        DeviceEnv::sharedInstance()->setAppVersion(QStringLiteral("15"));
        // Addresses are recorded instead of being opened, and the opener reports success. It
        // refers to this fixture, so each test installs its own.
        DeviceEnv::sharedInstance()->setUrlOpener([this](const QUrl& url) {
            m_opened.append(url);
            return true;
        });
        m_window.makeKeyAndVisible();
    }

    // Runs one check and waits until its answer has been handled; the alert it showed, if any.
    AlertView* run(void (ZVCheckUpdate::*check)())
    {
        // The spy is connected before the check begins, so an answer that comes quickly is not
        // missed. The alert is read only after the signal, when the answer has been dealt with;
        // null means the check stayed silent.
        QSignalSpy checked(ZVCheckUpdate::sharedInstance(), &ZVCheckUpdate::checked);
        (ZVCheckUpdate::sharedInstance()->*check)();
        EXPECT_TRUE(waitUntil([&] { return checked.count() == 1; }));
        return AlertView::current();
    }

    // Built before SetUp() and anew for each test, so the built-in addresses point to a live
    // server again even after a test has changed them.
    UpdateEndpoints m_endpoints;
    Window m_window;
    QList<QUrl> m_opened;
};

TEST_F(ZVCheckUpdateTest, TheStoreLookupSendsTheApplicationName)
{
    m_endpoints.answer("/cn/search", storeReply("other.app", "1.0", "https://store.example/other"));
    run(&ZVCheckUpdate::updateWithAppStore_Tips);
    // The name is percent-encoded in the form, so a space in it arrives as %20 and cannot break
    // the fields apart.
    EXPECT_EQ(m_endpoints.form("/cn/search"),
        QStringLiteral("entity=software&term=")
            + QString::fromLatin1(QUrl::toPercentEncoding(DeviceEnv::sharedInstance()->appName())));
}

TEST_F(ZVCheckUpdateTest, AStoreWithoutThisApplicationSaysNothingEvenWhenAsked)
{
    m_endpoints.answer("/cn/search", storeReply("other.app", "9.9", "https://store.example/other"));
    EXPECT_EQ(run(&ZVCheckUpdate::updateWithAppStore_NoTip), nullptr);
    EXPECT_EQ(run(&ZVCheckUpdate::updateWithAppStore_Tips), nullptr);
    // The foreign entry has an address of its own, and it must not be kept as the one to open.
    EXPECT_TRUE(ZVCheckUpdate::sharedInstance()->openUrl().isEmpty());
}

TEST_F(ZVCheckUpdateTest, ANewerStoreVersionOffersTheDownloadWithItsSize)
{
    // 2.0.1 counts as 201, above the build version 15.
    m_endpoints.answer("/cn/search", storeReply("net.autowatch.client", "2.0.1", "https://store.example/autowatch"));
    // The quiet check speaks as well when there is something newer; what it leaves out is the "not
    // found" alert.
    AlertView* alert = run(&ZVCheckUpdate::updateWithAppStore_NoTip);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), L(QStringLiteral("Check for updates")));
    EXPECT_EQ(alert->message(),
        QStringLiteral("%1:2.0.1\n%2:52.4MB")
            .arg(L(QStringLiteral("Found the new version")), L(QStringLiteral("FileSize"))));
    EXPECT_EQ(alert->buttonTitleAtIndex(0), L(QStringLiteral("Ignore")));
    EXPECT_EQ(alert->buttonTitleAtIndex(1), L(QStringLiteral("Download now")));
    EXPECT_EQ(alert->tag(), ZVCheckUpdate::kUpdateAlertTag);
    alert->clickButtonAtIndex(1);
    EXPECT_EQ(m_opened, QList<QUrl> { QUrl(QStringLiteral("https://store.example/autowatch")) });
}

TEST_F(ZVCheckUpdateTest, AnOlderOrEqualStoreVersionSpeaksOnlyWhenAsked)
{
    // "1.5" joins to 15, the same as the build number, and equal is not newer.
    m_endpoints.answer("/cn/search", storeReply("net.autowatch.client", "1.5", "https://store.example/autowatch"));
    EXPECT_EQ(run(&ZVCheckUpdate::updateWithAppStore_NoTip), nullptr);
    AlertView* alert = run(&ZVCheckUpdate::updateWithAppStore_Tips);
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->title().isEmpty());
    EXPECT_EQ(alert->message(), L(QStringLiteral("Not found the new version")));
    EXPECT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), L(QStringLiteral("Confirm")));
    alert->clickButtonAtIndex(0);
    EXPECT_TRUE(m_opened.isEmpty());
}

TEST_F(ZVCheckUpdateTest, TheVersionCheckSpeaksByItsData)
{
    struct Case
    {
        const char* name;
        const char* body;
        void (ZVCheckUpdate::*check)();
        const char* expected; // "update", "none" (no-update alert) or "" (silence)
    };
    // Missing data and a list both count as "no update", which is told only when asked. A body
    // that is not JSON is treated as a failure instead and stays silent even when asked.
    const Case cases[] = {
        { "missing data, asked", R"({"code": 0})", &ZVCheckUpdate::updateWithApi_Tips, "none" },
        { "list data, asked", R"({"data": []})", &ZVCheckUpdate::updateWithApi_Tips, "none" },
        { "missing data, silent", R"({"code": 0})", &ZVCheckUpdate::updateWithApi_NoTip, "" },
        { "same version, asked", R"({"data": {"versionCode": "15", "versionNo": "1.5"}})",
            &ZVCheckUpdate::updateWithApi_Tips, "none" },
        { "same version, silent", R"({"data": {"versionCode": "15", "versionNo": "1.5"}})",
            &ZVCheckUpdate::updateWithApi_NoTip, "" },
        { "newer, silent", R"({"data": {"versionCode": "16", "versionNo": "1.6", "downUrl": "https://x.example/a"}})",
            &ZVCheckUpdate::updateWithApi_NoTip, "update" },
        { "no JSON", "<html>", &ZVCheckUpdate::updateWithApi_Tips, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_endpoints.answer("/check", c.body);
        AlertView* alert = run(c.check);
        const QString expected = QString::fromLatin1(c.expected);
        if (expected.isEmpty()) {
            EXPECT_EQ(alert, nullptr);
            continue;
        }
        ASSERT_NE(alert, nullptr);
        if (expected == QLatin1String("none"))
            EXPECT_EQ(alert->message(), L(QStringLiteral("Not found the new version")));
        else
            EXPECT_EQ(alert->message(), L(QStringLiteral("Found the new version")) + QStringLiteral(":1.6"));
        // Button 0 is "Ignore" or the single "Confirm", and neither opens an address. Closing the
        // alert also keeps the next case from finding it through AlertView::current().
        alert->clickButtonAtIndex(0);
    }
    EXPECT_TRUE(m_opened.isEmpty());
}

// The quiet check sends the device's application name, percent-encoded, while the asked one sends
// the fixed name "AWTC".
TEST_F(ZVCheckUpdateTest, TheTwoVersionChecksSendTheirApplicationNames)
{
    m_endpoints.answer("/check", R"({"code": 0})");
    run(&ZVCheckUpdate::updateWithApi_NoTip);
    EXPECT_EQ(m_endpoints.form("/check"),
        QStringLiteral("appName=%1&plat=iphone")
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(DeviceEnv::sharedInstance()->appName()))));
    run(&ZVCheckUpdate::updateWithApi_Tips);
    // An asked check without data shows the "not found" alert, so there is one to close here.
    AlertView::current()->clickButtonAtIndex(0);
    EXPECT_EQ(m_endpoints.form("/check"), QStringLiteral("appName=AWTC&plat=iphone"));
}

TEST_F(ZVCheckUpdateTest, DownloadNowOpensOnlyWebAddresses)
{
    const std::pair<const char*, bool> cases[] = {
        { "https://x.example/app", true },
        { "http://x.example/app", true },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "itms-services://?action=download", false },
        { "", false },
    };
    for (const auto& [url, opens] : cases) {
        SCOPED_TRACE(url);
        m_opened.clear();
        // Version code 99 is above 15, so each case gets its alert and the cases differ only in
        // the address.
        m_endpoints.answer("/check",
            QStringLiteral(R"({"data": {"versionCode": "99", "versionNo": "9.9", "downUrl": "%1"}})")
                .arg(QString::fromLatin1(url))
                .toUtf8());
        AlertView* alert = run(&ZVCheckUpdate::updateWithApi_NoTip);
        ASSERT_NE(alert, nullptr);
        // The address is stored unchanged whatever its scheme; the scheme decides only when the
        // button is pressed, where http and https pass and the others, like an empty address, open
        // nothing.
        EXPECT_EQ(ZVCheckUpdate::sharedInstance()->openUrl(), QString::fromLatin1(url));
        alert->clickButtonAtIndex(1);
        EXPECT_EQ(m_opened.size(), opens ? 1 : 0);
    }
}

TEST_F(ZVCheckUpdateTest, AFailedRequestShowsNothing)
{
    // No route is registered for this path, so the server answers with an error status. run()
    // still expects exactly one checked signal, so a failed request has to end with it too.
    BuiltInSettings::setValue(BuiltInSettings::VersionCheckUrl, m_endpoints.address("/missing"));
    EXPECT_EQ(run(&ZVCheckUpdate::updateWithApi_Tips), nullptr);
    // Here the address leads to port 1 instead of the test's server, so the lookup fails without
    // getting a usable reply.
    BuiltInSettings::setValue(BuiltInSettings::StoreLookupUrl, QStringLiteral("http://127.0.0.1:1/cn/search"));
    EXPECT_EQ(run(&ZVCheckUpdate::updateWithAppStore_Tips), nullptr);
}
