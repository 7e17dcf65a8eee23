// What the canvas paints from its model: overlays in their order and styles, marker views with
// their size, centre offset, inner pictures (tag 101 turned absolutely) and labels reaching out of
// the view, the default pin, and the call-out of a selected marker as a real child widget.

#include "MapTestSupport.h"

#include "platform/CoordinateConverter.h"
#include "platform/map/CalloutView.h"
#include "platform/map/MapItem.h"
#include "platform/map/MapProjection.h"
#include "support/TestSupport.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QtMath>

#include <gtest/gtest.h>

namespace {

const QGeoCoordinate home = CoordinateConverter::convert(QGeoCoordinate(22.5410, 114.0620));
const QColor red(220, 20, 20);
const QColor blue(20, 40, 220);
const QColor green(0, 255, 0);

// Line and inside get the same colour, so a sample at the centre tells which circle is on top.
OverlayView filled(const QColor& colour)
{
    return OverlayView { colour, 3, colour };
}

} // namespace

// A map without tiles (the default settings), 200 x 200 points at level 17 over the demo home.
class MapDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The delegate is in place before anything is added, so it is asked for the view and style
        // of whatever a test puts on the map.
        m_map.setDelegate(&m_delegate);
        m_map.resize(200, 200);
        m_map.setZoomLevel(17);
        m_map.setCenterCoordinate(home);
        m_map.show();
        // The empty map at this size, level and centre. Comparing with it is meaningful as long as
        // a test leaves the three alone.
        m_before = shot();
        // Each question for a style takes the next one from the front of m_styles, so tests fill
        // the list before adding overlays and in the same order. With the list used up there is no
        // style, and the overlay stays unpainted.
        m_delegate.makeStyle = [this](const MapOverlay*) -> std::optional<OverlayView> {
            if (m_styles.isEmpty())
                return std::nullopt;
            return m_styles.takeFirst();
        };
    }

    QImage shot() { return m_map.grab().toImage(); }
    QPointF at(const QGeoCoordinate& coordinate) const { return m_map.convertCoordinate(coordinate, nullptr); }
    QGeoCoordinate under(const QPointF& point) const { return m_map.convertPoint(point, nullptr); }
    // Compares with the same place on the empty map, so tests need not know whether the background
    // or a grid line lies there.
    bool unchanged(const QImage& image, const QPointF& point) const
    {
        return colourAt(image, point) == colourAt(m_before, point);
    }
    // A view of the given size made by fill.
    void giveViews(std::function<void(AnnotationView*)> fill)
    {
        // The function is copied into the delegate and runs for each marker the delegate is asked
        // about. The finished view is handed over with its ownership.
        m_delegate.makeView = [fill](PointAnnotation* annotation) {
            auto view = std::make_unique<AnnotationView>(annotation);
            fill(view.get());
            return view;
        };
    }

    // Declared before the map and so destroyed after it, which keeps the map's pointer to it valid
    // to the end.
    RecordingMapDelegate m_delegate;
    MapView m_map;
    QImage m_before;
    QList<OverlayView> m_styles;
};

TEST_F(MapDrawingTest, OverlaysAreDrawnInTheOrderAddedEachInItsOwnStyle)
{
    const QPointF centre(100, 100);
    m_styles = { filled(red), filled(blue) };
    m_map.addCircle(home, 30);
    // Same centre and same radius as the first, so nothing but the drawing order decides the
    // colour seen.
    MapCircle* second = m_map.addCircle(home, 30);
    EXPECT_TRUE(near(colourAt(shot(), centre), blue));

    // Taken out, the first shows again; added again it goes on top.
    m_map.removeOverlays({ second });
    EXPECT_TRUE(near(colourAt(shot(), centre), red));
    // The two earlier styles have been taken, so the new circle needs one of its own.
    m_styles = { filled(blue) };
    m_map.addCircle(home, 30);
    EXPECT_TRUE(near(colourAt(shot(), centre), blue));
    EXPECT_EQ(m_map.overlays().size(), 2);
    // The circle left from the start is still first in the list; the new one was added behind it
    // and did not take the removed one's place.
    EXPECT_EQ(dynamic_cast<MapCircle*>(m_map.overlays().first())->radius(), 30);

    // A line added afterwards lies over the circles.
    m_styles = { OverlayView { green, 3, {} } };
    m_map.addPolyline(QList<QGeoCoordinate> { under(QPointF(20, 100)), under(QPointF(180, 100)) });
    // The line passes through the centre at y = 100, on the border between two pixel rows. The
    // wider tolerance allows for its softened edges.
    EXPECT_TRUE(near(colourAt(shot(), centre), green, 40));
}

TEST_F(MapDrawingTest, ALineIsStrokedWithItsColourAndWidthAndACircleFilledWithItsAlpha)
{
    m_styles = { OverlayView { green, 3, {} } };
    m_map.addPolyline(QList<MapPoint> { MapProjection::mapPointForCoordinate(under(QPointF(20, 50.5))),
        MapProjection::mapPointForCoordinate(under(QPointF(180, 50.5))),
        MapProjection::mapPointForCoordinate(under(QPointF(180, 10.5))) });
    const QColor fill(14, 128, 250);
    QColor halfFill = fill;
    halfFill.setAlphaF(0.5);
    m_styles = { OverlayView { fill, 3, halfFill } };
    m_map.addCircle(under(QPointF(100, 140)), 20 * 1.19);
    const QImage image = shot();

    for (double y : { 49.0, 50.0, 51.0 })
        EXPECT_TRUE(near(colourAt(image, QPointF(100, y)), green, 30)) << y;
    for (double y : { 46.0, 55.0 })
        EXPECT_TRUE(unchanged(image, QPointF(100, y))) << y;
    // The second leg runs up x = 180 from 50.5 to 10.5, so this sample lies in its middle and
    // shows that more than the first leg is drawn.
    EXPECT_TRUE(near(colourAt(image, QPointF(180, 30)), green, 30)) << "the line's second leg";

    const QColor background = colourAt(m_before, QPointF(100, 140));
    // At half alpha each channel ends midway between background and fill: the fill's blue of 250
    // over a background of 200 would give 225. The tolerance of 4 takes up rounding.
    const QColor blended((background.red() + fill.red()) / 2, (background.green() + fill.green()) / 2,
        (background.blue() + fill.blue()) / 2);
    EXPECT_TRUE(near(colourAt(image, QPointF(100, 140)), blended, 4));
}

TEST_F(MapDrawingTest, AnOverlayWithoutAViewIsNotDrawn)
{
    m_map.addCircle(home, 40);
    m_map.addPolyline(QList<QGeoCoordinate> { under(QPointF(0, 0)), under(QPointF(200, 200)) });
    // Both overlays are in the map's list although no style was queued for them. It is the
    // painting that is left out, so the picture must equal the empty map in every pixel.
    EXPECT_EQ(m_map.overlays().size(), 2);
    EXPECT_EQ(shot(), m_before);
}

TEST_F(MapDrawingTest, AMarkerViewHasItsSizeAndSitsAtItsCentreOffset)
{
    giveViews([](AnnotationView* view) {
        // The view takes its size from the picture, 20 by 10. Moved up by 5, half its height, it
        // stands on the point and covers x from -10 to 10 and y from -10 to 0 around it. The
        // samples lie just inside and just outside these edges.
        view->setImage(solid(QSize(20, 10), red));
        view->setCenterOffset(QPointF(0, -5));
    });
    PointAnnotation* marker = m_map.addAnnotation(home, QStringLiteral("1"));
    EXPECT_EQ(m_map.viewForAnnotation(marker)->size(), QSizeF(20, 10));
    const QPointF point = at(home);
    QImage image = shot();
    EXPECT_EQ(colourAt(image, point + QPointF(0, -3)), red);
    EXPECT_EQ(colourAt(image, point + QPointF(-9, -9)), red);
    EXPECT_TRUE(unchanged(image, point + QPointF(0, 3)));
    EXPECT_TRUE(unchanged(image, point + QPointF(-12, -5)));

    // A size set after the picture stretches it.
    m_map.viewForAnnotation(marker)->setSize(QSizeF(40, 10));
    image = shot();
    // The view is now 40 wide and reaches 20 to each side, so 18 to the left is inside where it
    // was background before. The offset has stayed the same.
    EXPECT_EQ(colourAt(image, point + QPointF(-18, -5)), red);

    // Moving the marker moves its view.
    marker->setCoordinate(under(point + QPointF(50, 50)));
    image = shot();
    EXPECT_TRUE(unchanged(image, point + QPointF(0, -3)));
    // The view moved by (50, 50) with the marker, so the spot 3 above the point is now at (50, 47)
    // from the old one.
    EXPECT_EQ(colourAt(image, point + QPointF(50, 47)), red);
}

TEST_F(MapDrawingTest, TheInnerPictureTaggedTurnsByAnAbsoluteAngle)
{
    giveViews([](AnnotationView* view) {
        view->setSize(QSizeF(20, 20));
        // The left half is red and the right half blue, so a turn shows in where the colours are.
        // A picture of one colour would look the same at each quarter turn.
        auto* car = new MapImageItem(QRectF(0, 0, 20, 20), solid(QSize(20, 20), red, blue));
        car->setTag(101);
        view->addItem(car);
    });
    PointAnnotation* marker = m_map.addAnnotation(home, QStringLiteral("2"));
    MapItem* car = m_map.viewForAnnotation(marker)->itemWithTag(101);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(m_map.viewForAnnotation(marker)->itemWithTag(7), nullptr);
    const QPointF p = at(home);

    // An angle and where the two colours must then be, as offsets from the marker's point. Five
    // points from the middle is the centre of a half, away from the edges.
    struct Turn
    {
        double degrees;
        QPointF redAt;
        QPointF blueAt;
    };
    // Clockwise on screen: a quarter turn takes the left half to the top.
    const Turn turns[] = {
        { 0, { -5, 0 }, { 5, 0 } },
        { 90, { 0, -5 }, { 0, 5 } },
        { 90, { 0, -5 }, { 0, 5 } },
        { 180, { 5, 0 }, { -5, 0 } },
        { 0, { -5, 0 }, { 5, 0 } },
    };
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.degrees);
        // The angle is set, not added. The second 90 in the list must leave the picture as it was;
        // if turns added up it would stand at 180 with red on the right.
        car->setRotation(qDegreesToRadians(turn.degrees));
        const QImage image = shot();
        EXPECT_TRUE(near(colourAt(image, p + turn.redAt), red, 10));
        EXPECT_TRUE(near(colourAt(image, p + turn.blueAt), blue, 10));
    }
}

TEST_F(MapDrawingTest, ALabelMayReachOutsideItsViewAndAGoneItemIsNoLongerPainted)
{
    // Set from inside the view function through a reference, so it has to exist before the marker
    // is added. It becomes null by itself when the item is deleted.
    QPointer<MapLabelItem> label;
    giveViews([&label](AnnotationView* view) {
        view->setSize(QSizeF(30, 30));
        // The rectangle counts from the view's top left corner, which is 15 left of and above the
        // point. The label therefore spans x from -50 to 50 and y from -45 to -15 around the
        // point, entirely above the view.
        label = new MapLabelItem(QRectF(-35, -30, 100, 30));
        label->setText(QStringLiteral("888"));
        label->setTextColor(Qt::red);
        label->setAlignment(Qt::AlignCenter);
        view->addItem(label);
    });
    m_map.addAnnotation(home, QStringLiteral("2"));
    const QPointF p = at(home);
    // The view spans p ± 15; the label the 30 points above it.
    const QRect above = QRectF(p + QPointF(-50, -45), QSizeF(100, 30)).toRect();
    // Counts pixels close to red instead of comparing a picture, since the shape of the digits
    // depends on the font. The bounds are inclusive because QRect's bottom and right name the last
    // row and column inside it.
    const auto redPixels = [&](const QImage& image) {
        int count = 0;
        for (int y = above.top(); y <= above.bottom(); ++y) {
            for (int x = above.left(); x <= above.right(); ++x)
                count += near(image.pixelColor(x, y), Qt::red, 60) ? 1 : 0;
        }
        return count;
    };
    EXPECT_GT(redPixels(shot()), 10);
    // The item is deleted directly, without telling the view. The next painting must do without it
    // and not touch the freed object.
    delete label.data();
    EXPECT_EQ(redPixels(shot()), 0);
}

TEST_F(MapDrawingTest, AMarkerWithoutAViewOfItsOwnGetsTheDefaultPinWithItsTipOnThePoint)
{
    PointAnnotation* marker = m_map.addAnnotation(home, QStringLiteral("9"));
    // No view function was given to the delegate, so the map has to supply a view itself. It is
    // not enabled, and such a view cannot be selected.
    AnnotationView* pin = m_map.viewForAnnotation(marker);
    ASSERT_NE(pin, nullptr);
    EXPECT_FALSE(pin->image().isNull());
    EXPECT_FALSE(pin->isEnabled());
    const QPointF p = at(home);
    const QImage image = shot();
    // Twelve points above the marker's point the pin is painted, four below it nothing is: the pin
    // stands on the point and is not centred on it.
    EXPECT_FALSE(unchanged(image, p + QPointF(0, -12)));
    EXPECT_TRUE(unchanged(image, p + QPointF(0, 4)));
}

TEST_F(MapDrawingTest, MarkersKeepTheirOrderAndAreTakenOutOneOrManyAtATime)
{
    PointAnnotation* a = m_map.addAnnotation(home, QStringLiteral("1"));
    PointAnnotation* b = m_map.addAnnotation(home, QStringLiteral("2"));
    // Has the same title as the marker before it. Both are kept, so markers are told apart by
    // object and not by title.
    PointAnnotation* c = m_map.addAnnotation(home, QStringLiteral("2"));
    EXPECT_EQ(m_map.annotations(), (QList<PointAnnotation*> { a, b, c }));
    QPointer<PointAnnotation> gone = b;
    m_map.removeAnnotations({ b, c });
    // Taking a marker out also deletes it. A pointer held by the caller is dangling afterwards,
    // which is why the test watches this one through a QPointer.
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(m_map.annotations(), QList<PointAnnotation*> { a });
    m_map.removeAnnotation(a);
    EXPECT_TRUE(m_map.annotations().isEmpty());
    EXPECT_EQ(shot(), m_before);
}

class MapCalloutTest : public MapDrawingTest
{
protected:
    void SetUp() override
    {
        // The base class sets the delegate, the level and the style function first. Its picture of
        // the empty map is 200 by 200 and does not fit the size set next, so tests here do not use
        // unchanged.
        MapDrawingTest::SetUp();
        // Room for a whole call-out over a marker in the middle.
        m_map.resize(400, 500);
        m_map.setCenterCoordinate(home);
        giveViews([this](AnnotationView* view) {
            view->setImage(solid(QSize(28, 35), red));
            // Half of the height of 35, so the view stands with its bottom edge on the point and
            // its top 35 above it.
            view->setCenterOffset(QPointF(0, -17.5));
            view->setEnabled(view->annotation()->title() != QLatin1String("fixed"));
            auto* content = new QPushButton(QStringLiteral("details"));
            content->resize(260, 160);
            // Kept by title so that a test can find the button of its marker. A second marker with
            // the same title would replace the entry, so call-out tests give each marker its own.
            m_contents.insert(view->annotation()->title(), content);
            view->setCalloutView(new CalloutView(content));
        });
    }

    void click(const QPointF& point) { QTest::mouseClick(&m_map, Qt::LeftButton, {}, point.toPoint()); }

    // The buttons end up belonging to the map. The guarded pointers become null when it deletes
    // them, which a test can then check.
    QHash<QString, QPointer<QPushButton>> m_contents;
};

TEST_F(MapCalloutTest, SelectingOpensTheCallOutAboveTheMarkerAsAChildWidgetThatFollowsIt)
{
    PointAnnotation* car = m_map.addAnnotation(home, QStringLiteral("car"));
    QPushButton* content = m_contents.value(QStringLiteral("car"));
    EXPECT_FALSE(content->isVisible());
    m_map.selectAnnotation(car);
    EXPECT_EQ(m_map.selectedAnnotation(), car);
    EXPECT_TRUE(content->isVisible());
    EXPECT_EQ(content->parentWidget(), &m_map);
    // Centred over the marker, its bottom on the top of the 35-point view that stands on the point.
    const QPointF p = at(home);
    // With the marker at (200, 250) the call-out starts at x = 200 - 130 = 70 and y = 250 - 35 -
    // 160 = 55. It fits into the 400 by 500 view there.
    EXPECT_EQ(content->geometry(), QRect(qRound(p.x() - 130), qRound(p.y() - 35 - 160), 260, 160));

    m_map.setCenterCoordinate(under(QPointF(100, 60)));
    // Asked again after the camera change, so the call-out is compared with where the marker is
    // now.
    const QPointF moved = at(home);
    EXPECT_EQ(content->pos(), QPoint(qRound(moved.x() - 130), qRound(moved.y() - 35 - 160)));
}

TEST_F(MapCalloutTest, ACallOutOpeningPastAnEdgeMovesTheMapUntilItShowsWhole)
{
    // Markers near the right and the top edge: their call-outs would stick out there.
    for (const QPointF marker : { QPointF(380, 300), QPointF(60, 120), QPointF(200, 480) }) {
        // Selecting may have moved the map in the round before. Going back to home makes the next
        // marker start from the place in the view that its numbers name.
        m_map.setCenterCoordinate(home);
        const QString title = QStringLiteral("car%1").arg(marker.x());
        PointAnnotation* car = m_map.addAnnotation(under(marker), title);
        m_map.selectAnnotation(car);
        // Unmoved, the first call-out would reach from x = 250 to 510 in a view 400 wide. The
        // second would start at (-70, -75), past two edges at once. The third fits as it is, from
        // (70, 285).
        const QRect callout = m_contents.value(title)->geometry();
        EXPECT_TRUE(m_map.rect().contains(callout)) << marker.x() << "," << marker.y() << " " << callout.x() << ","
                                                    << callout.y();
        const QPointF now = at(car->coordinate());
        // QRect's bottom is the last row inside, one less than the lower edge, hence the 1. The
        // call-out must be brought into view by moving the map and not by sliding it away from its
        // marker.
        EXPECT_EQ(callout.bottom() + 1, qRound(now.y() - 35)) << "still over its marker";
        m_map.deselectAnnotation(car);
    }
    // Fitting markers while a call-out is open keeps it whole too.
    PointAnnotation* left = m_map.addAnnotation(under(QPointF(20, 250)), QStringLiteral("left"));
    PointAnnotation* right = m_map.addAnnotation(under(QPointF(380, 250)), QStringLiteral("right"));
    m_map.selectAnnotation(right);
    // Fitting the two markers sets the camera anew and could push the open call-out past the right
    // edge again, so it has to be taken into account here as well.
    m_map.showAnnotations({ left, right });
    EXPECT_TRUE(m_map.rect().contains(m_contents.value(QStringLiteral("right"))->geometry()));
    m_map.deselectAnnotation(right);
    // One that shows whole leaves the map where it is.
    m_map.setCenterCoordinate(home);
    PointAnnotation* middle = m_map.addAnnotation(home, QStringLiteral("middle"));
    const QGeoCoordinate centre = m_map.centerCoordinate();
    m_map.selectAnnotation(middle);
    // Compared exactly: for a call-out that already fits, not even a tiny correction is made.
    EXPECT_EQ(m_map.centerCoordinate(), centre);
}

TEST_F(MapCalloutTest, TapsSelectAndDeselectAndTheCallOutTakesItsOwnTaps)
{
    m_map.setCenterCoordinate(under(QPointF(100, -40)));
    PointAnnotation* car = m_map.addAnnotation(home, QStringLiteral("car"));
    QPushButton* content = m_contents.value(QStringLiteral("car"));
    // The middle of the view, half its height above the point it stands on.
    const QPointF marker = at(home) + QPointF(0, -17.5);
    click(marker);
    ASSERT_EQ(m_map.selectedAnnotation(), car);

    QSignalSpy clicked(content, &QPushButton::clicked);
    // Sent to the button itself, at the middle of its 260 by 160. The map must not take this tap
    // as one beside the marker and close the call-out.
    QTest::mouseClick(content, Qt::LeftButton, {}, QPoint(130, 80));
    EXPECT_EQ(clicked.size(), 1);
    EXPECT_EQ(m_map.selectedAnnotation(), car);

    // The position is asked for again because selecting may have moved the map. 60 to the side and
    // 20 below the point is clear of the marker, 14 wide to each side, and of the call-out above
    // it, so the tap lands on bare map.
    click(at(home) + QPointF(60, 20));
    EXPECT_EQ(m_map.selectedAnnotation(), nullptr);
    EXPECT_FALSE(content->isVisible());
}

TEST_F(MapCalloutTest, OnlyEnabledViewsCanBeSelectedAndOneCallOutIsOpenAtATime)
{
    PointAnnotation* fixed = m_map.addAnnotation(home, QStringLiteral("fixed"));
    // The fixture leaves the view with this title disabled. The call is then ignored: nothing is
    // selected and the call-out stays closed.
    m_map.selectAnnotation(fixed);
    EXPECT_EQ(m_map.selectedAnnotation(), nullptr);
    EXPECT_FALSE(m_contents.value(QStringLiteral("fixed"))->isVisible());

    PointAnnotation* first = m_map.addAnnotation(home, QStringLiteral("first"));
    PointAnnotation* second = m_map.addAnnotation(under(QPointF(30, 150)), QStringLiteral("second"));
    m_map.selectAnnotation(first);
    // Nobody deselects the first marker. Selecting another one has to close the open call-out on
    // its own.
    m_map.selectAnnotation(second);
    EXPECT_EQ(m_map.selectedAnnotation(), second);
    EXPECT_FALSE(m_contents.value(QStringLiteral("first"))->isVisible());
    EXPECT_TRUE(m_contents.value(QStringLiteral("second"))->isVisible());

    // The first marker is no longer the selected one, so this must do nothing; clearing whatever
    // is selected would close the wrong call-out.
    m_map.deselectAnnotation(first);
    EXPECT_EQ(m_map.selectedAnnotation(), second);
    m_map.deselectAnnotation(second);
    EXPECT_FALSE(m_contents.value(QStringLiteral("second"))->isVisible());
}

TEST_F(MapCalloutTest, TakingOutTheSelectedMarkerTakesItsCallOutWithIt)
{
    PointAnnotation* car = m_map.addAnnotation(home, QStringLiteral("car"));
    m_map.selectAnnotation(car);
    QPointer<QPushButton> content = m_contents.value(QStringLiteral("car"));
    m_map.removeAnnotations(m_map.annotations());
    // The button was made without a parent and is held by the test through a guarded pointer
    // alone, so null here means that the map side has deleted it along with the marker.
    EXPECT_TRUE(content.isNull());
    EXPECT_EQ(m_map.selectedAnnotation(), nullptr);
    EXPECT_TRUE(m_map.findChildren<QPushButton*>().isEmpty());
}
