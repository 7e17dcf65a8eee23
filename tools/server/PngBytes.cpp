/*
 * Encodes the image as PNG in memory, without a temporary file.
 */
#include "PngBytes.h"

#include <QBuffer>

QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
