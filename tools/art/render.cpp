// Rasterises the artwork's SVG sources into PNGs and draws a contact sheet for review.
//   render png <in.svg> <out.png> <width> <height>
//   render sheet <images-dir> <out.png> [background #rrggbb]
//   render textpath <text> <pixel-size> <family>   (prints the text's outline as SVG path data,
//   so lettered artwork draws the same whatever fonts the device has)
#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <QSvgRenderer>

// Turns artwork into bitmaps or outlines for three commands that share main's exit codes: 0 for
// done, 1 for an image that could not be saved, 2 for a call it does not understand. A .png name
// is loaded and stretched to the size asked for, and other names go through the SVG renderer. The
// contact sheet measures each file, shrinks what is too large for its cell and draws it with a
// caption, while the text outline goes to standard output without an image.
static QImage rasterise(const QString& file, QSize size)
{
    if (file.endsWith(QLatin1String(".png")))
        return QImage(file).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QSvgRenderer renderer(file);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the renderer paints only where the artwork does.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

static QSize naturalSize(const QString& file)
{
    if (file.endsWith(QLatin1String(".png")))
        return QImage(file).size();
    return QSvgRenderer(file).defaultSize();
}

static int sheet(const QString& dir, const QString& out, const QColor& background)
{
    QStringList files;
    QDirIterator it(dir, {QStringLiteral("*.svg"), QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // The directory iterator promises no order; sorting keeps the sheet's layout the same between
    // runs.
    files.sort();
    const int cell = 200, label = 28, columns = 8;
    // Rounds up, so 9 files give (9 + 7) / 8 = 2 rows.
    const int rows = (files.size() + columns - 1) / columns;
    QImage image(columns * cell, rows * (cell + label), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < files.size(); ++i) {
        const QRect box((i % columns) * cell, (i / columns) * (cell + label), cell, cell + label);
        painter.fillRect(box.adjusted(4, 4, -4, -label), background);
        QSize size = naturalSize(files[i]);
        // Only pictures over 184 pixels either way shrink, keeping their proportions: 368 by 92
        // becomes 184 by 46.
        const QSize fit = size.scaled(cell - 16, cell - 16, Qt::KeepAspectRatio);
        if (size.width() > cell - 16 || size.height() > cell - 16)
            size = fit;
        const QImage picture = rasterise(files[i], size * 2);
        const QRect target(box.x() + (cell - size.width()) / 2, box.y() + (cell - size.height()) / 2, size.width(), size.height());
        painter.drawImage(target, picture);
        painter.setPen(Qt::black);
        // The caption box runs from y + 176 to y + 232, exactly where the next row's background
        // starts (228 + 4), so that fill does not paint over it.
        painter.drawText(QRect(box.x(), box.y() + cell - label + 4, cell, label * 2), Qt::AlignHCenter | Qt::TextWordWrap,
                         QDir(dir).relativeFilePath(files[i]) + QStringLiteral(" ") + QString::number(naturalSize(files[i]).width())
                             + QStringLiteral("x") + QString::number(naturalSize(files[i]).height()));
    }
    painter.end();
    return image.save(out) ? 0 : 1;
}

// Path data of the text set bold at pixel size, its ink box centred on the origin.
static int textPath(const QString& text, int pixelSize, const QString& family)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QPointF centre = path.boundingRect().center();
    path.translate(-centre);
    QString data;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // A curve is three elements, its first control point and two data points; the latter get
        // no letter, so they continue the C as SVG expects.
        const char* op = e.isMoveTo() ? "M" : e.isLineTo() ? "L" : e.type == QPainterPath::CurveToElement ? "C" : "";
        data += QString::fromLatin1(op) + QString::number(e.x, 'f', 2) + QLatin1Char(' ')
            + QString::number(e.y, 'f', 2) + QLatin1Char(' ');
    }
    QTextStream(stdout) << data.trimmed() << Qt::endl;
    return 0;
}

int main(int argc, char** argv)
{
    // Fonts need a QGuiApplication, so it is created before a command runs.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // A width or height that is not a number reads as 0, which gives a null image, a failed save
    // and exit code 1.
    if (args.size() >= 6 && args[1] == QLatin1String("png"))
        return rasterise(args[2], QSize(args[4].toInt(), args[5].toInt())).save(args[3]) ? 0 : 1;
    if (args.size() >= 4 && args[1] == QLatin1String("sheet"))
        return sheet(args[2], args[3], args.size() >= 5 ? QColor(args[4]) : QColor(0xF0, 0xF0, 0xF0));
    if (args.size() >= 5 && args[1] == QLatin1String("textpath"))
        return textPath(args[2], args[3].toInt(), args[4]);
    qWarning("usage: render png <in.svg> <out.png> <w> <h> | render sheet <dir> <out.png> [#background]");
    return 2;
}
