// Named pictures drawn at the size shown times the pixel ratio, and the bounded cache that keeps them.

#include "platform/ui/Images.h"

#include <gtest/gtest.h>

TEST(ImagesTest, AnSvgIsRenderedAtItsSizeTimesTheRatio)
{
    const QPixmap picture = Images::named(QStringLiteral("车身"), QSize(97, 167), 2);
    EXPECT_EQ(picture.size(), QSize(194, 334));
    EXPECT_EQ(picture.devicePixelRatio(), 2);
    EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(97, 167));

    const QPixmap third = Images::named(QStringLiteral("车身"), QSize(97, 167), 3);
    EXPECT_EQ(third.size(), QSize(291, 501));
    EXPECT_EQ(third.deviceIndependentSize(), QSizeF(97, 167));
}

TEST(ImagesTest, ABitmapIsScaledToItsSizeTimesTheRatio)
{
    const QPixmap picture = Images::named(QStringLiteral("toggle_base.png"), QSize(30, 14), 2);
    EXPECT_EQ(picture.size(), QSize(60, 28));
    EXPECT_EQ(picture.devicePixelRatio(), 2);
}

// A dense screen gets the bitmap drawn for it, not the 1x one blown up.
TEST(ImagesTest, ABitmapComesFromItsDrawingForTheRatio)
{
    for (int ratio : { 2, 3 }) {
        const QString name = QStringLiteral("ProgressHUD.bundle/success-white.png");
        const QImage drawn(QStringLiteral(":/images/ProgressHUD.bundle/success-white@%1x.png").arg(ratio));
        ASSERT_EQ(drawn.size(), QSize(36, 36) * ratio);
        const QPixmap picture = Images::named(name, QSize(36, 36), ratio);
        EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(36, 36));
        EXPECT_EQ(picture.toImage().convertToFormat(drawn.format()), drawn) << ratio;
    }
}

TEST(ImagesTest, UnknownNamesAndEmptySizesGiveNothing)
{
    EXPECT_TRUE(Images::named(QStringLiteral("no such picture"), QSize(10, 10), 2).isNull());
    EXPECT_TRUE(Images::named(QStringLiteral("车身"), QSize(), 2).isNull());
    EXPECT_TRUE(Images::named(QStringLiteral("车身"), QSize(10, 10), 0).isNull());
}

TEST(ImagesTest, APictureIsDrawnOncePerNameSizeAndRatio)
{
    Images::clearCache();
    const QPixmap first = Images::named(QStringLiteral("风扇"), QSize(38, 38), 2);
    const int cost = Images::cacheCostKb();
    EXPECT_GT(cost, 0);
    EXPECT_EQ(Images::named(QStringLiteral("风扇"), QSize(38, 38), 2).cacheKey(), first.cacheKey());
    EXPECT_EQ(Images::cacheCostKb(), cost);

    EXPECT_NE(Images::named(QStringLiteral("风扇"), QSize(38, 38), 3).cacheKey(), first.cacheKey());
    EXPECT_NE(Images::named(QStringLiteral("风扇"), QSize(40, 38), 2).cacheKey(), first.cacheKey());
    EXPECT_NE(Images::named(QStringLiteral("设备_上锁"), QSize(38, 38), 2).cacheKey(), first.cacheKey());
    EXPECT_GT(Images::cacheCostKb(), cost);
}

TEST(ImagesTest, TheCacheStaysWithinItsLimit)
{
    Images::clearCache();
    // Each 1000 x 1000 at ratio 2 is about 15.6 MiB.
    for (int side = 1000; side < 1010; ++side)
        EXPECT_FALSE(Images::named(QStringLiteral("车身"), QSize(side, side), 2).isNull());
    EXPECT_LE(Images::cacheCostKb(), Images::kCacheLimitKb);
    EXPECT_GT(Images::cacheCostKb(), 0);
}

// Every picture the map screens ask for, by the name they ask with, and the size it is drawn at.
TEST(ImagesTest, TheMapPicturesResolveAtTheirNaturalSize)
{
    const struct {
        const char* name;
        QSize size;
    } pictures[] = {
        { "导航_起点", { 28, 35 } }, { "导航_起点.png", { 35, 35 } }, { "导航_当前", { 35, 35 } },
        { "导航_当前.png", { 35, 35 } }, { "行车记录定位.png", { 28, 35 } }, { "行车轨迹_离线.png", { 28, 35 } },
        { "围栏标注.png", { 30, 30 } }, { "行车轨迹_起点", { 28, 35 } }, { "行车轨迹_终点", { 28, 35 } },
        { "行车轨迹_起点_英文", { 28, 35 } }, { "行车轨迹_终点_英文", { 28, 35 } }, { "跟踪_汽车", { 25, 40 } },
        { "行车记录_提示框", { 260, 150 } }, { "行车记录_close", { 20, 20 } }, { "3D@2x_03", { 40, 40 } },
        { "平面@2x_03", { 40, 40 } }, { "关闭全景", { 40, 40 } }, { "打开全景", { 40, 40 } }, { "寻车", { 40, 40 } },
        { "地点刷新", { 40, 40 } }, { "汽车刷新", { 40, 40 } }, { "设置围栏_缩小", { 40, 40 } },
        { "设置围栏_放大", { 40, 40 } }, { "汽车回放_play", { 25, 25 } }, { "汽车回放_pause", { 25, 25 } },
        { "快", { 40, 40 } }, { "中", { 40, 40 } }, { "慢", { 40, 40 } }, { "快_英文", { 40, 40 } },
        { "中_英文", { 40, 40 } }, { "慢_英文", { 40, 40 } }, { "选择时间_沟", { 14, 10 } },
    };
    for (const auto& picture : pictures) {
        const QPixmap pixmap = Images::named(QString::fromUtf8(picture.name));
        EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(picture.size)) << picture.name;
    }
    // The route's start and the phone marker are two different pictures.
    EXPECT_NE(Images::path(QStringLiteral("导航_起点.png")), Images::path(QStringLiteral("导航_起点")));
}

// A picture drawn ahead on a worker is the one the screen then gets; a picture shown once is not
// kept, so it pushes nothing out of the cache.
TEST(ImagesTest, APreparedPictureIsTakenAndAOneOffIsNotKept)
{
    Images::clearCache();
    const QSize screen(375, 667);
    const QImage expected = Images::namedOnce(QStringLiteral("启动页1"), screen).toImage();
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(Images::cacheCostKb(), 0);

    Images::prepare(QStringLiteral("启动页1"), screen);
    const QPixmap taken = Images::namedOnce(QStringLiteral("启动页1"), screen);
    EXPECT_EQ(taken.toImage(), expected);
    EXPECT_EQ(taken.deviceIndependentSize(), QSizeF(screen));
    EXPECT_EQ(Images::cacheCostKb(), 0);

    // Prepared for named(): it lands in the cache like a picture drawn there.
    Images::prepare(QStringLiteral("风扇"), QSize(38, 38));
    const QPixmap kept = Images::named(QStringLiteral("风扇"), QSize(38, 38));
    EXPECT_GT(Images::cacheCostKb(), 0);
    EXPECT_EQ(Images::named(QStringLiteral("风扇"), QSize(38, 38)).cacheKey(), kept.cacheKey());

    Images::prepare(QStringLiteral("no such picture"), screen);
    Images::prepare(QStringLiteral("启动1"), screen);
    Images::clearCache();
    EXPECT_FALSE(Images::namedOnce(QStringLiteral("启动1"), screen).isNull());
}
