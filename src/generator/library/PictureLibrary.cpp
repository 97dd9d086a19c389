/*
 * Reads and writes the picture library's text file. Load parses each line after the magic line
 * into a LibraryPicture with its offers and rejects the whole file at the first bad line; Lines
 * and OfferField write the same format back. OfferField and ParseOffer are inverse: cells row by
 * row, eight to a byte with the first cell in the highest bit, in base64. Find and Categories only
 * read the pictures a successful Load kept.
 */
#include "generator/library/PictureLibrary.h"

#include "platform/AnsiText.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace velin::library {

namespace {

// ParseOffer refuses difficulties above this, as below 1.
constexpr int kHardestOffered = 6;

bool KnownSide(int side)
{
    return std::find(std::begin(kSides), std::end(kSides), side) != std::end(kSides);
}

// A text field of the file: not empty, no tab.
bool PlainField(const QString& text)
{
    // The trimmed comparison also refuses leading or trailing whitespace.
    return !text.isEmpty() && !text.contains(u'\t') && text.trimmed() == text;
}

} // namespace

const Offer* LibraryPicture::At(int side) const
{
    for (const Offer& offer : offers)
        if (offer.side == side)
            return &offer;
    return nullptr;
}

QString OfferField(const Offer& offer)
{
    const int side = offer.side;
    // Side 15 has 225 cells: (225 + 7) / 8 = 29 bytes, the last holding one cell in its top bit.
    QByteArray bits((side * side + 7) / 8, '\0');
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            if (offer.picture.At(r, c)) {
                const int i = r * side + c;
                // Cell i lands in byte i / 8 at bit 7 - i % 8; cell 9 is byte 1, mask 0x40.
                bits[i / 8] = char(uchar(bits[i / 8]) | (0x80 >> (i % 8)));
            }
    return QStringLiteral("%1:%2:%3:%4")
        .arg(side)
        .arg(offer.difficulty)
        .arg(offer.changed)
        .arg(QString::fromLatin1(bits.toBase64()));
}

std::optional<Offer> ParseOffer(const QString& field)
{
    const QStringList parts = field.split(u':');
    if (parts.size() != 4)
        return std::nullopt;
    bool ok[3] = {};
    Offer offer;
    offer.side = parts[0].toInt(&ok[0]);
    offer.difficulty = parts[1].toInt(&ok[1]);
    offer.changed = parts[2].toInt(&ok[2]);
    if (!ok[0] || !ok[1] || !ok[2] || !KnownSide(offer.side) || offer.difficulty < 1 ||
        offer.difficulty > kHardestOffered || offer.changed < 0 || offer.changed > offer.side * offer.side)
        return std::nullopt;
    const QByteArray text = parts[3].toLatin1();
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    const int side = offer.side;
    // The byte count must match the side; comparing the field with its Latin-1 round trip refuses
    // characters that toLatin1 could not keep.
    if (!decoded || decoded.decoded.size() != (side * side + 7) / 8 || parts[3] != QString::fromLatin1(text))
        return std::nullopt;
    offer.picture = generator::Picture(side, side);
    for (int i = 0; i < side * side; ++i)
        if (uchar(decoded.decoded[i / 8]) & (0x80 >> (i % 8)))
            offer.picture.Set(i / side, i % side, true);
    return offer;
}

bool PictureLibrary::Load(const QString& path, QString& error, Repeats repeats)
{
    pictures_.clear();
    // Clearing here means a failed Load keeps no partial library.
    const auto damaged = [&](int line, const QString& why) {
        pictures_.clear();
        error =
            QStringLiteral("絵のライブラリのファイル %1 が壊れています（%2 行目：%3）。").arg(path).arg(line).arg(why);
        return false;
    };
    if (!QFileInfo(path).isFile()) {
        error = QStringLiteral("絵のライブラリのファイル %1 が見つかりません。").arg(path);
        return false;
    }
    AnsiReader reader(path, kMaxLineBytes);
    if (!reader.IsOpen()) {
        error = QStringLiteral("絵のライブラリのファイル %1 を読めません。").arg(path);
        return false;
    }
    QString line;
    if (!reader.ReadLine(line) || line != kMagic)
        return damaged(1, QStringLiteral("先頭の行が違います"));
    QHash<QString, int> ids;
    int number = 1;
    while (!reader.AtEnd()) {
        // `number` is the file line about to be read (the magic line was 1), so messages name it.
        ++number;
        if (!reader.ReadLine(line))
            return damaged(number, QStringLiteral("行が長すぎます"));
        const QStringList fields = line.split(u'\t');
        if (fields.size() < 4)
            return damaged(number, QStringLiteral("欄が足りません"));
        LibraryPicture picture;
        picture.id = fields[0];
        picture.category = fields[1];
        picture.name = fields[2];
        if (!PlainField(picture.id) || !PlainField(picture.category) || !PlainField(picture.name))
            return damaged(number, QStringLiteral("名前の欄が空です"));
        // With Repeats::Kept the repeated picture is appended too, both lines kept in file order.
        if (ids.contains(picture.id) && repeats == Repeats::Refused)
            return damaged(number, QStringLiteral("同じ絵 %1 が二度あります").arg(picture.id));
        for (qsizetype i = 3; i < fields.size(); ++i) {
            std::optional<Offer> offer = ParseOffer(fields[i]);
            // Sides must rise strictly along the line, so a repeated side is refused and At finds
            // at most one offer per side.
            if (!offer || (!picture.offers.empty() && picture.offers.back().side >= offer->side))
                return damaged(number, QStringLiteral("大きさの欄 %1 が読めません").arg(i - 2));
            picture.offers.push_back(std::move(*offer));
        }
        // Checked before appending, so at most kMaxPictures pictures load.
        if (int(pictures_.size()) >= kMaxPictures)
            return damaged(number, QStringLiteral("絵が多すぎます"));
        ids.insert(picture.id, int(pictures_.size()));
        pictures_.push_back(std::move(picture));
    }
    // The loop ends at AtEnd; Failed tells a read error apart from a real end.
    if (reader.Failed())
        return damaged(number, QStringLiteral("読み取りに失敗しました"));
    if (pictures_.empty()) {
        error = QStringLiteral("絵のライブラリのファイル %1 に絵がありません。").arg(path);
        return false;
    }
    return true;
}

const LibraryPicture* PictureLibrary::Find(const QString& id) const
{
    for (const LibraryPicture& picture : pictures_)
        if (picture.id.compare(id, Qt::CaseInsensitive) == 0)
            return &picture;
    return nullptr;
}

QStringList PictureLibrary::Categories() const
{
    QStringList categories;
    for (const LibraryPicture& picture : pictures_)
        if (!categories.contains(picture.category))
            categories << picture.category;
    return categories;
}

QStringList PictureLibrary::Lines(const std::vector<LibraryPicture>& pictures)
{
    QStringList lines{kMagic};
    for (const LibraryPicture& picture : pictures) {
        QStringList fields{picture.id, picture.category, picture.name};
        for (const Offer& offer : picture.offers)
            fields << OfferField(offer);
        lines << fields.join(u'\t');
    }
    return lines;
}

QString PictureLibrary::DefaultPath(const QString& applicationDir)
{
    const QString installed =
        QDir(applicationDir).absoluteFilePath(QStringLiteral("../share/velin/Library/pictures.dat"));
    if (QFileInfo::exists(installed))
        return QDir::cleanPath(installed);
    // The build-time source path is used whenever the installed file is absent; it is not checked
    // here.
    return QStringLiteral(VELIN_SOURCE_DATA_DIR "/Library/pictures.dat");
}

} // namespace velin::library
