#pragma once
// The picture library: over a thousand pictures with their Japanese names,
// each drawn into cells at the sizes where it still reads as itself, made
// unique and measured. velin-make-library makes the file from Debian's
// packages (the emoji of the Symbola font, named by CLDR); the game and
// velin-generate only read it, so they need none of those packages.
//
// The file is text in code page 932 with CR LF ends (see the README): the
// first line is kMagic, then one line per picture, its fields separated by
// a tab:
//
//   ID  CATEGORY  NAME  SIZE...
//
// and each SIZE field is SIDE:DIFFICULTY:CHANGED:CELLS, the puzzle at
// SIDE x SIDE cells with the difficulty it measures, how many cells were
// changed to make it unique, and its cells row by row, eight to a byte
// (the first cell the highest bit), in base64.
#include "generator/Picture.h"

#include <QString>
#include <optional>
#include <vector>

namespace velin::library {

inline const QString kMagic = QStringLiteral("*** velin picture library 1 ***");
// The sides a picture may be offered at.
inline constexpr int kSides[] = {15, 20, 25, 30, 40, 50, 60};
inline constexpr int kMaxPictures = 10000;
// A picture's line with every side is under 2 KB.
inline constexpr qsizetype kMaxLineBytes = 8192;

struct Offer {
    int side = 0;
    int difficulty = 0; // 1 to 6
    int changed = 0;    // cells changed to make it unique
    generator::Picture picture;
};

struct LibraryPicture {
    QString id;                // "1F408", the emoji's code point
    QString category;          // "動物"
    QString name;              // "ネコ"
    std::vector<Offer> offers; // by side, smallest first
    const Offer* At(int side) const;
};

// The difficulty ranges a player asks for.
struct Range {
    int lo = 1;
    int hi = 6;
    bool Holds(int difficulty) const { return difficulty >= lo && difficulty <= hi; }
};
inline constexpr Range kEasy{1, 2};
inline constexpr Range kNormal{3, 4};
inline constexpr Range kHard{5, 6};
inline constexpr Range kAnyRange{1, 6};

// One offer's field as written in the file, and read back.
QString OfferField(const Offer& offer);
std::optional<Offer> ParseOffer(const QString& field);

class PictureLibrary {
public:
    // Whether a picture may have more than one line: in the game's library
    // never; in the boards of several review rounds one after another
    // (velin-make-library's --reviewed), a later round's board of a picture
    // follows the earlier's.
    enum class Repeats { Refused, Kept };

    // Reads the file; false with `error` set to a sentence for a person when
    // it is missing or damaged (nothing is kept then).
    bool Load(const QString& path, QString& error, Repeats repeats = Repeats::Refused);

    const std::vector<LibraryPicture>& Pictures() const { return pictures_; }
    const LibraryPicture* Find(const QString& id) const;
    // The categories, in the order of the file.
    QStringList Categories() const;

    // The lines of a library holding these pictures (for the tool).
    static QStringList Lines(const std::vector<LibraryPicture>& pictures);

    // The library's file beside the program: ../share/velin/Library of an
    // installed one, else the source tree's data (a build folder's program).
    static QString DefaultPath(const QString& applicationDir);

private:
    std::vector<LibraryPicture> pictures_;
};

} // namespace velin::library
