/*
 * Gets a picture from a preset answer or from a file dialog, and calls back after pickImage has
 * returned. Both test setters overwrite the one process-wide preset as a whole. A path goes
 * through imageAtPath either way, so an unreadable file gives the same empty result as a cancel.
 */
#include "platform/ui/PhotoPicker.h"

#include "platform/ProcessWide.h"
#include "platform/Scheduler.h"

#include <QFileDialog>
#include <QImageReader>
#include <QPointer>
#include <QStandardPaths>

namespace {

struct TestAnswer
{
    bool set = false;
    std::optional<QImage> image;
    QString path;
};

TestAnswer& testAnswer()
{
    static ProcessWide<TestAnswer> answer;
    return *answer;
}

// Builds a single dialog filter from the formats this Qt installation can read, in the form
// "Images (*.jpg *.png)".
QString imageFilter()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    return QFileDialog::tr("Images") + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

} // namespace

std::optional<QImage> PhotoPicker::imageAtPath(const QString& path)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file, so a photo taken sideways comes out upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

void PhotoPicker::pickImage(QWidget* parent, QObject* context, Done done)
{
    const TestAnswer& answer = testAnswer();
    if (answer.set) {
        // A path takes precedence; without one the preset image is the answer, and an absent image
        // stands for a cancel.
        const std::optional<QImage> image = answer.path.isEmpty() ? answer.image : imageAtPath(answer.path);
        Scheduler::sharedInstance()->post([done, image] { done(image); }, context);
        return;
    }
    auto* dialog = new QFileDialog(parent, QString(),
                                   QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), imageFilter());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // Not modal to the loop: the answer comes through the dialog's signals.
    QPointer<QObject> guard = context;
    // The dialog also emits finished after a successful choice. This flag, shared by both
    // handlers, keeps that from being reported as a cancel too.
    auto answered = std::make_shared<bool>(false);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [guard, done, answered](const QString& path) {
        *answered = true;
        // The guard reads null once context is destroyed, and the answer is then dropped.
        if (guard)
            done(imageAtPath(path));
    });
    QObject::connect(dialog, &QFileDialog::finished, dialog, [guard, done, answered](int) {
        if (!*answered && guard)
            done(std::nullopt);
    });
    dialog->open();
}

void PhotoPicker::setTestAnswer(const std::optional<QImage>& image)
{
    testAnswer() = {true, image, QString()};
}

void PhotoPicker::setTestAnswerPath(const QString& path)
{
    testAnswer() = {true, std::nullopt, path};
}
