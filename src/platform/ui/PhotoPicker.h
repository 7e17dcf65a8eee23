#pragma once
// The phone's photo album picker: the user chooses a picture (a file dialog on the desktop) and the
// caller gets the image, or none when the user cancels or the file is no picture. Tests set the
// answer beforehand and no dialog opens.

#include <QImage>
#include <QObject>

#include <functional>
#include <optional>

class QWidget;

class PhotoPicker
{
public:
    using Done = std::function<void(const std::optional<QImage>& image)>;

    // done runs once on the main thread while context lives.
    static void pickImage(QWidget* parent, QObject* context, Done done);

    // The next picks answer with image (none: a cancel) on the next turn of the main loop.
    static void setTestAnswer(const std::optional<QImage>& image);
    // The next picks answer with the picture in the file at path, as if the user chose it.
    static void setTestAnswerPath(const QString& path);

    // The picture in the file at path, or none when it reads as no picture.
    static std::optional<QImage> imageAtPath(const QString& path);
};
