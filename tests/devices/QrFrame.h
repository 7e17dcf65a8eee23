/*
 * Turns a text into a picture that a scanner can read, for feeding to a test camera: the text is
 * encoded as a bit matrix, copied dot by dot into an image and painted onto a larger frame.
 */
#pragma once
// A QR code drawn by ZXing on a grey camera frame.

#include <QImage>
#include <QPainter>

#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>

inline QImage qrFrame(const QString& text)
{
    const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                        .setMargin(2)
                                        .setEncoding(ZXing::CharacterSet::UTF8)
                                        .encode(text.toStdWString(), 200, 200);
    QImage code(matrix.width(), matrix.height(), QImage::Format_RGB32);
    for (int y = 0; y < matrix.height(); ++y) {
        for (int x = 0; x < matrix.width(); ++x)
            code.setPixel(x, y, matrix.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    QImage frame(320, 320, QImage::Format_RGB32);
    frame.fill(QColor(120, 130, 140));
    QPainter painter(&frame);
    // 60 + 200 + 60 makes 320, so the code sits in the middle.
    painter.drawImage(QRect(60, 60, 200, 200), code);
    return frame;
}
