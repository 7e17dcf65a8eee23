/*
 * Answers a panorama request by finding the address near the asked point and painting a street for
 * it. The request handler checks key, coordinates and address in that order, then hands the
 * address to png(), which paints back to front: sky and ground, buildings, road, sign. Later
 * layers cover parts of earlier ones, so the order of the calls matters. The sky, buildings and
 * road share one horizon, which keeps them lined up.
 */
#include "PanoramaApi.h"

#include "PngBytes.h"

#include <QHttpServer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QRandomGenerator>
#include <QUrlQuery>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A missing or unreadable number counts as invalid, like one out of range, rather than as 0.
std::optional<DemoRoads::Position> position(const QUrlQuery& query)
{
    bool latOk = false;
    bool lngOk = false;
    const DemoRoads::Position point { query.queryItemValue(u"lat"_s).toDouble(&latOk),
        query.queryItemValue(u"lng"_s).toDouble(&lngOk) };
    if (!latOk || !lngOk || point.lat < -90 || point.lat > 90 || point.lng < -180 || point.lng > 180)
        return std::nullopt;
    return point;
}

// Sky and ground together fill the whole picture, which starts out uninitialised; any gap would
// show stray memory.
void drawSky(QPainter& painter, int horizon)
{
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, QColor(92, 152, 222));
    sky.setColorAt(1, QColor(200, 224, 246));
    painter.fillRect(0, 0, PanoramaApi::kWidth, horizon, sky);
    painter.fillRect(0, horizon, PanoramaApi::kWidth, PanoramaApi::kHeight - horizon, QColor(120, 128, 120));
}

// Buildings on both sides, shrinking towards the vanishing point.
void drawBuildings(QPainter& painter, int horizon, QRandomGenerator& random)
{
    const int middle = PanoramaApi::kWidth / 2;
    for (int side = -1; side <= 1; side += 2) {
        double x = side < 0 ? 0 : PanoramaApi::kWidth;
        for (int i = 0; i < 6; ++i) {
            const double depth = 1.0 - i * 0.14;
            const double width = 120 * depth;
            const double height = (140 + random.bounded(120)) * depth;
            const double left = side < 0 ? x : x - width;
            const QColor wall = QColor::fromHsv(
                int(random.bounded(360)), 40 + int(random.bounded(60)), 170 + int(random.bounded(60)));
            // The foot sits below the horizon, by 30 pixels for the nearest block and less further
            // off, as the ground rises towards the horizon.
            const QRectF block(left, horizon - height + 30 * depth, width, height);
            painter.fillRect(block, wall);
            painter.setPen(Qt::NoPen);
            // Windows scale with the block, and the bounds stop early enough that the last row and
            // column still fit inside it.
            for (double wy = block.top() + 10 * depth; wy < block.bottom() - 20 * depth; wy += 22 * depth) {
                for (double wx = block.left() + 8 * depth; wx < block.right() - 12 * depth; wx += 20 * depth)
                    painter.fillRect(QRectF(wx, wy, 10 * depth, 12 * depth), QColor(60, 80, 110, 200));
            }
            // Advancing by four fifths of the width overlaps the blocks. On the left x goes from 0
            // to 96, 179, 248, 303 and 346, passing 340 after the fifth block, which leaves the
            // middle free for the road.
            x += side < 0 ? width * 0.8 : -width * 0.8;
            if ((side < 0 && x > middle - 60) || (side > 0 && x < middle + 60))
                break;
        }
    }
}

void drawRoad(QPainter& painter, int horizon)
{
    const double middle = PanoramaApi::kWidth / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(70, 72, 76));
    painter.drawPolygon(QPolygonF { QPointF(middle - 12, horizon), QPointF(middle + 12, horizon),
        QPointF(PanoramaApi::kWidth * 0.95, PanoramaApi::kHeight),
        QPointF(PanoramaApi::kWidth * 0.05, PanoramaApi::kHeight) });
    painter.setBrush(QColor(240, 240, 240));
    // Six dashes, t from 0.05 to 0.95, growing from about 5 by 2 pixels to 18 by 8 as they near
    // the viewer.
    for (double t = 0.05; t < 1.0; t += 0.18) {
        const double y = horizon + (PanoramaApi::kHeight - horizon) * t;
        const double length = (PanoramaApi::kHeight - horizon) * 0.08 * (0.3 + t);
        const double width = 2 + 6 * t;
        painter.drawRect(QRectF(middle - width / 2, y, width, length));
    }
}

void drawSign(QPainter& painter, const DemoRoads::Address& address)
{
    const QString text = u"%1 %2号"_s.arg(address.road).arg(address.number);
    QFont font = painter.font();
    font.setPixelSize(24);
    font.setBold(true);
    painter.setFont(font);
    // Well inside the top edge: a phone shows the picture cut to a wider frame.
    const QRect box(24, PanoramaApi::kHeight / 5, QFontMetrics(font).horizontalAdvance(text) + 32, 44);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 90, 60, 230));
    painter.drawRoundedRect(box, 6, 6);
    // The box was filled without a pen; the text needs one.
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, text);
}

} // namespace

QString PanoramaApi::panoramaAddress(const QString& mapBase)
{
    return mapBase + u"/panorama"_s;
}

void PanoramaApi::install(QHttpServer& http)
{
    // The handler keeps this, so the object must outlive the server's use of the route.
    http.route(u"/map/panorama"_s, [this](const QHttpServerRequest& request) { return panorama(request); });
}

QHttpServerResponse PanoramaApi::panorama(const QHttpServerRequest& request)
{
    // Recorded before the checks, so refused requests are listed too.
    m_requests.append(request.url().toString(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::FullyEncoded));
    const QUrlQuery query(request.url());
    if (query.queryItemValue(u"key"_s).isEmpty())
        return QHttpServerResponse(QHttpServerResponder::StatusCode::Forbidden);
    const std::optional<DemoRoads::Position> point = position(query);
    if (!point)
        return QHttpServerResponse(QHttpServerResponder::StatusCode::BadRequest);
    const std::optional<DemoRoads::Address> address = m_roads.addressAt(*point);
    if (!address)
        return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
    return QHttpServerResponse("image/png", png(*address));
}

// House numbers are grouped by ten for the seed: 121 and 128 on one road share the same buildings
// and differ in the sign.
QByteArray PanoramaApi::png(const DemoRoads::Address& address)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // The same address always shows the same street.
    QRandomGenerator random(quint32(qHash(address.road) ^ quint32(address.number / 10)));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const int horizon = kHeight * 11 / 20;
    drawSky(painter, horizon);
    drawBuildings(painter, horizon, random);
    drawRoad(painter, horizon);
    drawSign(painter, address);
    // Ended first, so that painting is finished before the image is read.
    painter.end();
    return pngBytes(image);
}
