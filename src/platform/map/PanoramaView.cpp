/*
 * Shows one street-level picture at a time. setPanorama sends a numbered request to the map
 * services, answered keeps or clears the picture and tells the delegate, and paintEvent draws what
 * is kept. Until an answer comes, the former picture stays.
 */
#include "platform/map/PanoramaView.h"

#include "platform/ContextBound.h"
#include "platform/map/MapManager.h"
#include "platform/map/MapServiceBackend.h"

#include <QPainter>

PanoramaView::PanoramaView(const QString& key, QWidget* parent)
    : QWidget(parent)
    , m_key(key)
{
    setAutoFillBackground(true);
}

PanoramaViewDelegate* PanoramaView::delegate() const
{
    return m_delegate.get();
}

void PanoramaView::setDelegate(PanoramaViewDelegate* delegate)
{
    m_delegate = delegate;
}

void PanoramaView::setPanorama(double longitude, double latitude)
{
    // Ask for one place (1) and then another (2), and the first one's late answer finds m_ticket
    // at 2 and is dropped.
    const quint64 ticket = ++m_ticket;
    MapManager::sharedInstance()->services()->panorama(QGeoCoordinate(latitude, longitude), m_imageLevel, m_key,
        ContextBound::handler(this, MapServiceBackend::PanoramaHandler([this, ticket](const PanoramaResult& result) {
            answered(ticket, result);
        })));
}

void PanoramaView::answered(quint64 ticket, const PanoramaResult& result)
{
    if (ticket != m_ticket)
        return;
    // An answer without an error but with a null image is a failure too, passed on as NotFound.
    const bool found = result.error == MapSearchError::NoError && !result.image.isNull();
    m_image = found ? result.image : QImage();
    update();
    PanoramaViewDelegate* current = delegate();
    if (!current)
        return;
    if (found)
        current->panoramaViewDidLoad(this);
    else
        current->panoramaViewDidFailToLoad(
            this, result.error == MapSearchError::NoError ? MapSearchError::NotFound : result.error);
}

// The picture fills the view, cut at the sides it overflows, centred.
void PanoramaView::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 400 x 200 picture in a 300 x 300 view grows to 600 x 300 and starts at x = -150.
    const QSizeF scaled = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(
        (width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(), scaled.height());
    painter.drawImage(target, m_image);
}
