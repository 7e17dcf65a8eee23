/*
 * Checks the measuring of text for a given font and width limit. The results are compared with the
 * font's own line height or with each other, not with fixed pixel sizes, so the tests don't depend
 * on which font the machine supplies.
 */
#include "widgets/StringSize.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

TEST(StringSize, LongTextWrapsWithinTheWidth)
{
    QFont font;
    font.setPixelSize(14);
    const QFontMetricsF metrics(font);
    const QString text = QStringLiteral("the device answered the command and the vehicle is now armed and locked");

    const QSizeF wrapped = StringSize::boundingWithSize(text, QSizeF(120, 1000), font);
    EXPECT_LE(wrapped.width(), 120.0);
    // At least three lines are expected; the half pixel allows for rounding.
    EXPECT_GE(wrapped.height(), 3 * metrics.height() - 0.5);

    const QSizeF oneLine = StringSize::boundingWithSize(QStringLiteral("OK"), QSizeF(120, 1000), font);
    EXPECT_NEAR(oneLine.height(), metrics.height(), 1.0);
    EXPECT_LT(oneLine.width(), 120.0);
    EXPECT_GT(oneLine.width(), 0.0);
}

TEST(StringSize, HeightIsNotCutToTheGivenHeight)
{
    QFont font;
    font.setPixelSize(14);
    const QString text = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
    const QSizeF size = StringSize::boundingWithSize(text, QSizeF(60, 10), font);
    EXPECT_GT(size.height(), 10.0);
    // Limits of 10 and 1000 give the same size, so the height passed in has no effect on the
    // result.
    EXPECT_EQ(size, StringSize::boundingWithSize(text, QSizeF(60, 1000), font));
}

TEST(StringSize, LargerFontNeedsMoreRoom)
{
    QFont small;
    small.setPixelSize(12);
    QFont large;
    large.setPixelSize(24);
    const QString text = QStringLiteral("instruction record");
    const QSizeF a = StringSize::boundingWithSize(text, QSizeF(300, 1000), small);
    const QSizeF b = StringSize::boundingWithSize(text, QSizeF(300, 1000), large);
    EXPECT_GT(b.width(), a.width());
    EXPECT_GT(b.height(), a.height());
}

TEST(StringSize, WordLongerThanTheWidthBreaksInside)
{
    QFont font;
    font.setPixelSize(14);
    const QFontMetricsF metrics(font);
    const QString word = QStringLiteral("868120145233604868120145233604868120145233604");
    // A word that fitted in 120 would make the checks below meaningless. With no space to wrap at,
    // it can reach two lines only by breaking between digits.
    ASSERT_GT(metrics.horizontalAdvance(word), 120.0);
    const QSizeF size = StringSize::boundingWithSize(word, QSizeF(120, 1000), font);
    EXPECT_LE(size.width(), 120.0);
    EXPECT_GE(size.height(), 2 * metrics.height() - 0.5);
}
