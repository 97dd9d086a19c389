// Image files read for the generator through Qt's image readers: every
// format a player may have gives the same cells for the same picture, a
// clear part counts as white paper, and a file that holds no image says so.
// Hostile files: only regular files are read, a drawing only when it refers
// to no other file, an image only within the memory bound; and the image
// reader program, which the caller stops at once and which gives up past its
// time bound.
#include "generator/ImageFile.h"
#include "generator/ImageReading.h"
#include "generator/SvgReferences.h"

#include "SlowDrawing.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

namespace {

using namespace velin::generator;

const bool kReaderNamed = (ImageReading::SetProgram(QStringLiteral(VELIN_IMAGE_READER)), true);

// A black disc on white; with `clear`, on nothing at all.
QImage Disc(int size, bool clear)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(clear ? Qt::transparent : Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(size / 2.0, size / 2.0), size * 0.375, size * 0.375);
    return image;
}

ImageRead ReadHere(const QString& path)
{
    return ImageFile::ReadGrey(path, QSize(256, 256));
}

Picture CellsOf(const QString& path)
{
    const ImageRead read = ReadHere(path);
    EXPECT_FALSE(read.problem) << path.toStdString() << ": " << read.reason.toStdString();
    return CellsOfImage(read.image, 16, 16, false).picture;
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray Gzip(const QByteArray& bytes)
{
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&stream, uLong(bytes.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

QByteArray Drawing(const QByteArray& inside)
{
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='8' "
           "height='8' viewBox='0 0 8 8'><circle cx='4' cy='4' r='3' fill='black'/>" +
           inside + "</svg>";
}

// Runs the event loop until the reading has ended (or two minutes have
// passed).
void WaitFor(ImageReading& reading)
{
    QEventLoop loop;
    QObject::connect(&reading, &ImageReading::Finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    if (reading.Running())
        loop.exec();
}

TEST(ImageFile, EveryFormatGivesTheSameCellsAndClearIsWhitePaper)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("disc.png"));
    ASSERT_TRUE(Disc(160, false).save(png));
    const Picture disc = CellsOf(png);
    ASSERT_EQ(disc.rows, 16);
    EXPECT_TRUE(disc.At(8, 8));
    EXPECT_FALSE(disc.At(0, 0));

    for (const char* format : {"jpg", "bmp"}) {
        const QString path = dir.filePath(QStringLiteral("disc.%1").arg(QString::fromLatin1(format)));
        ASSERT_TRUE(Disc(160, false).convertToFormat(QImage::Format_RGB32).save(path));
        EXPECT_LE(CellsOf(path).Differences(disc), 2) << format;
    }
    const QString clear = dir.filePath(QStringLiteral("clear.png"));
    ASSERT_TRUE(Disc(160, true).save(clear));
    EXPECT_LE(CellsOf(clear).Differences(disc), 2);

    // A drawing is drawn at the size its cells need, whatever its own; its
    // text needs the toolkit's fonts. Compressed, it is the same drawing.
    const QByteArray drawing = Drawing("<text x='0' y='1' font-size='0.2'>a</text>");
    const QString svg = dir.filePath(QStringLiteral("disc.svg"));
    const QString svgz = dir.filePath(QStringLiteral("disc.svgz"));
    Write(svg, drawing);
    Write(svgz, Gzip(drawing));
    EXPECT_LE(CellsOf(svg).Differences(disc), 2);
    EXPECT_LE(CellsOf(svgz).Differences(disc), 2);
}

TEST(ImageFile, AFileWithoutAnImageSaysSo)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.png"));
    const QString garbage = dir.filePath(QStringLiteral("garbage.png"));
    const QString fifo = dir.filePath(QStringLiteral("fifo.png"));
    Write(empty, "");
    Write(garbage, "\x89PNG\r\n\x1a\nnot really");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        QString path;
        ImageProblem problem;
    };
    const Case cases[] = {
        {empty, ImageProblem::Empty},
        {garbage, ImageProblem::Unreadable},
        {dir.filePath(QStringLiteral("missing.png")), ImageProblem::Unreadable},
        // A FIFO would block the reader for ever, a device read without end.
        {fifo, ImageProblem::NotAFile},
        {dir.path(), ImageProblem::NotAFile},
        {QStringLiteral("/dev/zero"), ImageProblem::NotAFile},
    };
    for (const Case& c : cases) {
        const ImageRead read = ReadHere(c.path);
        EXPECT_EQ(read.problem, c.problem) << c.path.toStdString();
        if (c.problem == ImageProblem::Unreadable) {
            EXPECT_FALSE(read.reason.isEmpty());
        }
    }
}

TEST(ImageFile, AGreyScanOfAPageIsReadAndAnImageBeyondTheMemoryBoundIsRefused)
{
    // An A4 page scanned in 8-bit grey at 600 dpi: more than Qt's own limit
    // of 128 MB as it counts, well within the game's.
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("page.png"));
    QImage grey(4960, 7016, QImage::Format_Grayscale8);
    grey.fill(255);
    QPainter(&grey).fillRect(QRect(1000, 1500, 2960, 4000), Qt::black);
    ASSERT_TRUE(grey.save(page, nullptr, 0));
    grey = QImage();
    const ImageRead read = ReadHere(page);
    ASSERT_FALSE(read.problem) << read.reason.toStdString();
    const ImageCells cells = CellsOfImage(read.image, 20, 20, false);
    ASSERT_FALSE(cells.problem);
    EXPECT_TRUE(cells.picture.At(10, 7));
    EXPECT_FALSE(cells.picture.At(0, 0));

    // 17,000 pixels a side would take 1,100 MB: refused before decoding.
    const QString huge = dir.filePath(QStringLiteral("huge.png"));
    QImage mono(17000, 17000, QImage::Format_Mono);
    mono.fill(0);
    ASSERT_TRUE(mono.save(huge, nullptr, 0));
    mono = QImage();
    EXPECT_EQ(ReadHere(huge).problem, ImageProblem::TooLarge);
}

TEST(ImageFile, ADrawingIsReadOnlyWhenItRefersToNoOtherFile)
{
    QTemporaryDir dir;
    const QString disc = dir.filePath(QStringLiteral("disc.png"));
    ASSERT_TRUE(Disc(40, false).save(disc));
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        Disc(40, false).save(&buffer, "PNG");
    }
    const QByteArray pngData = "data:image/png;base64," + png.toBase64();
    const QByteArray heldDrawing =
        "data:image/svg+xml;base64," + Drawing("<image xlink:href='" + fifo.toUtf8() + "'/>").toBase64();
    const QByteArray heldCompressed =
        "data:image/svg+xml;base64," + Gzip(Drawing("<image href='disc.png'/>")).toBase64();

    struct Case {
        const char* name;
        QByteArray inside;
        QString other; // the reference refused; empty: read
        bool compressed = false;
    };
    const Case cases[] = {
        {"a FIFO beside it", "<image xlink:href='fifo' width='8' height='8'/>", QStringLiteral("fifo")},
        {"an image by its full name", "<image xlink:href='" + disc.toUtf8() + "' width='8' height='8'/>", disc},
        {"a link of another prefix", "<image q:href=' file://" + disc.toUtf8() + "'/>",
         QStringLiteral("file://") + disc},
        {"compressed", "<image xlink:href='disc.png'/>", QStringLiteral("disc.png"), true},
        {"a drawing held in it that refers to a FIFO", "<image xlink:href='" + heldDrawing + "'/>", fifo},
        {"a compressed drawing held in it", "<image xlink:href='" + heldCompressed + "'/>", QStringLiteral("disc.png")},
        {"an image held in it", "<image xlink:href='" + pngData + "' width='1' height='1'/>", QString()},
        {"a link within itself", "<defs><circle id='c' r='1'/></defs><use xlink:href='#c'/>", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("drawing.svg"));
        const QByteArray drawing = Drawing(c.inside);
        Write(path, c.compressed ? Gzip(drawing) : drawing);
        const ImageRead read = ReadHere(path);
        if (c.other.isEmpty()) {
            EXPECT_FALSE(read.problem) << read.reason.toStdString();
        } else {
            EXPECT_EQ(read.problem, ImageProblem::OtherFile);
            EXPECT_EQ(read.reason, c.other);
        }
    }

    // A compressed drawing that inflates past the bound, or is damaged.
    EXPECT_TRUE(SvgReferences::Inflate(Gzip(QByteArray(1000, ' ')), 999).tooLarge);
    EXPECT_TRUE(SvgReferences::Inflate(Gzip(Drawing("")).left(30)).damaged);
}

TEST(ImageReading, TheReaderProgramGivesWhatTheReadingGivesAndAnswersSafely)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("disc.png"));
    ASSERT_TRUE(Disc(400, false).save(png));
    ImageReading reading(png, 16, 16);
    const ImageRead read = reading.Wait();
    ASSERT_FALSE(read.problem) << read.reason.toStdString();
    EXPECT_EQ(read.image.grey, ReadHere(png).image.grey);
    EXPECT_EQ(read.image.width, 256);

    // Each problem and its words come through.
    ImageRead other;
    other.problem = ImageProblem::OtherFile;
    other.reason = QStringLiteral("猫.png");
    const ImageRead back = ImageReading::Decode(ImageReading::Encode(other));
    EXPECT_EQ(back.problem, ImageProblem::OtherFile);
    EXPECT_EQ(back.reason, other.reason);
    // A damaged answer is an unreadable image, never more pixels than it
    // holds.
    for (const QByteArray& damaged :
         {QByteArray(), QByteArray("junk"), QByteArray("velin-image 1\ngrey 2 2\nabc"),
          QByteArray("velin-image 1\ngrey -2 -2\nabcd"), QByteArray("velin-image 1\nproblem unknown\n")})
        EXPECT_EQ(ImageReading::Decode(damaged).problem, ImageProblem::Unreadable) << damaged.toStdString();

    // No reader program: said, not a hang.
    ImageReading::SetProgram(dir.filePath(QStringLiteral("no-such-reader")));
    ImageReading missing(png, 16, 16);
    EXPECT_EQ(missing.Wait().problem, ImageProblem::Unreadable);
    ImageReading::SetProgram(QStringLiteral(VELIN_IMAGE_READER));
}

TEST(ImageReading, ASlowDrawingIsGivenUpPastItsTimeBoundAndAStopEndsItAtOnce)
{
    QTemporaryDir dir;
    const QString slow = dir.filePath(QStringLiteral("slow.svg"));
    Write(slow, velin::test::SlowDrawing());
    // Its processor time, and the wall-clock ceiling.
    for (const ImageReading::Limits limits : {ImageReading::Limits{1, 60000}, ImageReading::Limits{60, 300}}) {
        ImageReading reading(slow, 20, 20);
        reading.SetLimits(limits);
        const ImageRead read = reading.Wait();
        EXPECT_EQ(read.problem, ImageProblem::TooLong) << limits.processorSeconds << " " << read.reason.toStdString();
    }

    ImageReading reading(slow, 20, 20);
    bool finished = false;
    QObject::connect(&reading, &ImageReading::Finished, [&] { finished = true; });
    reading.Start();
    EXPECT_TRUE(reading.Running());
    QTimer::singleShot(100, [&] { reading.Stop(); });
    WaitFor(reading);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(reading.Running());
    EXPECT_TRUE(reading.Result().stopped);
    EXPECT_FALSE(reading.Result().problem);
}

} // namespace
