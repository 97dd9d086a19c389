#include "authoring/Generator/ImageFile.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace velin::generator::ImageFile {

Read ReadGrey(const QString& path, int rows, int columns, int detail)
{
    Read read;
    const QFileInfo file(path);
    if (file.isFile() && file.size() == 0) {
        read.problem = ImageProblem::Empty;
        return read;
    }
    if (!file.isFile()) {
        read.problem = ImageProblem::Unreadable;
        read.reason = file.exists() ? QStringLiteral("not a file") : QStringLiteral("no such file");
        return read;
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Pixels beyond what the cells can show only cost time: a reader that
    // can scale while it decodes (JPEG, SVG) is asked for about what the
    // cells need. A drawing is drawn at that size whatever its own.
    const QSize wanted(columns * detail, rows * detail);
    const bool drawing = reader.format() == "svg" || reader.format() == "svgz";
    if (size.isValid() && !size.isEmpty() &&
        (drawing || size.width() > wanted.width() || size.height() > wanted.height()))
        reader.setScaledSize(size.scaled(wanted, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull()) {
        read.problem = ImageProblem::Unreadable;
        read.reason = reader.errorString();
        return read;
    }
    if (image.width() == 0 || image.height() == 0) {
        read.problem = ImageProblem::Empty;
        return read;
    }
    image = image.convertToFormat(QImage::Format_ARGB32);
    read.image.width = image.width();
    read.image.height = image.height();
    read.image.grey.resize(size_t(image.width()) * size_t(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Over white paper: a clear pixel is white.
            const int alpha = qAlpha(line[x]);
            const int grey = (qGray(line[x]) * alpha + 255 * (255 - alpha) + 127) / 255;
            read.image.grey[size_t(y) * size_t(image.width()) + size_t(x)] = uint8_t(grey);
        }
    }
    return read;
}

} // namespace velin::generator::ImageFile
