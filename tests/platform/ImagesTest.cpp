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
