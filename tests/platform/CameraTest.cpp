// The camera stand-in with a test source, QR codes read through the real decode path, and the
// photo picker's test answer.

#include "support/TestSupport.h"

#include "platform/MediaModule.h"
#include "platform/ui/Camera.h"
#include "platform/ui/PhotoPicker.h"
#include "platform/ui/QrDecoder.h"

#include <QApplication>
#include <QFileDialog>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>

#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>

#include <gtest/gtest.h>

namespace {

// A QR code drawn by ZXing, with a quiet zone, as a camera frame of the given size would show it.
QImage qrImage(const QString& text, int size = 300)
{
    // The margin is counted in modules, not pixels. UTF-8 lets the code carry Chinese text as well
    // as digits.
    const ZXing::BitMatrix matrix
        = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
              .setMargin(2)
              .setEncoding(ZXing::CharacterSet::UTF8)
              .encode(text.toStdWString(), 200, 200);
    QImage code(matrix.width(), matrix.height(), QImage::Format_RGB32);
    for (int y = 0; y < matrix.height(); ++y) {
        for (int x = 0; x < matrix.width(); ++x)
            code.setPixel(x, y, matrix.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    // The code sits on a plain grey-blue ground, 50 pixels in from each edge: at the default size
    // of 300 it fills a 200 by 200 square, the size asked of the writer.
    QImage frame(size, size, QImage::Format_RGB32);
    frame.fill(QColor(120, 130, 140));
    QPainter painter(&frame);
    painter.drawImage(QRect(50, 50, size - 100, size - 100), code);
    return frame;
}

// Gives each test a camera whose frames come from the test itself. The factory must be set before
// a Camera is built, so it is done in SetUp.
class CameraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Camera::setSourceFactory([this] {
            auto source = std::make_unique<TestFrameSource>();
            // The camera takes ownership of the source; this raw pointer is kept so that the test
            // can feed frames, and it is valid only while that camera lives.
            lastSource = source.get();
            return source;
        });
    }
    TestFrameSource* lastSource = nullptr;
};

} // namespace

TEST_F(CameraTest, TestSourceDeliversFramesOnlyWhileTheCameraRuns)
{
    Camera camera;
    ASSERT_EQ(camera.source(), lastSource);
    QSignalSpy frames(&camera, &Camera::frameReady);
    QImage first(40, 30, QImage::Format_RGB32);
    first.fill(Qt::red);

    lastSource->feed(first);
    EXPECT_EQ(frames.count(), 0) << "a stopped camera shows nothing";
    camera.start();
    EXPECT_TRUE(lastSource->isRunning());
    lastSource->feed(first);
    ASSERT_EQ(frames.count(), 1);
    // takeFirst also empties the spy, so the count after stop() starts from zero again.
    EXPECT_EQ(frames.takeFirst().at(0).value<QImage>(), first);
    camera.stop();
    EXPECT_FALSE(lastSource->isRunning());
    lastSource->feed(first);
    EXPECT_EQ(frames.count(), 0);
}

TEST_F(CameraTest, QrCodeInAFrameIsReadOffTheMainThreadAndReportedOnIt)
{
    Camera camera;
    QObject context;
    QStringList codes;
    bool onMainThread = false;
    // The context object bounds the handler's life: once it is destroyed, no more codes are
    // reported.
    camera.setQrCodeHandler(&context, [&](const QString& text) {
        codes.append(text);
        onMainThread = QThread::currentThread() == qApp->thread();
    });
    camera.start();
    QImage blank(300, 300, QImage::Format_RGB32);
    blank.fill(Qt::white);
    // A blank frame keeps the decoder busy without giving a code. If the next frame were queued
    // instead of dropped, its text would turn up in codes below.
    lastSource->feed(blank);
    lastSource->feed(qrImage(QStringLiteral("868120145233604")));  // skipped: a decode is running
    // An idle pool means the decode has ended, but its result may still be waiting in the main
    // thread's queue; processEvents delivers it before codes is checked.
    ASSERT_TRUE(waitUntil([&] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(codes.isEmpty());

    // The same picture is read this time, so the earlier silence came from the skip and not from
    // an unreadable code.
    lastSource->feed(qrImage(QStringLiteral("868120145233604")));
    ASSERT_TRUE(waitUntil([&] { return !codes.isEmpty(); }));
    EXPECT_EQ(codes, QStringList{QStringLiteral("868120145233604")});
    EXPECT_TRUE(onMainThread);
}

TEST_F(CameraTest, NoReportAfterTheContextIsGone)
{
    Camera camera;
    auto context = std::make_unique<QObject>();
    int reports = 0;
    camera.setQrCodeHandler(context.get(), [&](const QString&) { ++reports; });
    camera.start();
    lastSource->feed(qrImage(QStringLiteral("gone")));
    // The context dies before the main thread has handled events again, so even a decode that is
    // already finished cannot have reported yet. The wait and processEvents below then give a late
    // report its chance to show up.
    context.reset();
    ASSERT_TRUE(waitUntil([&] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(reports, 0);
}

TEST(QrDecoderTest, ReadsZxingCodesAndNothingFromOtherPictures)
{
    EXPECT_EQ(QrDecoder::decode(qrImage(QStringLiteral("IMEI:868120145233605"))),
              QStringLiteral("IMEI:868120145233605"));
    EXPECT_EQ(QrDecoder::decode(qrImage(QStringLiteral("设备 123"))), QStringLiteral("设备 123"));
    QImage grey(200, 200, QImage::Format_RGB32);
    grey.fill(Qt::gray);
    EXPECT_EQ(QrDecoder::decode(grey), std::nullopt);
    // A null image is valid input and gives no code, just as a plain grey one does.
    EXPECT_EQ(QrDecoder::decode(QImage()), std::nullopt);
}

TEST(CameraDeviceTest, WithoutACameraDeviceItBuildsStartsAndIsUnavailable)
{
    Camera camera;
    ASSERT_NE(MediaModule::shared(), nullptr);
    // Compared with the media module and not with a fixed value, so the test holds on machines
    // with and without a camera.
    EXPECT_EQ(camera.isAvailable(), MediaModule::shared()->hasCamera());
    camera.start();
    // Active says that the camera was started, whether or not a device is there to deliver
    // pictures.
    EXPECT_TRUE(camera.isActive());
    camera.stop();
}

TEST(PhotoPickerTest, TestAnswerComesOnTheNextTurnWithoutADialog)
{
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    PhotoPicker::setTestAnswer(picture);
    QObject context;
    // The outer optional tells whether the callback has run, the inner one whether it brought a
    // picture. A cancel sets the outer one and leaves the inner one empty, so it differs from no
    // answer yet.
    std::optional<std::optional<QImage>> answer;
    PhotoPicker::pickImage(nullptr, &context, [&](const std::optional<QImage>& image) { answer = image; });
    EXPECT_FALSE(answer.has_value()) << "the answer comes later, as the user's would";
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    ASSERT_TRUE(answer->has_value());
    EXPECT_EQ(answer->value(), picture);

    // The second way to answer is by file path, which makes the picker load the picture. The
    // directory is deleted with dir, so dir has to outlive the pick.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chosen.png"));
    ASSERT_TRUE(picture.save(path));
    PhotoPicker::setTestAnswerPath(path);
    answer.reset();
    PhotoPicker::pickImage(nullptr, &context, [&](const std::optional<QImage>& image) { answer = image; });
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    ASSERT_TRUE(answer->has_value());
    EXPECT_EQ(answer->value().size(), QSize(20, 10));

    PhotoPicker::setTestAnswer(std::nullopt);
    answer.reset();
    PhotoPicker::pickImage(nullptr, &context, [&](const std::optional<QImage>& image) { answer = image; });
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->has_value()) << "a cancel";
}
