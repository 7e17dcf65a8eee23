/*
 * Builds a car picture from a stack of labels, each showing one named image at its place on a
 * fixed canvas. A layer keeps its canvas frame and image name as properties, from which
 * placeLayers works out the scaled geometry and pictureFor the pixmap. Later state changes go
 * through setImageNamed, which swaps a single layer, while the fan is repainted by turnFan at each
 * step of an endless animation.
 */
#include "vehicle/CarView.h"

#include "platform/ui/Images.h"
#include "vehicle/VehicleDrawing.h"

#include <QPainter>
#include <QVariantAnimation>

namespace {

const char* const imageNameProperty = "imageName";
const char* const frameProperty = "canvasFrame";
constexpr int fanTurnMs = 2000;

const QRect canvas(0, 0, CarView::kWidth, CarView::kHeight);

// The screen puts its "Online" label over the top of the picture: the car is drawn slightly smaller
// and lower on the canvas so that its roof stays clear of the label.
constexpr double artScale = 0.94;
// The scaled height, 334 * 0.94 = 313.96, plus this offset comes to about 335, roughly the full
// canvas; a larger offset or scale would push the lower edge further out.
constexpr double artTop = 21;
// Halves the width left over so that the car stays centred: 194 * 0.06 / 2 = 5.82 on each side.
constexpr double artLeft = CarView::kWidth * (1 - artScale) / 2;

// Uses the layer's current size and name, so both must be set before this is called.
QPixmap pictureFor(const QLabel* layer)
{
    return Images::named(CarView::imageName(layer), layer->size(), layer->devicePixelRatioF());
}

} // namespace

CarView::CarView(const QSizeF& contentScale, QWidget* parent)
    : QWidget(parent)
    , m_contentView(new QWidget(this))
    , m_sx(contentScale.width())
    , m_sy(contentScale.height())
{
    // Bottom to top: body, the roof pieces, doors and trunk, then lock and fan.
    m_head = addLayer(canvas, QStringLiteral("车身"));
    // These two start without an image name and stay empty until one is set through setImageNamed.
    m_middleTop = addLayer(canvas);
    m_middleBefore = addLayer(canvas);
    m_leftTop = addLayer(canvas, QStringLiteral("左前门_关门关窗"));
    m_rightTop = addLayer(canvas, QStringLiteral("右前门_关门关窗"));
    m_leftDown = addLayer(canvas, QStringLiteral("左后门_关门关窗"));
    m_rightDown = addLayer(canvas, QStringLiteral("右后门_关门关窗"));
    m_down = addLayer(canvas, QStringLiteral("后备箱_关"));
    m_lock = addLayer(QRect(79, 169, 36, 36), QStringLiteral("设备_上锁"));
    m_fan = addLayer(QRect(77, 40, 40, 40), QStringLiteral("风扇"));
    placeLayers();
    resize(canvas.size());
}

// Later siblings are stacked above earlier ones, so the order of calls is the drawing order.
QLabel* CarView::addLayer(const QRect& frame, const QString& imageName)
{
    auto* layer = new QLabel(m_contentView);
    layer->setProperty(frameProperty, frame);
    layer->setProperty(imageNameProperty, imageName);
    layer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Lets clicks pass through the picture to the widgets below it.
    layer->setAttribute(Qt::WA_TransparentForMouseEvents);
    return layer;
}

int CarView::roofTop() const
{
    return qRound(artTop * m_sy);
}

// Each layer takes its place on the scaled canvas and a picture drawn at its new size. The pictures
// are drawn side by side on worker threads and each is taken as its layer gets it.
void CarView::placeLayers()
{
    m_contentView->setGeometry(0, 0, qRound(kWidth * m_sx), qRound(kHeight * m_sy));
    const QList<QLabel*> layers = m_contentView->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (QLabel* layer : layers) {
        const QRect frame = layer->property(frameProperty).toRect();
        // At scale 1 the lock's frame (79, 169, 36, 36) becomes x 5.82 + 74.26 = 80.08, y 21 +
        // 158.86 = 179.86 and side 33.84, which rounds to (80, 180, 34, 34).
        const QRectF art(artLeft + frame.x() * artScale, artTop + frame.y() * artScale, frame.width() * artScale,
            frame.height() * artScale);
        layer->setGeometry(
            qRound(art.x() * m_sx), qRound(art.y() * m_sy), qRound(art.width() * m_sx), qRound(art.height() * m_sy));
        if (!imageName(layer).isEmpty())
            Images::prepare(imageName(layer), layer->size(), layer->devicePixelRatioF());
    }
    for (QLabel* layer : layers) {
        if (!imageName(layer).isEmpty())
            layer->setPixmap(pictureFor(layer));
    }
    // The loop above has just set the upright fan, so a turning one gets its current angle back.
    if (isRotating())
        turnFan(m_rotation->currentValue().toDouble());
}

// May be called repeatedly with the same state: a running fan is left to turn on, not restarted
// from 0, and setImageNamed skips unchanged layers.
void CarView::showPicture(const CarPicture& picture)
{
    setImageNamed(m_fan, QStringLiteral("风扇"));
    if (!picture.engineRunning)
        stopRotating();
    else if (!isRotating())
        startRotating();
    setImageNamed(m_leftTop, picture.leftTop);
    setImageNamed(m_rightTop, picture.rightTop);
    setImageNamed(m_leftDown, picture.leftDown);
    setImageNamed(m_rightDown, picture.rightDown);
    setImageNamed(m_down, picture.trunk);
    setImageNamed(m_lock, picture.lock);
}

void CarView::setArmed(bool armed)
{
    setImageNamed(m_lock, VehicleDrawing::lockImage(armed));
}

void CarView::setTrunkClosed(bool closed)
{
    setImageNamed(m_down, VehicleDrawing::trunkImage(closed));
}

void CarView::setImageNamed(QLabel* layer, const QString& name)
{
    // Besides saving work, this keeps a turning fan from jumping upright when its name is set
    // again.
    if (!layer || imageName(layer) == name)
        return;
    // The name is stored first because pictureFor reads it from the layer.
    layer->setProperty(imageNameProperty, name);
    layer->setPixmap(pictureFor(layer));
}

QString CarView::imageName(const QLabel* layer)
{
    return layer ? layer->property(imageNameProperty).toString() : QString();
}

void CarView::startRotating()
{
    stopRotating();
    m_rotation = new QVariantAnimation(this);
    m_rotation->setStartValue(0.0);
    // QPainter turns clockwise for positive angles, so the value runs downwards: -90 after 500 ms.
    // The end, -360, looks the same as 0, so the loop shows no jump.
    m_rotation->setEndValue(-360.0);
    m_rotation->setDuration(fanTurnMs);
    m_rotation->setLoopCount(-1);
    connect(m_rotation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { turnFan(value.toDouble()); });
    m_rotation->start(QAbstractAnimation::DeleteWhenStopped);
}

void CarView::stopRotating()
{
    if (m_rotation)
        m_rotation->stop();
    // The stopped animation is deleted later by the event loop, so the pointer is cleared by hand;
    // the fan then returns to upright.
    m_rotation = nullptr;
    turnFan(0);
}

bool CarView::isRotating() const
{
    return m_rotation && m_rotation->state() == QAbstractAnimation::Running;
}

// Each step turns a fresh upright picture instead of the last result, so the blur of repeated
// resampling does not build up.
void CarView::turnFan(double degrees)
{
    const QPixmap fan = pictureFor(m_fan);
    if (fan.isNull())
        return;
    if (degrees == 0) {
        m_fan->setPixmap(fan);
        return;
    }
    QPixmap turned(fan.size());
    // Set before painting so that the painter works in logical units, like the side used below.
    turned.setDevicePixelRatio(fan.devicePixelRatio());
    turned.fill(Qt::transparent);
    QPainter painter(&turned);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF side = fan.deviceIndependentSize();
    // Moves the origin to the centre and draws the picture half its size back, so it turns about
    // its middle: a 38-unit picture turns about (19, 19).
    painter.translate(side.width() / 2, side.height() / 2);
    painter.rotate(degrees);
    painter.drawPixmap(QPointF(-side.width() / 2, -side.height() / 2), fan);
    // Painting must be finished before the pixmap is handed to the label.
    painter.end();
    m_fan->setPixmap(turned);
}
