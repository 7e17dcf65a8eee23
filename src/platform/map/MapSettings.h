#pragma once
// Where the map platform finds its services. Every address is optional: without tiles the map
// draws a plain grid, and a search without its service fails as a failed search does.

#include <QString>

struct MapSettings
{
    // Tile address with "{z}", "{x}", "{y}" and, for a layer per map type, "{type}" ("standard"
    // or "satellite"); without "{type}" both map types show the same tiles. "{r}" becomes "@2x"
    // on dense screens, for servers that have tiles of twice the pixels.
    QString tileUrl;
    bool tilesOff = false;
    // Reverse geocoding in the Nominatim form ("...?format=jsonv2&lat=..&lon=..").
    QString geocodingUrl;
    // Driving routes in the OSRM form ("<address>/<lng>,<lat>;<lng>,<lat>?steps=true...").
    QString routingUrl;
    // Street-level pictures: "<address>?lat=..&lng=..&level=..&key=.." answered with an image.
    QString panoramaUrl;
};
