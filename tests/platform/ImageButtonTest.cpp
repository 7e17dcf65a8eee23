// The phone's custom button: what each state draws, and the tap (touch up inside), read from the
// rendered pixels and the clicked signal.

#include "platform/ui/ImageButton.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One flat colour, so a single pixel tells which image was drawn. The default 20 x 20 is smaller
// than the 60 x 40 test button and leaves its corners uncovered.
QPixmap solid(const QColor& colour, const QSize& size = QSize(20, 20))
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

class ImageButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        holder.resize(200, 200);
        button = new ImageButton(&holder);
        // Leaves bare holder around the button, which the tap test needs for a press that misses
        // it.
        button->setGeometry(50, 50, 60, 40);
        holder.show();
    }

    // Grabbing renders the button alone, in its own coordinates, so (30, 20) is the middle of 60 x
    // 40.
    QColor centre() { return button->grab().toImage().pixelColor(30, 20); }
    // A centred 20 x 20 image covers x 20 to 39 and y 10 to 29, so this pixel shows the background
    // and never such an image.
    QColor corner() { return button->grab().toImage().pixelColor(2, 2); }

    QWidget holder;
    ImageButton* button = nullptr;
};

using State = ImageButton::State;

// One row of the state table: which images are set and what is done to the button, then the state
// and the centre colour expected from that.
struct StateCase
{
    const char* name;
    bool highlightedImage;
    bool selectedImage;
    bool selected;
    bool pressed;
    State state;
    QColor drawn;
};

// Found by GoogleTest through the argument's namespace, so it has to stay beside StateCase;
// without it a failure would print the struct as raw bytes.
void PrintTo(const StateCase& c, std::ostream* os)
{
    *os << c.name;
}

class ImageButtonStateTest : public ImageButtonTest, public ::testing::WithParamInterface<StateCase>
{
};

// Normal red, highlighted green, selected blue; a state without its own image draws the normal one.
TEST_P(ImageButtonStateTest, DrawsTheImageOfItsState)
{
    const StateCase c = GetParam();
    button->setImage(solid(Qt::red));
    if (c.highlightedImage)
        button->setImage(solid(Qt::green), State::Highlighted);
    if (c.selectedImage)
        button->setImage(solid(Qt::blue), State::Selected);
    button->setSelected(c.selected);
    // The press is held during the checks, since the highlighted state lasts just as long as the
    // finger is down.
    if (c.pressed)
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(30, 20));
    // State and colour are checked apart because they can differ: a pressed button without its own
    // image is Highlighted yet still draws the normal red.
    EXPECT_EQ(button->currentState(), c.state);
    EXPECT_EQ(centre(), c.drawn);
    EXPECT_NE(corner(), c.drawn) << "the image keeps its own size, centred";
    if (c.pressed)
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(30, 20));
    // Holds for the rows without a press too; for the others it shows that the release ends the
    // highlight.
    EXPECT_NE(button->currentState(), State::Highlighted);
}

// The rows with both flags set fix the precedence: pressing a selected button gives Highlighted
// and green, not Selected and blue. The row names become test names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    States, ImageButtonStateTest,
    ::testing::Values(StateCase{"normal", true, true, false, false, State::Normal, Qt::red},
                      StateCase{"pressed", true, true, false, true, State::Highlighted, Qt::green},
                      StateCase{"selected", true, true, true, false, State::Selected, Qt::blue},
                      StateCase{"pressedWhileSelected", true, true, true, true, State::Highlighted, Qt::green},
                      StateCase{"pressedWithoutOwnImage", false, false, false, true, State::Highlighted, Qt::red},
                      StateCase{"selectedWithoutOwnImage", false, false, true, false, State::Selected, Qt::red}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageButtonTest, BackgroundImageCoversTheButtonPerState)
{
    button->setBackgroundImage(solid(Qt::yellow, QSize(4, 4)));
    button->setBackgroundImage(solid(Qt::cyan, QSize(4, 4)), State::Selected);
    // Unlike the centred image, the background reaches the corner, so that pixel tells which one
    // is in use.
    EXPECT_EQ(corner(), QColor(Qt::yellow));
    button->setSelected(true);
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(corner(), QColor(Qt::cyan));
    button->setSelected(false);
    EXPECT_EQ(corner(), QColor(Qt::yellow));
}

TEST_F(ImageButtonTest, TitleColourFallsBackToTheNormalOne)
{
    EXPECT_EQ(button->titleColor(), QColor(Qt::white));
    button->setTitleColor(QColor(14, 128, 250));
    button->setTitleColor(Qt::black, State::Selected);
    // No highlighted colour was set, so the normal one answers, while Selected keeps its own.
    EXPECT_EQ(button->titleColor(State::Highlighted), QColor(14, 128, 250));
    EXPECT_EQ(button->titleColor(State::Selected), QColor(Qt::black));
}

TEST_F(ImageButtonTest, SizeHintIsTheNormalImageOrAFingerSizedDefault)
{
    EXPECT_EQ(button->sizeHint(), QSize(44, 44));
    button->setImage(solid(Qt::red, QSize(34, 25)));
    // The hint follows the image even below the default: 34 x 25 is not raised to 44 x 44.
    EXPECT_EQ(button->sizeHint(), QSize(34, 25));
}

// A tap is a touch that ends inside: releasing outside, or a press elsewhere, does nothing.
TEST_F(ImageButtonTest, TapIsReportedOnReleaseInsideOnly)
{
    QSignalSpy clicked(button, &ImageButton::clicked);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(30, 20));
    EXPECT_EQ(clicked.count(), 0);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(30, 20));
    EXPECT_EQ(clicked.count(), 1);

    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(30, 20));
    // (100, 100) lies outside the 60 x 40 button, so this release cancels the tap and the count
    // stays at 1.
    QTest::mouseMove(button, QPoint(100, 100));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(clicked.count(), 1);

    // In the holder's coordinates the button starts at (50, 50), so this click lands beside it.
    QTest::mouseClick(&holder, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicked.count(), 1);

    button->setSelected(true);  // a selected button still taps
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 2);
}

} // namespace

// A title too long for the button (a long user name) ends in "…" inside it instead of running
// past its right edge.
TEST(ImageButtonTitle, ALongTitleEndsInsideTheButton)
{
    ImageButton button;
    button.resize(100, 40);
    button.setTitleColor(Qt::black);
    // With shrinking allowed, the title could be made to fit by a smaller font, and the shortening
    // would not be tested.
    button.setAdjustsFontSizeToFitWidth(false);
    button.setText(QString(60, QLatin1Char('W')));
    const QImage image = button.grab().toImage();
    // Looks down the last pixel column, x = 99, for dark pixels: black text has a grey value of 0,
    // well under the limit of 128.
    bool inkAtTheRightEdge = false;
    for (int y = 0; y < image.height(); ++y)
        inkAtTheRightEdge |= qGray(image.pixel(image.width() - 1, y)) < 128;
    EXPECT_FALSE(inkAtTheRightEdge);
}
