/*
 * Checks the reading of colours from hex text and the making of a one-colour image. Text that
 * cannot be read gives a fully transparent colour, whatever alpha was asked for, so the tests
 * compare alpha as well as red, green and blue.
 */
#include "widgets/ColorExtras.h"

#include <QImage>

#include <gtest/gtest.h>

TEST(ColorExtras, ColorFromHexText)
{
    struct Case
    {
        const char* text;
        QColor expected;
    };
    // Transparent black marks a failure; it differs from the valid "0x000000" only in its alpha.
    const QColor clear(0, 0, 0, 0);
    // Surrounding white space and a leading 0x, # or both are dropped, then exactly six digits
    // must remain: 48, 91, e4 become 72, 145, 228.
    const Case cases[] = {
        { "4891e4", QColor(72, 145, 228) },
        { "#4891E4", QColor(72, 145, 228) },
        { "  #4891E4\r\n", QColor(72, 145, 228) },
        { "\t0x4891e4 ", QColor(72, 145, 228) },
        { "0X#12AB34", QColor(0x12, 0xAB, 0x34) },
        { "0x000000", QColor(0, 0, 0) },
        { "FFFFFF", QColor(255, 255, 255) },
        { "#12AB3", clear },
        { "fff", clear },
        { "", clear },
        { "12AB3456", clear },
        { "#12AB345", clear },
    };
    for (const auto& c : cases) {
        const QColor color = ColorExtras::colorWithHexString(QString::fromLatin1(c.text));
        EXPECT_EQ(color.rgba(), c.expected.rgba())
            << '"' << c.text << "\" gave " << color.name(QColor::HexArgb).toStdString();
    }
}

TEST(ColorExtras, AlphaIsKeptForValidTextOnly)
{
    const QColor half = ColorExtras::colorWithHexString(QStringLiteral("#4891E4"), 0.5f);
    EXPECT_EQ(half.red(), 72);
    EXPECT_NEAR(half.alphaF(), 0.5, 0.001);
    EXPECT_EQ(ColorExtras::colorWithHexString(QStringLiteral("#4891E"), 0.5f).alpha(), 0);
}

TEST(ColorExtras, ImageOfOneColourCoversAHundredByAHundred)
{
    for (const QColor& color : { QColor(Qt::transparent), QColor(72, 145, 228), QColor(255, 0, 0, 128) }) {
        // Format_ARGB32 is not premultiplied, so half-transparent pixels compare directly with
        // rgba().
        const QImage image = ColorExtras::getImageWithColor(color).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(100, 100));
        for (const QPoint& p : { QPoint(0, 0), QPoint(50, 50), QPoint(99, 99), QPoint(0, 99) })
            EXPECT_EQ(image.pixel(p), color.rgba()) << p.x() << "," << p.y();
    }
}
