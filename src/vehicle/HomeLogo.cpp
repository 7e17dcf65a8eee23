#include "vehicle/HomeLogo.h"

#include "platform/ui/ImageLoader.h"
#include "platform/ui/Images.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// The picture clipped to its circle, with a smooth edge.
QPixmap circle(const QPixmap& image)
{
    QPixmap round(image.size());
    round.setDevicePixelRatio(image.devicePixelRatio());
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addEllipse(QRectF(QPointF(0, 0), image.deviceIndependentSize()));
    painter.setClipPath(path);
    painter.drawPixmap(0, 0, image);
    return round;
}

} // namespace

HomeLogo::HomeLogo(QWidget* parent)
    : QLabel(parent)
{
    resize(kSide, kSide);
    setScaledContents(true);
    setPixmap(circle(placeholder()));
}

QPixmap HomeLogo::placeholder() const
{
    return Images::named(QStringLiteral("首页_logo"), size(), devicePixelRatioF());
}

void HomeLogo::showPicture(const QString& address)
{
    const QPixmap placeholder = this->placeholder();
    ImageLoader::sharedInstance()->loadImage(this, address, placeholder, [this, placeholder](const QPixmap& image) {
        // Stretched to the placeholder's size and resolution, so that the circle fits it.
        QPixmap scaled = image.scaled(placeholder.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(placeholder.devicePixelRatio());
        setPixmap(circle(scaled));
    });
}

// The press is taken so that the release comes here.
void HomeLogo::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void HomeLogo::mouseReleaseEvent(QMouseEvent* event)
{
    if (rect().contains(event->position().toPoint()))
        emit tapped();
}
