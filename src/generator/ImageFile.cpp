#include "generator/ImageFile.h"

#include "generator/ImageReading.h"
#include "generator/SvgReferences.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace velin::generator::ImageFile {

namespace {

ImageRead Problem(ImageProblem problem, const QString& reason = QString())
{
    ImageRead read;
    read.problem = problem;
    read.reason = reason;
    return read;
}

ImageRead GreysOf(QImage image)
{
    ImageRead read;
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

} // namespace

ImageRead ReadGrey(const QString& path, QSize wanted)
{
    const QFileInfo file(path);
    if (!file.exists())
        return Problem(ImageProblem::Unreadable, QStringLiteral("no such file"));
    // A FIFO would block the reader, a device read without end.
    if (!file.isFile())
        return Problem(ImageProblem::NotAFile);
    if (file.size() == 0)
        return Problem(ImageProblem::Empty);
    if (file.size() > kMaxFileBytes)
        return Problem(ImageProblem::TooLarge, QStringLiteral("larger than %1 MB").arg(kMaxFileBytes >> 20));
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return Problem(ImageProblem::Unreadable, in.errorString());
    QByteArray bytes = in.read(kMaxFileBytes + 1);
    in.close();
    if (bytes.isEmpty())
        return Problem(ImageProblem::Empty);
    if (bytes.size() > kMaxFileBytes)
        return Problem(ImageProblem::TooLarge, QStringLiteral("larger than %1 MB").arg(kMaxFileBytes >> 20));

    // The reader is chosen by the bytes, never by the name.
    QByteArray format;
    {
        QBuffer probe(&bytes);
        probe.open(QIODevice::ReadOnly);
        format = QImageReader(&probe).format();
    }
    const bool drawing = format == "svg" || format == "svgz";
    if (drawing) {
        if (SvgReferences::IsCompressed(bytes)) {
            const SvgReferences::Inflated inflated = SvgReferences::Inflate(bytes);
            if (inflated.tooLarge)
                return Problem(
                    ImageProblem::TooLarge,
                    QStringLiteral("a drawing of more than %1 MB").arg(SvgReferences::kMaxDrawingBytes >> 20));
            if (inflated.damaged)
                return Problem(ImageProblem::Unreadable, QStringLiteral("damaged compressed drawing"));
            bytes = inflated.text;
        }
        if (bytes.size() > SvgReferences::kMaxDrawingBytes)
            return Problem(ImageProblem::TooLarge,
                           QStringLiteral("a drawing of more than %1 MB").arg(SvgReferences::kMaxDrawingBytes >> 20));
        const QString other = SvgReferences::OtherFileIn(bytes);
        if (!other.isEmpty())
            return Problem(ImageProblem::OtherFile, other);
        // Qt is given what was looked at.
        format = "svg";
    }

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(true);
    QImageReader::setAllocationLimit(ImageReading::kPixelMegabytes);
    const QSize size = reader.size();
    if (!drawing && size.isValid() &&
        qint64(size.width()) * size.height() * 4 > qint64{ImageReading::kPixelMegabytes} << 20)
        return Problem(ImageProblem::TooLarge, QStringLiteral("%1 x %2 pixels").arg(size.width()).arg(size.height()));
    // Pixels beyond what the cells can show only cost time: a reader that
    // can scale while it decodes (JPEG, SVG) is asked for about what the
    // cells need. A drawing is drawn at that size whatever its own.
    if (size.isValid() && !size.isEmpty() &&
        (drawing || size.width() > wanted.width() || size.height() > wanted.height()))
        reader.setScaledSize(size.scaled(wanted, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return Problem(ImageProblem::Unreadable, reader.errorString());
    if (image.width() == 0 || image.height() == 0)
        return Problem(ImageProblem::Empty);
    // A reader that could not tell its size beforehand: the answer is never
    // larger than asked.
    if (image.width() > wanted.width() || image.height() > wanted.height())
        image = image.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return GreysOf(image);
}

} // namespace velin::generator::ImageFile
