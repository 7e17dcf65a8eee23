/*
 * Answers requests for brand badges by painting them on the fly. The installed route hands the
 * last part of the path to logo, which looks the id up in the world's catalog and lets png draw
 * the image. logoAddress has to keep the same path as the route, because the catalog's brand rows
 * send clients there.
 */
#include "BrandLogoApi.h"

#include "DemoWorld.h"
#include "PngBytes.h"

#include <QHttpServer>
#include <QImage>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

const QColor badgeColours[] = { QColor(200, 40, 45), QColor(30, 100, 190), QColor(230, 120, 20), QColor(20, 140, 90),
    QColor(110, 60, 170), QColor(60, 70, 80), QColor(0, 150, 170), QColor(180, 140, 20) };

} // namespace

BrandLogoApi::BrandLogoApi(const DemoWorld& world)
    : m_world(world)
{
}

void BrandLogoApi::install(QHttpServer& http)
{
    http.route(u"/catalog/logo/<arg>"_s, [this](const QString& file) { return logo(file); });
}

QString BrandLogoApi::logoAddress(const QString& serverRoot, const QString& brandId)
{
    return u"%1/catalog/logo/%2.png"_s.arg(serverRoot, brandId);
}

QHttpServerResponse BrandLogoApi::logo(const QString& file) const
{
    const QString brandId = file.chopped(file.endsWith(u".png"_s) ? 4 : 0);
    const QString name = m_world.catalog().brandName(brandId);
    if (!file.endsWith(u".png"_s) || name.isEmpty())
        return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
    return QHttpServerResponse("image/png", png(brandId, name));
}

QByteArray BrandLogoApi::png(const QString& brandId, const QString& brandName)
{
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The id picks the colour, so a brand keeps it from one request to the next: "3" gives entry
    // 3, "8" wraps round to entry 0, and an id that is not a number counts as 0.
    const QColor colour = badgeColours[brandId.toUInt() % std::size(badgeColours)];
    painter.setPen(QPen(colour.darker(130), 4));
    painter.setBrush(colour);
    // The 4 pixel margin holds the outline, whose pen reaches 2 pixels beyond the ellipse.
    painter.drawEllipse(QRectF(4, 4, kSide - 8, kSide - 8));
    QFont font = painter.font();
    font.setPixelSize(kSide * 2 / 5);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, kSide, kSide), Qt::AlignCenter, brandName.left(1));
    painter.end();
    return pngBytes(image);
}
