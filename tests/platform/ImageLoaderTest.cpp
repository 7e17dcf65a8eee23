// The image loader against a local picture server: placeholder, download, memory and disk cache,
// addresses it refuses or cannot load, and targets that change or go away meanwhile.

#include "platform/ui/ImageLoader.h"
#include "platform/AppPaths.h"
#include "platform/ui/ImageButton.h"
#include "support/ImageServer.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Two clearly different colours, so one pixel tells whether a target shows the placeholder or the
// downloaded picture.
const QColor placeholderColour(Qt::red);
const QColor pictureColour(Qt::green);

QPixmap placeholder()
{
    QPixmap image(4, 4);
    image.fill(placeholderColour);
    return image;
}

// A missing picture gives an invalid colour, which equals neither test colour, so an empty target
// can't pass for a filled one.
QColor colourOf(const QPixmap& image)
{
    return image.isNull() ? QColor() : image.toImage().pixelColor(0, 0);
}

QColor shown(const QLabel& label)
{
    return colourOf(label.pixmap());
}

} // namespace

// Every test gets its own server and loader, so request counts and the loader's memory start
// fresh.
class ImageLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override { m_server.setBody(QStringLiteral("/logo.png"), ImageServer::png(pictureColour)); }

    // Every fetch the loader started has ended.
    void waitForFetches() { ASSERT_TRUE(waitUntil([this] { return m_loader.pendingCount() == 0; })); }

    // Must stay above the address, whose initialiser asks the server for it. It also outlives the
    // loader, as members are destroyed in reverse order.
    ImageServer m_server;
    ImageLoader m_loader;
    QString m_logo = m_server.address(QStringLiteral("/logo.png"));
};

TEST_F(ImageLoaderTest, ShowsThePlaceholderFirstThenThePictureAndCachesItInMemoryAndOnDisk)
{
    QLabel label;
    m_loader.setImage(&label, m_logo, placeholder());
    // Holds without waiting: the placeholder is set during the call, while the answer can arrive
    // no sooner than the event loop runs.
    EXPECT_EQ(shown(label), placeholderColour);
    ASSERT_TRUE(waitUntil([&] { return shown(label) == pictureColour; }));
    EXPECT_EQ(m_server.requests(QStringLiteral("/logo.png")), 1);

    // Memory: the picture at once, without a request.
    QLabel again;
    m_loader.setImage(&again, m_logo, placeholder());
    // Nothing is waited for between the call and this check, so the picture has to come straight
    // from memory.
    EXPECT_EQ(shown(again), pictureColour);

    // Disk: a loader with an empty memory finds it under the data folder.
    EXPECT_EQ(QDir(AppPaths::dataDir() + QStringLiteral("/ImageCache")).entryList(QDir::Files).size(), 1);
    ImageLoader fresh;
    // This loader has fetched nothing itself, so the picture can't come from its memory.
    EXPECT_EQ(colourOf(fresh.cachedImage(m_logo)), pictureColour);
    QLabel fromDisk;
    fresh.setImage(&fromDisk, m_logo, placeholder());
    EXPECT_EQ(shown(fromDisk), pictureColour);

    EXPECT_EQ(fresh.pendingCount(), 0);
    // Fetches are allowed to end before the final count; a needless second request could otherwise
    // arrive after it and go unnoticed.
    waitForFetches();
    EXPECT_EQ(m_server.requests(QStringLiteral("/logo.png")), 1);
}

TEST_F(ImageLoaderTest, FillsAButtonsImage)
{
    ImageButton button;
    m_loader.setImage(&button, m_logo, placeholder());
    // The same sequence as for a label: placeholder during the call, then the picture in the
    // button's image.
    EXPECT_EQ(colourOf(button.image()), placeholderColour);
    EXPECT_TRUE(waitUntil([&] { return colourOf(button.image()) == pictureColour; }));
}

TEST_F(ImageLoaderTest, AnAddressThatGivesNoPictureKeepsThePlaceholderAndIsAskedAgainNextTime)
{
    m_server.setBody(QStringLiteral("/text"), QByteArrayLiteral("no picture"));
    // Port 0 lets the system pick a free port. Closing the server right away leaves a port number
    // where a connection is refused.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const quint16 closedPort = closed.serverPort();
    closed.close();
    struct BadCase
    {
        const char* name;
        QString address;
        QString path; // the server's path when the address reaches it
    };
    // A row with a path expects the server to see the request; the others expect no request there,
    // either because the address is turned down or because it points to the closed port.
    const BadCase cases[] = {
        { "empty", QString(), QString() },
        { "no address", QStringLiteral("首页 logo"), QString() },
        { "another scheme", QStringLiteral("ftp://127.0.0.1/logo.png"), QString() },
        { "a file", QStringLiteral("file:///etc/hostname"), QString() },
        { "no host", QStringLiteral("http:///logo.png"), QString() },
        { "not found", m_server.address(QStringLiteral("/missing.png")), QStringLiteral("/missing.png") },
        { "no picture", m_server.address(QStringLiteral("/text")), QStringLiteral("/text") },
        { "refused", QStringLiteral("http://127.0.0.1:%1/logo.png").arg(closedPort), QString() },
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The server's count grows over all rows, so each one is measured as a difference.
        const int before = m_server.totalRequests();
        QLabel label;
        m_loader.setImage(&label, c.address, placeholder());
        waitForFetches();
        EXPECT_EQ(shown(label), placeholderColour);
        EXPECT_TRUE(m_loader.cachedImage(c.address).isNull());
        EXPECT_EQ(m_server.totalRequests() - before, c.path.isEmpty() ? 0 : 1);
        // A failure must not be remembered. The count for this path reaches 2 with the second try,
        // and waiting for it here also keeps that request out of the next row's starting count.
        if (!c.path.isEmpty()) {
            m_loader.setImage(&label, c.address, placeholder());
            EXPECT_TRUE(waitUntil([&] { return m_server.requests(c.path) == 2; }));
        }
    }
}

TEST_F(ImageLoaderTest, OnlyTheTargetsLatestAddressIsShown)
{
    m_server.setBody(QStringLiteral("/other.png"), ImageServer::png(Qt::blue));
    // Answers are kept back until released by path, which lets the test choose the order in which
    // they arrive.
    m_server.hold();
    QLabel label;
    m_loader.setImage(&label, m_logo, placeholder());
    m_loader.setImage(&label, m_server.address(QStringLiteral("/other.png")), placeholder());
    ASSERT_TRUE(waitUntil([&] { return m_server.totalRequests() == 2; }));

    // The newer request is answered first, so the older picture comes in late, when it could
    // overwrite the right one.
    m_server.release(QStringLiteral("/other.png"));
    ASSERT_TRUE(waitUntil([&] { return shown(label) == QColor(Qt::blue); }));
    m_server.release(QStringLiteral("/logo.png"));
    // Shows that the late picture has really arrived. Without this wait the last check could pass
    // merely because the old answer was still on its way.
    ASSERT_TRUE(waitUntil([&] { return !m_loader.cachedImage(m_logo).isNull(); }));
    EXPECT_EQ(shown(label), QColor(Qt::blue));
}

TEST_F(ImageLoaderTest, OneRequestServesEveryWaitingTargetAndAGoneTargetIsSkipped)
{
    m_server.hold();
    QLabel first;
    // Held by pointer so that it can be destroyed in the middle of the download.
    auto gone = std::make_unique<QLabel>();
    m_loader.setImage(&first, m_logo, placeholder());
    m_loader.setImage(gone.get(), m_logo, placeholder());
    // Two targets asked for the same address, yet one request goes out: the second joins the fetch
    // under way.
    ASSERT_TRUE(waitUntil([&] { return m_server.totalRequests() == 1; }));
    // Destroyed while the answer is held back, so the loader still has it on the waiting list and
    // must notice that it is gone.
    gone.reset();

    m_server.release(QStringLiteral("/logo.png"));
    EXPECT_TRUE(waitUntil([&] { return shown(first) == pictureColour; }));
    // Counted again once nothing is pending, so a late extra request would show.
    waitForFetches();
    EXPECT_EQ(m_server.totalRequests(), 1);
}
