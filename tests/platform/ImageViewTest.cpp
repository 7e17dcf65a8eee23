// A picture filling its view: stretched, or cut to the view's aspect from the middle.

#include "platform/ui/ImageView.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Red, green and blue thirds from left to right.
QPixmap thirds()
{
    QPixmap picture(300, 100);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 100, 100, Qt::red);
    painter.fillRect(100, 0, 100, 100, Qt::green);
    painter.fillRect(200, 0, 100, 100, Qt::blue);
    return picture;
}

// Renders the view alone, so x and y are in the view's own coordinates.
QColor colourAt(ImageView& view, int x, int y)
{
    return view.grab().toImage().pixelColor(x, y);
}

} // namespace

TEST(ImageViewTest, AspectFillShowsTheMiddleOfTheWidePicture)
{
    ImageView view(ImageView::ContentMode::ScaleAspectFill);
    view.resize(50, 50);
    view.setPixmap(thirds());
    // To fill 50 x 50, the 300 x 100 picture is halved to 150 x 50 and the middle 50 columns are
    // kept. They come from source columns 100 to 199, the green third, so both edges are green;
    // stretching would put red at x = 2.
    EXPECT_EQ(colourAt(view, 2, 25), QColor(Qt::green));
    EXPECT_EQ(colourAt(view, 47, 25), QColor(Qt::green));
    EXPECT_EQ(view.pixmap().size(), QSize(300, 100)) << "no copy at the view's size";
}

TEST(ImageViewTest, ScaleToFillShowsTheWholePictureAndClearShowsNothing)
{
    QWidget parent;
    parent.resize(90, 30);
    parent.setStyleSheet(QStringLiteral("background: white"));
    auto* view = new ImageView(ImageView::ContentMode::ScaleToFill, &parent);
    view->resize(90, 30);
    view->setPixmap(thirds());
    // Stretched to 90 wide, each third takes 30 columns, and 5, 45 and 85 fall into one each.
    EXPECT_EQ(colourAt(*view, 5, 15), QColor(Qt::red));
    EXPECT_EQ(colourAt(*view, 45, 15), QColor(Qt::green));
    EXPECT_EQ(colourAt(*view, 85, 15), QColor(Qt::blue));
    view->clear();
    EXPECT_TRUE(view->pixmap().isNull());
    // Grabbed from the parent, so its background shows where the view no longer draws.
    EXPECT_NE(parent.grab().toImage().pixelColor(85, 15), QColor(Qt::blue));
}
