#pragma once
// A small picture library for tests: four pictures in three categories at a
// few sides and difficulties, written where a test wants it.
#include "generator/library/PictureLibrary.h"
#include "platform/AnsiText.h"

#include <QDir>
#include <QString>
#include <utility>
#include <vector>

namespace velin::test {

// A picture offered at each (side, difficulty): one cell a row, placed by
// the id so that no two pictures are alike.
inline library::LibraryPicture LibrarySample(const QString& id, const QString& category, const QString& name,
                                             std::vector<std::pair<int, int>> sidesAndDifficulties)
{
    library::LibraryPicture picture{id, category, name, {}};
    for (const auto& [side, difficulty] : sidesAndDifficulties) {
        library::Offer offer;
        offer.side = side;
        offer.difficulty = difficulty;
        offer.picture = generator::Picture(side, side);
        for (int i = 0; i < side; ++i)
            offer.picture.Set(i, (i * 7 + id.size()) % side, true);
        picture.offers.push_back(offer);
    }
    return picture;
}

// The cat (15 easy, 20 easy), the dog (20 easy, 30 hard), the bicycle (20
// easy) and the hot drink (20 normal).
inline std::vector<library::LibraryPicture> LibrarySamples()
{
    return {LibrarySample(QStringLiteral("1F408"), QStringLiteral("動物"), QStringLiteral("ネコ"), {{15, 1}, {20, 2}}),
            LibrarySample(QStringLiteral("1F415"), QStringLiteral("動物"), QStringLiteral("イヌ"), {{20, 1}, {30, 5}}),
            LibrarySample(QStringLiteral("1F6B2"), QStringLiteral("旅行"), QStringLiteral("自転車"), {{20, 2}}),
            LibrarySample(QStringLiteral("2615"), QStringLiteral("食事と飲み物"), QStringLiteral("温かい飲み物"),
                          {{20, 4}})};
}

// The library file "pictures.dat" of `pictures` in `folder`; its path, or
// empty when it could not be written.
inline QString WriteLibrary(const QString& folder, const std::vector<library::LibraryPicture>& pictures)
{
    const QString path = QDir(folder).filePath(QStringLiteral("pictures.dat"));
    return AnsiText::WriteLines(path, library::PictureLibrary::Lines(pictures)) ? path : QString();
}

} // namespace velin::test
