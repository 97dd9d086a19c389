// Image files read for the generator through Qt's image readers: every
// format a player may have gives the same cells for the same picture, a
// clear part counts as white paper, and a file that holds no image says so.
#include "authoring/Generator/ImageFile.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace velin::generator;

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

Picture CellsOf(const QString& path)
{
    const ImageFile::Read read = ImageFile::ReadGrey(path, 16, 16);
    EXPECT_FALSE(read.problem) << path.toStdString() << ": " << read.reason.toStdString();
    return CellsOfImage(read.image, 16, 16, false).picture;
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
    // text needs the toolkit's fonts.
    const QString svg = dir.filePath(QStringLiteral("disc.svg"));
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8' viewBox='0 0 8 8'>"
               "<circle cx='4' cy='4' r='3' fill='black'/><text x='0' y='1' font-size='0.2'>a</text></svg>");
    file.close();
    EXPECT_LE(CellsOf(svg).Differences(disc), 2);
}

TEST(ImageFile, AFileWithoutAnImageSaysSo)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.png"));
    const QString garbage = dir.filePath(QStringLiteral("garbage.png"));
    QFile(empty).open(QIODevice::WriteOnly);
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x89PNG\r\n\x1a\nnot really");
    file.close();
    EXPECT_EQ(ImageFile::ReadGrey(empty, 20, 20).problem, ImageProblem::Empty);
    for (const QString& path : {garbage, dir.filePath(QStringLiteral("missing.png")), dir.path()}) {
        const ImageFile::Read read = ImageFile::ReadGrey(path, 20, 20);
        EXPECT_EQ(read.problem, ImageProblem::Unreadable) << path.toStdString();
        EXPECT_FALSE(read.reason.isEmpty());
    }
}

} // namespace
