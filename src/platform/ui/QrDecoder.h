#pragma once
// Reads a QR code from a camera frame or picture (through the media module; nothing without it).

#include <QImage>
#include <QString>

#include <optional>

namespace QrDecoder {

// The code's text, or none when the image shows no readable QR code. Safe on any thread.
std::optional<QString> decode(const QImage& image);

} // namespace QrDecoder
