#pragma once
// The brands' logos under "/catalog/logo/<brand id>.png": a round badge in the brand's colour with
// the first character of its name, drawn for the demo catalog. An unknown brand has none (404).

#include <QByteArray>
#include <QString>

class DemoWorld;
class QHttpServer;
class QHttpServerResponse;

class BrandLogoApi
{
public:
    static constexpr int kSide = 88; // 44 points at two pixels a point

    explicit BrandLogoApi(const DemoWorld& world);
    void install(QHttpServer& http);

    // The logo address of a brand on a server whose root is serverRoot ("http://127.0.0.1:<port>").
    static QString logoAddress(const QString& serverRoot, const QString& brandId);
    // The badge of a brand, as PNG.
    static QByteArray png(const QString& brandId, const QString& brandName);

private:
    QHttpServerResponse logo(const QString& file) const;

    const DemoWorld& m_world;
};
