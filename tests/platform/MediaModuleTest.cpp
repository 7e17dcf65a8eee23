// The media module: absent until first used, loaded once whichever thread asks first, reading QR
// codes on worker threads, and playing the bundle's sounds for SoundPlayer.

#include "support/TestSupport.h"

#include "devices/QrFrame.h"
#include "platform/MediaModule.h"
#include "platform/SoundPlayer.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {

// Whether the media library is mapped into this process.
bool multimediaLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("libQt6Multimedia");
}

// A mapped library stays mapped: whether the client loads the media module at start is seen before
// the first test, as a run of any one test alone would see it.
class MediaAtStart : public ::testing::Environment
{
public:
    void SetUp() override { loaded = multimediaLoaded(); }
    static inline bool loaded = false;
};

[[maybe_unused]] const auto* const mediaAtStart = ::testing::AddGlobalTestEnvironment(new MediaAtStart);

} // namespace

TEST(MediaModuleTest, LoadsOnFirstUseOnceForAllThreadsAndDecodesOnThem)
{
    ASSERT_FALSE(MediaAtStart::loaded) << "the client must not load media libraries at start";

    std::mutex lock;
    std::vector<MediaModule*> modules;
    std::vector<std::pair<QString, std::optional<QString>>> reads;  // code drawn, text read
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i) {
        workers.emplace_back([&, i] {
            const QString code = QStringLiteral("IMEI:86812014523360%1").arg(i);
            MediaModule* module = MediaModule::shared();
            const std::optional<QString> text = module ? module->decodeQr(qrFrame(code)) : std::nullopt;
            const std::lock_guard guard(lock);
            modules.push_back(module);
            reads.emplace_back(code, text);
        });
    }
    for (std::thread& worker : workers)
        worker.join();

    ASSERT_NE(modules.front(), nullptr);
    for (MediaModule* module : modules)
        EXPECT_EQ(module, modules.front());
    for (const auto& [code, text] : reads)
        EXPECT_EQ(text, code);
    EXPECT_TRUE(multimediaLoaded());
    EXPECT_EQ(MediaModule::shared()->decodeQr(QImage()), std::nullopt);
}

TEST(SoundPlayerTest, BundledSoundsReportPlayedThroughTheModuleAndUnknownNamesNothing)
{
    SoundPlayer* player = SoundPlayer::sharedInstance();
    QSignalSpy played(player, &SoundPlayer::played);
    ASSERT_FALSE(MediaAtStart::loaded);

    player->playAlertSound(QStringLiteral("beep"));
    player->playAlertSound(QStringLiteral("no_such_sound"));
    player->playAlertSound(QStringLiteral("beep"));
    player->playAlertSound(QStringLiteral("sms_alert_note"));

    ASSERT_EQ(played.count(), 3);
    EXPECT_EQ(played.at(0).at(0).toString(), QStringLiteral("beep"));
    EXPECT_EQ(played.at(1).at(0).toString(), QStringLiteral("beep"));
    EXPECT_EQ(played.at(2).at(0).toString(), QStringLiteral("sms_alert_note"));
    EXPECT_TRUE(multimediaLoaded()) << "a sound loads the media module";
}
