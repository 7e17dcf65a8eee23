#pragma once

#include <QByteArray>
#include <QImage>

// The PNG file of a picture the server draws (tiles, street pictures, brand logos).
QByteArray pngBytes(const QImage& image);
