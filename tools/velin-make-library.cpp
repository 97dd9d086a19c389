// velin-make-library [--font FONT] [--colour-font FONT|none] [--cldr FOLDER] [--emoji-test FILE]
//                    [--method line|flat|auto] [--naming FILE --reviewed FILE] [--only ID,...] [--jobs N]
//                    [--look FOLDER] OUTPUT
// velin-make-library --review FOLDER --key FILE [--sides 20,30] [--method line|flat|auto]
//                    [--count N] [--seed S] [--only ID,...] [--jobs N] [--naming FILE --reviewed FILE]
// velin-make-library --blind FOLDER --count N --seed S [--sides 20,30] [--library FILE]
// velin-make-library --sample N --seed S [--side 20] [--library FILE]
//
// Makes the picture library (data/Library/pictures.dat) from Debian's
// packages: the monochrome emoji of the Symbola font (fonts-symbola; for an
// emoji Symbola lacks, the outline and colour edges of Noto Color Emoji's
// image, fonts-noto-color-emoji), their Japanese names from CLDR's
// annotations and the names of their categories from CLDR's character
// labels (unicode-cldr-core), grouped as the Unicode emoji test file groups
// them (unicode-data). Each picture is drawn into
// cells at every side of the library, kept at the sides where it passes the
// quality gate, made unique by changing as few edge cells as it takes, and
// measured. Run it by hand when the sources or the rendering change, then
// commit the file:
//
//   scripts/make-library    (installs the sources, builds and runs this)
//
// It prints one line per picture kept or left out, and the counts at the end.
// The same packages give the same file, byte for byte.
//
// --method says how the pictures are drawn into cells: "line" (the default)
// as line drawings; "flat" as flat shapes of Noto's colour picture
// (FlatDrawing.h); "auto" as flat shapes up to 30 x 30 where they pass the
// gate and can be made unique, else as line drawings. --naming FILE reads the
// verdicts of people who named the review's boards without seeing the
// names: a picture is then drawn at a side only in the ways they named
// there (15 x 15 and 25 x 25 as at 20 x 20, the larger sides as at
// 30 x 30), and not offered where they named none. --reviewed FILE is the
// boards they saw (what --review writes beside its key): a board named at
// its own side is offered as it was shown, cell for cell.
//
// --review makes the pictures at the sides asked (every one, or COUNT drawn
// at random from SEED among those whose line drawing and flat drawing both
// pass the gate at every side asked, so that two methods get the same
// pictures) and writes their finished boards as montages of 25 in an order
// drawn at random from SEED, batch-SIDE-NNN.png, each board numbered 1 to
// 25 beside it, into FOLDER, and what each numbered board is (its id, the
// method that drew it, its size, its Japanese and English names and its
// category) into the key FILE, which must lie outside FOLDER: those who
// name the pictures see the folder only. Beside the key, FILE's name with
// .dat holds the boards shown as a library file.
//
// With the verdicts of an earlier review (--naming, --reviewed) --review
// makes its next round (SecondLook): each picture shown at a side and not
// named there drawn the other way, and the pictures never shown; its
// verdicts and boards go after the earlier ones in those files.
//
// --blind writes COUNT finished boards drawn at random from the library (a
// picture and a side each) as PNG images, black cells on white with a thin
// grid, named board01.png and on, into FOLDER, and the answers into
// FOLDER/../answers-SEED.txt, for people who name the pictures without
// seeing the names. --sample prints N pictures drawn at random at one side
// as text art with their names. --restep FILE takes the pictures of FILE as
// they are drawn and only gives them the steps after the drawing again
// (what a change to the difficulty steering needs, in minutes instead of
// the hour a whole run takes on a busy machine). --look writes each drawing
// beside its best boards at 20 x 20 and 30 x 30, as lines and as flat shapes
// of both tones, as a PNG, to look at while working on the drawing.
#include "generator/SeededRandom.h"
#include "generator/library/FlatDrawing.h"
#include "generator/library/KeepShapeRepair.h"
#include "generator/library/OfferChoice.h"
#include "generator/library/PictureLibrary.h"
#include "generator/library/Rendering.h"
#include "platform/AnsiText.h"
#include "platform/AtomicFile.h"
#include "solver/search/Difficulty.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTextLayout>
#include <QTextStream>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <set>
#include <thread>

using namespace velin;
using namespace velin::library;
using generator::Picture;

namespace {

// The drawing's side in pixels: a 60 x 60 board's cell is 5 pixels.
constexpr int kDrawingSide = 300;

// The category of each emoji subgroup, as a CLDR character label; subgroups
// left out are flags, letters, keycaps, arrows, signs of the zodiac,
// punctuation, shapes and other abstract symbols nobody names at a glance.
const std::map<QString, QString>& CategoryOfSubgroup()
{
    static const std::map<QString, QString> table = {
        {"face-smiling", "smiley"},
        {"face-affection", "smiley"},
        {"face-tongue", "smiley"},
        {"face-hand", "smiley"},
        {"face-neutral-skeptical", "smiley"},
        {"face-sleepy", "smiley"},
        {"face-unwell", "smiley"},
        {"face-hat", "smiley"},
        {"face-glasses", "smiley"},
        {"face-concerned", "smiley"},
        {"face-negative", "smiley"},
        {"face-costume", "smiley"},
        {"cat-face", "animal"},
        {"monkey-face", "animal"},
        {"heart", "heart"},
        {"emotion", "smiley"},
        {"hand-fingers-open", "body"},
        {"hand-fingers-partial", "body"},
        {"hand-single-finger", "body"},
        {"hand-fingers-closed", "body"},
        {"hands", "body"},
        {"hand-prop", "body"},
        {"body-parts", "body"},
        {"person", "person"},
        {"person-gesture", "person"},
        {"person-role", "person"},
        {"person-fantasy", "person"},
        {"person-activity", "person"},
        {"person-sport", "sport"},
        {"person-resting", "person"},
        {"family", "person"},
        {"person-symbol", "person"},
        {"animal-mammal", "animal"},
        {"animal-bird", "animal"},
        {"animal-amphibian", "animal"},
        {"animal-reptile", "animal"},
        {"animal-marine", "animal"},
        {"animal-bug", "animal"},
        {"plant-flower", "plant"},
        {"plant-other", "plant"},
        {"food-fruit", "food_drink"},
        {"food-vegetable", "food_drink"},
        {"food-prepared", "food_drink"},
        {"food-asian", "food_drink"},
        {"food-marine", "food_drink"},
        {"food-sweet", "food_drink"},
        {"drink", "food_drink"},
        {"dishware", "food_drink"},
        {"place-map", "place"},
        {"place-geographic", "place"},
        {"place-building", "building"},
        {"place-religious", "building"},
        {"place-other", "place"},
        {"transport-ground", "travel"},
        {"transport-water", "travel"},
        {"transport-air", "travel"},
        {"hotel", "travel"},
        {"time", "objects"},
        {"sky & weather", "weather"},
        {"event", "activities"},
        {"award-medal", "activities"},
        {"sport", "sport"},
        {"game", "activities"},
        {"arts & crafts", "activities"},
        {"clothing", "objects"},
        {"sound", "objects"},
        {"music", "objects"},
        {"musical-instrument", "objects"},
        {"phone", "objects"},
        {"computer", "objects"},
        {"light & video", "objects"},
        {"book-paper", "objects"},
        {"money", "objects"},
        {"mail", "objects"},
        {"writing", "objects"},
        {"office", "objects"},
        {"lock", "objects"},
        {"tool", "objects"},
        {"science", "objects"},
        {"medical", "objects"},
        {"household", "objects"},
        {"other-object", "objects"},
        {"transport-sign", "sign_standard_symbols"},
        {"warning", "sign_standard_symbols"},
        {"religion", "symbols"},
        {"other-symbol", "symbols"},
    };
    return table;
}

// Names that say only a time of day or a colour tell nothing a board shows:
// the clock faces and the coloured hearts, circles and squares.
const QRegularExpression& NameLeftOut()
{
    static const QRegularExpression pattern(QStringLiteral("^\\d+時(半)?$|^(赤|青|緑|黄|紫|茶|黒|白|オレンジ)色?の"));
    return pattern;
}

struct Candidate {
    char32_t code = 0; // of a single code point; 0 for a sequence
    QString text;      // the emoji's characters, as drawn and as CLDR names it
    QString subgroup;
    QString id;
    QString category;
    QString name;
    QString englishName;
    bool colour = false; // drawn from the colour font
    bool letter = false; // a letter or a mark, left out
};

// Letters and marks among the symbols kept (©, ®, ™, the exclamation and
// question marks, ℹ, Ⓜ, the wavy dash and the part alternation mark, the
// circled ideographs, the loops and asterisks): nobody names them as
// pictures. They keep their place among the pictures, so that the others
// are steered as before.
bool IsLetter(char32_t code)
{
    static constexpr char32_t kLetters[] = {0xA9,   0xAE,   0x203C, 0x2049, 0x2122, 0x2139, 0x24C2, 0x2733,
                                            0x2734, 0x2747, 0x27B0, 0x27BF, 0x3030, 0x303D, 0x3297, 0x3299};
    return std::find(std::begin(kLetters), std::end(kLetters), code) != std::end(kLetters);
}

struct Sources {
    QString font = QStringLiteral("/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf");
    QString colourFont = QStringLiteral("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");
    QString cldr = QStringLiteral("/usr/share/unicode/cldr/common");
    QString emojiTest = QStringLiteral("/usr/share/unicode/emoji/emoji-test.txt");
};

void Say(const QString& text)
{
    std::fprintf(stderr, "velin-make-library: %s\n", qPrintable(text));
}

bool ReadUtf8(const QString& path, QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Say(QStringLiteral("cannot read %1").arg(path));
        return false;
    }
    text = QString::fromUtf8(file.readAll());
    return true;
}

QString Unescape(QString text)
{
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    return text;
}

// Whether a sequence joined by U+200D is a thing of its own: not a skin
// tone, nor a man's or a woman's version of a person (a role, a gesture, a
// sport) whose picture is the same thing as the person's.
bool OwnThing(const QStringList& parts)
{
    static const QRegularExpression tone(QStringLiteral("^1F3F[B-F]$"));
    if (!parts.contains(QStringLiteral("200D")) || !parts.filter(tone).isEmpty())
        return false;
    return !parts.contains(QStringLiteral("2640")) && !parts.contains(QStringLiteral("2642")) &&
           parts.first() != u"1F468" && parts.first() != u"1F469";
}

// The emoji of one code point (a variation selector aside), in the test
// file's order, with their subgroups and English names; then the sequences
// joined by U+200D that are things of their own (OwnThing), after them so
// that the single ones keep their places (and the ranges they are steered
// to) whether the sequences are there or not.
bool ReadEmojiTest(const QString& path, std::vector<Candidate>& out)
{
    QString text;
    if (!ReadUtf8(path, text))
        return false;
    QString subgroup;
    QSet<QString> seen;
    std::vector<Candidate> sequences;
    for (const QString& line : text.split(u'\n')) {
        if (line.startsWith(QStringLiteral("# subgroup:"))) {
            subgroup = line.mid(11).trimmed();
            continue;
        }
        if (line.startsWith(u'#') || !line.contains(u';'))
            continue;
        const QString codes = line.section(u';', 0, 0).trimmed();
        const QString status = line.section(u';', 1).section(u'#', 0, 0).trimmed();
        if (status != u"fully-qualified")
            continue;
        QStringList parts = codes.split(u' ', Qt::SkipEmptyParts);
        parts.removeAll(QStringLiteral("FE0F"));
        if (parts.size() != 1 && !OwnThing(parts))
            continue;
        Candidate candidate;
        candidate.id = parts.join(u'-').toUpper();
        if (seen.contains(candidate.id))
            continue;
        seen.insert(candidate.id);
        bool ok = true;
        std::vector<char32_t> points;
        for (const QString& part : parts) {
            points.push_back(part.toUInt(&ok, 16));
            if (!ok)
                break;
        }
        if (!ok)
            continue;
        // A sequence is drawn without its variation selectors too: with them
        // the colour font's ligature is not found.
        candidate.text = QString::fromUcs4(points.data(), qsizetype(points.size()));
        if (parts.size() == 1)
            candidate.code = points[0];
        candidate.subgroup = subgroup;
        // "# 🐈 E0.7 cat": the name after the version.
        candidate.englishName = line.section(u'#', 1).trimmed().section(u' ', 2);
        (parts.size() == 1 ? out : sequences).push_back(candidate);
    }
    out.insert(out.end(), sequences.begin(), sequences.end());
    return true;
}

// CLDR's Japanese names (the "tts" annotation) by character.
bool ReadNames(const QString& path, QHash<QString, QString>& names)
{
    QString text;
    if (!ReadUtf8(path, text))
        return false;
    static const QRegularExpression pattern(
        QStringLiteral("<annotation cp=\"([^\"]+)\" type=\"tts\">([^<]+)</annotation>"));
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        QString key = Unescape(match.captured(1));
        key.remove(QChar(0xfe0f));
        names.insert(key, Unescape(match.captured(2)).trimmed());
    }
    return true;
}

bool ReadLabels(const QString& path, QHash<QString, QString>& labels)
{
    QString text;
    if (!ReadUtf8(path, text))
        return false;
    static const QRegularExpression pattern(
        QStringLiteral("<characterLabel type=\"([a-z_]+)\">([^<]+)</characterLabel>"));
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        labels.insert(match.captured(1), Unescape(match.captured(2)).trimmed());
    }
    return true;
}

// The glyph drawn black on white, fitted into the square keeping its
// proportions and centred; nothing when the font lacks it.
std::optional<Drawing> Draw(const QRawFont& font, const QString& text)
{
    const QVector<quint32> glyphs = font.glyphIndexesForString(text);
    if (glyphs.size() != 1 || glyphs[0] == 0)
        return std::nullopt;
    const QPainterPath path = font.pathForGlyph(glyphs[0]);
    const QRectF box = path.boundingRect();
    if (path.isEmpty() || box.width() <= 0 || box.height() <= 0)
        return std::nullopt;
    QImage image(kDrawingSide, kDrawingSide, QImage::Format_Grayscale8);
    image.fill(255);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const double scale = kDrawingSide / std::max(box.width(), box.height());
        painter.translate(kDrawingSide / 2.0, kDrawingSide / 2.0);
        painter.scale(scale, scale);
        painter.translate(-box.center());
        painter.fillPath(path, Qt::black);
    }
    Drawing drawing;
    drawing.side = kDrawingSide;
    drawing.ink.resize(size_t(kDrawingSide) * kDrawingSide);
    for (int y = 0; y < kDrawingSide; ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < kDrawingSide; ++x)
            drawing.ink[size_t(y) * kDrawingSide + size_t(x)] = uint8_t(255 - line[x]);
    }
    return drawing;
}

// Whether the font shapes a sequence into one glyph of its own (not its
// parts, nor a part another font draws).
bool OneGlyph(const QFont& face, const QString& text)
{
    QTextLayout layout(text, face);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    qsizetype glyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns())
        for (const quint32 glyph : run.glyphIndexes())
            glyphs += glyph != 0 && run.rawFont().familyName() == face.family() ? 1 : 2;
    return glyphs == 1;
}

// The colour emoji drawn by the colour font, at `pixelSize`, centred on a
// transparent square of `canvas` pixels; a null image when the font lacks it.
QImage ColourGlyph(const QRawFont& font, const QString& family, const QString& text, int pixelSize, int canvas)
{
    QFont face(family);
    face.setPixelSize(pixelSize);
    if (text.toUcs4().size() == 1) {
        const QVector<quint32> glyphs = font.glyphIndexesForString(text);
        if (glyphs.size() != 1 || glyphs[0] == 0)
            return {};
    } else if (!OneGlyph(face, text)) {
        return {}; // the font draws the sequence as its parts
    }
    QImage colour(canvas, canvas, QImage::Format_ARGB32);
    colour.fill(Qt::transparent);
    QPainter painter(&colour);
    painter.setFont(face);
    painter.drawText(QRect(0, 0, canvas, canvas), Qt::AlignCenter, text);
    painter.end();
    return colour;
}

// The box of the pixels at least `alpha` opaque; empty when there are none.
QRect OpaqueBox(const QImage& image, int alpha)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) >= alpha) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < left ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The colour emoji as a picture for a flat drawing, at the size the font's
// images are made at (136 pixels): no scaling blurs its edges.
std::optional<ColourPicture> ColourPictureOf(const QRawFont& font, const QString& family, const QString& text)
{
    const QImage drawn = ColourGlyph(font, family, text, 140, 200);
    if (drawn.isNull())
        return std::nullopt;
    // Only the box of what is drawn is kept: there are over a thousand.
    const QRect box = OpaqueBox(drawn, 1);
    if (box.isEmpty())
        return std::nullopt;
    const QImage image = drawn.copy(box);
    ColourPicture picture;
    picture.width = image.width();
    picture.height = image.height();
    picture.argb.resize(size_t(picture.width) * size_t(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::copy(line, line + picture.width, picture.argb.begin() + qsizetype(y) * picture.width);
    }
    return picture;
}

// The colour emoji of a picture Symbola lacks, made into a line drawing as
// Symbola's are: its outline, the edges between its colours and its darkest
// parts are ink, the rest paper. Fitted into the square keeping its
// proportions and centred; nothing when the font lacks it.
std::optional<Drawing> DrawColour(const QRawFont& font, const QString& family, const QString& text)
{
    const QImage colour = ColourGlyph(font, family, text, 160, 256);
    if (colour.isNull())
        return std::nullopt;
    const QRect box = OpaqueBox(colour, 128);
    if (box.isEmpty())
        return std::nullopt;
    const QImage cropped = colour.copy(box);
    const QImage fitted = cropped.scaled(kDrawingSide, kDrawingSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const int ox = (kDrawingSide - fitted.width()) / 2;
    const int oy = (kDrawingSide - fitted.height()) / 2;
    const auto at = [&](int x, int y) -> QRgb {
        x -= ox;
        y -= oy;
        return x < 0 || y < 0 || x >= fitted.width() || y >= fitted.height() ? qRgba(255, 255, 255, 0)
                                                                             : fitted.pixel(x, y);
    };
    const auto opaque = [&](QRgb p) { return qAlpha(p) >= 128; };
    const auto differ = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    };
    Drawing drawing;
    drawing.side = kDrawingSide;
    drawing.ink.assign(size_t(kDrawingSide) * kDrawingSide, 0);
    // Lines about a hundredth of the drawing wide: what Symbola draws with.
    constexpr int kReach = 2;
    for (int y = 0; y < kDrawingSide; ++y)
        for (int x = 0; x < kDrawingSide; ++x) {
            const QRgb p = at(x, y);
            bool ink = opaque(p) && qGray(p) < 60;
            for (int dy = -kReach; dy <= kReach && !ink; ++dy)
                for (int dx = -kReach; dx <= kReach && !ink; ++dx) {
                    const QRgb q = at(x + dx, y + dy);
                    ink = opaque(p) != opaque(q) || (opaque(p) && opaque(q) && differ(p, q) > 120);
                }
            drawing.ink[size_t(y) * kDrawingSide + size_t(x)] = ink ? 255 : 0;
        }
    return drawing;
}

// A candidate taken: its drawings.
struct Chosen {
    Candidate candidate;
    Drawing drawing;                     // Symbola's, or Noto's made into a line drawing
    std::optional<ColourPicture> colour; // Noto's picture, for a flat drawing
};

// How a picture is drawn into cells: as a line drawing (Symbola's, or for
// an emoji Symbola lacks Noto's picture made into one), as flat shapes of
// Noto's picture, or as flat shapes up to 30 x 30 where they pass the gate
// and as the line drawing elsewhere.
enum class Method { Line, Flat, Auto };

std::optional<Method> MethodNamed(const QString& name)
{
    if (name == u"line")
        return Method::Line;
    if (name == u"flat")
        return Method::Flat;
    if (name == u"auto")
        return Method::Auto;
    return std::nullopt;
}

// What drew a rendering, as the review's key names it.
QString MethodOf(std::optional<FlatTone> flatTone)
{
    if (!flatTone)
        return QStringLiteral("line");
    return *flatTone == FlatTone::Solid ? QStringLiteral("flat-solid") : QStringLiteral("flat-light");
}

// The verdicts of people who named the boards without seeing the names
// (data/Library/naming.txt, made of the review's key and their answers):
// per picture and side, the ways of drawing it whose board was named.
class Naming {
public:
    inline static const QString kMagic = QStringLiteral("*** velin picture naming 1 ***");

    // Reads the file: the first line kMagic, then lines of ID, METHOD (as
    // the review's key names it), SIDE, "yes" or "no" and what was said,
    // tab separated; empty lines and lines starting with '#' aside. A way
    // is named at a side when more viewers named it than did not.
    bool Read(const QString& path, QString& error)
    {
        QString text;
        if (!ReadUtf8(path, text)) {
            error = QStringLiteral("cannot read %1").arg(path);
            return false;
        }
        const QStringList lines = text.split(u'\n');
        if (lines.value(0).trimmed() != kMagic) {
            error = QStringLiteral("%1: the first line is not %2").arg(path, kMagic);
            return false;
        }
        static const QRegularExpression id(QStringLiteral("^[0-9A-F]{2,8}(-[0-9A-F]{2,8})*$"));
        std::map<std::tuple<QString, int, QString>, int> tally;
        for (qsizetype n = 1; n < lines.size(); ++n) {
            const QString line = QString(lines[n]).remove(u'\r');
            if (line.trimmed().isEmpty() || line.startsWith(u'#'))
                continue;
            const QStringList fields = line.split(u'\t');
            bool sideOk = false;
            const int side = fields.value(2).toInt(&sideOk);
            if (fields.size() < 4 || !id.match(fields[0]).hasMatch() ||
                !QStringList{QStringLiteral("line"), QStringLiteral("flat-solid"), QStringLiteral("flat-light")}
                     .contains(fields[1]) ||
                !sideOk || std::find(std::begin(kSides), std::end(kSides), side) == std::end(kSides) ||
                (fields[3] != u"yes" && fields[3] != u"no")) {
                error = QStringLiteral("%1 line %2: not ID, METHOD, SIDE, yes or no").arg(path).arg(n + 1);
                return false;
            }
            tally[{fields[0], side, fields[1]}] += fields[3] == u"yes" ? 1 : -1;
            reviewedSides_.insert(side);
            QStringList& shown = shown_[{fields[0], side}];
            if (!shown.contains(fields[1]))
                shown << fields[1];
        }
        // In the order the ways were shown, so that where two rounds named
        // a picture at one side the earlier round's board stays offered.
        for (const auto& [key, methods] : shown_)
            for (const QString& method : methods)
                if (tally[{key.first, key.second, method}] > 0)
                    named_[key] << method;
        return true;
    }

    // Reads the boards the viewers saw (the library files --review writes
    // beside its key, a later round's lines after the earlier's): a board
    // named at its own side is offered as it was shown, cell for cell, so
    // that what was judged is what is played. The boards of a picture at a
    // side are the ways the verdicts name there, in the order shown (a
    // round's boards whose verdicts are still to come are the last, and
    // wait); every way named must have its board.
    bool ReadBoards(const QString& path, QString& error)
    {
        PictureLibrary shown;
        if (!shown.Load(path, error, PictureLibrary::Repeats::Kept))
            return false;
        for (const LibraryPicture& picture : shown.Pictures())
            for (const Offer& offer : picture.offers)
                shownBoards_[{picture.id, offer.side}].push_back(offer);
        for (const auto& [key, methods] : shown_) {
            const std::vector<Offer>& boards = shownBoards_[key];
            for (qsizetype i = 0; i < methods.size(); ++i) {
                if (!named_.count(key) || !named_.at(key).contains(methods[i]) || boards_.count(key))
                    continue;
                if (size_t(i) >= boards.size()) {
                    error = QStringLiteral("%1: no board of %2 at %3 x %3, which the verdicts name")
                                .arg(path, key.first)
                                .arg(key.second);
                    return false;
                }
                boards_[key] = boards[size_t(i)];
            }
        }
        return true;
    }

    // Whether the picture was named at this very side.
    bool NamedAtItsSide(const QString& id, int side) const { return named_.count({id, side}) > 0; }

    // The ways the picture was shown in at a side, in the order shown; and
    // the boards shown there.
    QStringList ShownAt(const QString& id, int side) const
    {
        const auto shown = shown_.find({id, side});
        return shown == shown_.end() ? QStringList() : shown->second;
    }
    bool ShownAnywhere(const QString& id) const
    {
        return std::any_of(shown_.begin(), shown_.end(), [&](const auto& entry) { return entry.first.first == id; });
    }
    std::vector<Offer> BoardsShownAt(const QString& id, int side) const
    {
        const auto boards = shownBoards_.find({id, side});
        return boards == shownBoards_.end() ? std::vector<Offer>() : boards->second;
    }

    // Whether a way of flat shapes was named for the picture at any side.
    bool NamesFlat(const QString& id) const
    {
        for (const auto& [key, methods] : named_)
            if (key.first == id && !methods.filter(QStringLiteral("flat-")).isEmpty())
                return true;
        return false;
    }

    // The board named at this very side, as it was shown; none where the
    // side follows another or nothing was named.
    const Offer* BoardAt(const QString& id, int side) const
    {
        const auto board = boards_.find({id, side});
        return board == boards_.end() ? nullptr : &board->second;
    }

    // The ways of drawing a picture named for a side: a side the review
    // showed stands for itself (named or not, shown or not: a board nobody
    // saw is not offered there), 15 x 15 for 20 x 20, 25 x 25 for 20 x 20
    // (or 30 x 30 when it was named only there), and the larger ones for
    // 30 x 30, whose boards already show the picture whole.
    QStringList NamedAt(const QString& id, int side) const
    {
        const auto at = [&](int reviewed) {
            return named_.count({id, reviewed}) ? named_.at({id, reviewed}) : QStringList();
        };
        if (reviewedSides_.count(side))
            return at(side);
        if (side < 20)
            return at(20);
        if (side < 30)
            return at(20).isEmpty() ? at(30) : at(20);
        return at(30);
    }

private:
    std::map<std::pair<QString, int>, QStringList> named_;
    std::map<std::pair<QString, int>, Offer> boards_;
    std::map<std::pair<QString, int>, QStringList> shown_;
    std::map<std::pair<QString, int>, std::vector<Offer>> shownBoards_;
    std::set<int> reviewedSides_; // the sides the review showed
};

struct Made {
    LibraryPicture picture;
    QStringList methods; // per offer, what drew it
    QString why;         // empty when kept
    qint64 micros = 0;
};

// The difficulty range a picture's rendering at a side is steered to, where
// its renderings as good as the best give a choice: two in five easy, two
// in five normal, one in five hard, turning with the picture and the side,
// so that every range gets its share of every kind of picture.
Range RangeToSteerTo(size_t picture, int sideIndex)
{
    static constexpr Range kTurn[] = {kEasy, kNormal, kEasy, kNormal, kHard};
    return kTurn[(picture + size_t(sideIndex)) % 5];
}

// Long, so that a busy machine does not change what is made.
constexpr int kAnalysisBudgetMs = 10000;

// An easy puzzle whose picture should have served the normal range (none
// of its renderings came out so): its sweeps are raised into the normal range
// by moving edges that keep the shape, when that takes few enough cells and
// the analysis then measures it normal. The step after the drawing, also
// run alone by --restep.
void SteerUp(Offer& offer, Range steer, const search::AnalysisOptions& options)
{
    if (offer.difficulty > kEasy.hi || steer.lo != kNormal.lo)
        return;
    Picture picture = offer.picture;
    const std::vector<QPoint> moved = RaiseSweepsKeepingShape(
        picture, search::kSweepLimits[1] + 1, search::kSweepLimits[3], MostChanges(offer.side) - offer.changed);
    if (moved.empty())
        return;
    const search::Analysis analysis = search::Analyse(generator::CluesOf(picture), options);
    const int difficulty = search::DifficultyOf(analysis);
    if (analysis.verdict != search::Verdict::Unique || !kNormal.Holds(difficulty))
        return;
    offer.picture = picture;
    offer.difficulty = difficulty;
    offer.changed += int(moved.size());
}

// The picture at every side of `sides` (every side when empty) where it
// passes the gate, drawn by `method`, made unique and measured.
// With the viewers' verdicts, a side is drawn only in the ways they named
// there, and not offered where they named none; a board they named at its
// own side is offered as they saw it.
Made MakePicture(const Chosen& c, size_t index, Method method, const QList<int>& sides = {},
                 const Naming* naming = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    Made made;
    made.picture.id = c.candidate.id;
    made.picture.category = c.candidate.category;
    made.picture.name = c.candidate.name;
    const Renderer renderer(c.drawing);
    std::optional<FlatDrawing> flat;
    if (c.colour && (naming ? naming->NamesFlat(c.candidate.id) : method != Method::Line))
        flat.emplace(*c.colour, kDrawingSide);
    search::AnalysisOptions options;
    options.budgetMs = kAnalysisBudgetMs;
    int openingsAt30 = -1;
    int piecesAt30 = -1;
    QStringList refused;
    for (int sideIndex = 0; sideIndex < int(std::size(kSides)); ++sideIndex) {
        const int side = kSides[sideIndex];
        if (!sides.isEmpty() && !sides.contains(side))
            continue;
        std::vector<Rendering> renderings;
        const Offer* shown = nullptr;
        if (naming) {
            const QStringList named = naming->NamedAt(c.candidate.id, side);
            if (named.isEmpty()) {
                refused << QStringLiteral("%1:unnamed").arg(side);
                continue;
            }
            shown = naming->BoardAt(c.candidate.id, side);
            // A board taken as shown is drawn again only for what the
            // larger sides are measured against.
            if (shown && side != 30) {
                made.picture.offers.push_back(*shown);
                made.methods << named.first();
                continue;
            }
            const bool flatNamed = !named.filter(QStringLiteral("flat-")).isEmpty();
            std::vector<Rendering> tried = flat && flatNamed ? flat->Renderings(side) : std::vector<Rendering>();
            if (named.contains(QStringLiteral("line"))) {
                std::vector<Rendering> lines = renderer.Renderings(side);
                tried.insert(tried.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
            }
            std::erase_if(tried, [&](const Rendering& r) { return !named.contains(MethodOf(r.flatTone)); });
            if (tried.empty() && !shown) {
                refused << QStringLiteral("%1:unnamed").arg(side);
                continue;
            }
            if (!tried.empty())
                renderings = Ranked(std::move(tried));
        } else {
            if (flat && (method == Method::Flat || side <= 30))
                renderings = flat->Renderings(side);
            if (renderings.empty() || (method == Method::Auto && !renderings.front().measure.passes))
                renderings = renderer.Renderings(side);
        }
        if (side == 30 && !renderings.empty()) {
            // What a larger board must show more of is measured in the way
            // the larger boards are drawn.
            const Measure& m = renderings.front().measure;
            const Measure basis =
                method == Method::Auto && !naming && renderings.front().flatTone ? renderer.Render(30).measure : m;
            openingsAt30 = Detail(basis);
            piecesAt30 = basis.boardPieces;
        }
        if (shown) {
            made.picture.offers.push_back(*shown);
            made.methods << naming->NamedAt(c.candidate.id, side).first();
            continue;
        }
        const Measure& m = renderings.front().measure;
        if (!m.passes) {
            refused << QStringLiteral("%1:gate").arg(side);
            continue;
        }
        // Past 30 x 30 a picture is offered only when the larger board
        // shows more of it: a simple shape only grows.
        if (side > 30 && (openingsAt30 < 0 || (Detail(m) <= openingsAt30 && m.boardPieces <= piecesAt30))) {
            refused << QStringLiteral("%1:simple").arg(side);
            continue;
        }
        const Range steer = side <= 30 ? RangeToSteerTo(index, sideIndex) : kAnyRange;
        // Drawn as flat shapes that no change of a few edge cells makes
        // unique, the picture may still be drawn as lines.
        Choice choice = method == Method::Auto && !naming && renderings.front().flatTone
                            ? ChooseFlatElseLines(
                                  renderings, [&] { return renderer.Renderings(side); }, side, steer, options)
                            : Choose(renderings, side, steer, options);
        if (!choice.offer) {
            refused << QStringLiteral("%1:%2").arg(side).arg(choice.why);
            continue;
        }
        SteerUp(*choice.offer, steer, options);
        made.picture.offers.push_back(std::move(*choice.offer));
        made.methods << MethodOf(choice.flatTone);
    }
    if (made.picture.offers.empty())
        made.why = QStringLiteral("no size: ") + refused.join(u' ');
    made.micros = timer.nsecsElapsed() / 1000;
    return made;
}

// Cells in which two boards of one side differ.
int CellsApart(const Picture& a, const Picture& b)
{
    int apart = 0;
    for (int r = 0; r < a.rows; ++r)
        for (int c = 0; c < a.columns; ++c)
            apart += a.At(r, c) != b.At(r, c) ? 1 : 0;
    return apart;
}

// A board is a near-copy of another when fewer than one cell in ten differ:
// a viewer who did not name the one would not name the other.
bool NearCopy(const Picture& a, const Picture& b)
{
    return a.rows == b.rows && a.columns == b.columns && CellsApart(a, b) * 10 < a.rows * a.columns;
}

// A later review's board of a picture at a side: where the earlier review
// showed it there without its being named, the picture drawn the other way
// (lines for flat shapes, flat shapes for lines) when that passes the gate,
// is unique after its changes and is no near-copy of what was shown; a
// picture the earlier review never showed at all (one new to the library)
// is drawn as the whole review draws it. `why` says why there is none.
Made SecondLook(const Chosen& c, size_t index, int side, Method method, const Naming& earlier)
{
    Made none;
    none.picture.id = c.candidate.id;
    none.picture.category = c.candidate.category;
    none.picture.name = c.candidate.name;
    const auto nothing = [&](const QString& why) {
        none.why = why;
        return none;
    };
    if (earlier.NamedAtItsSide(c.candidate.id, side))
        return nothing(QStringLiteral("named"));
    const QStringList shown = earlier.ShownAt(c.candidate.id, side);
    if (shown.isEmpty()) {
        if (earlier.ShownAnywhere(c.candidate.id))
            return nothing(QStringLiteral("not shown"));
        Made made = MakePicture(c, index, method, {side});
        if (made.picture.offers.empty())
            made.why = QStringLiteral("new: no board");
        return made;
    }
    const bool linesShown = shown.contains(QStringLiteral("line"));
    const bool flatShown = !shown.filter(QStringLiteral("flat-")).isEmpty();
    if (linesShown && flatShown)
        return nothing(QStringLiteral("both shown"));
    if (linesShown && !c.colour)
        return nothing(QStringLiteral("no flat drawing"));
    Made made = MakePicture(c, index, linesShown ? Method::Flat : Method::Line, {side});
    if (made.picture.offers.empty())
        return nothing(QStringLiteral("other way: no board"));
    if (made.methods.first().startsWith(QStringLiteral("flat-")) == flatShown)
        return nothing(QStringLiteral("other way: no board"));
    for (const Offer& board : earlier.BoardsShownAt(c.candidate.id, side))
        if (NearCopy(board.picture, made.picture.offers.front().picture))
            return nothing(QStringLiteral("near-copy"));
    return made;
}

QByteArray Png(const QImage& image)
{
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    image.save(&png, "PNG");
    return png.data();
}

// A finished board as a person sees it: black cells on white, a thin grid.
QImage BoardImage(const Picture& picture)
{
    constexpr int kCell = 16;
    QImage image(picture.columns * kCell + 1, picture.rows * kCell + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int r = 0; r < picture.rows; ++r)
        for (int c = 0; c < picture.columns; ++c)
            if (picture.At(r, c))
                painter.fillRect(c * kCell, r * kCell, kCell, kCell, Qt::black);
    painter.setPen(QColor(170, 170, 170));
    for (int i = 0; i <= picture.columns; ++i)
        painter.drawLine(i * kCell, 0, i * kCell, picture.rows * kCell);
    for (int i = 0; i <= picture.rows; ++i)
        painter.drawLine(0, i * kCell, picture.columns * kCell, i * kCell);
    return image;
}

// Runs work(i) for every i below n on `jobs` threads.
template <typename Work> void OnThreads(size_t n, int jobs, const Work& work)
{
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int j = 0; j < jobs; ++j)
        workers.emplace_back([&] {
            for (size_t i = next++; i < n; i = next++)
                work(i);
        });
    for (std::thread& worker : workers)
        worker.join();
}

// Boards per montage of the review, five by five.
constexpr int kReviewColumns = 5;
constexpr int kPerMontage = kReviewColumns * kReviewColumns;

// Boards drawn as the --blind ones are, five to a row, each with its number
// (1 to 25) beside it, not on it.
QImage Montage(const std::vector<const Picture*>& boards)
{
    constexpr int kNumberWidth = 64;
    constexpr int kGap = 24;
    int boardSize = 0;
    for (const Picture* board : boards)
        boardSize = std::max(boardSize, BoardImage(*board).width());
    const int tileWidth = kNumberWidth + boardSize + kGap;
    const int tileHeight = boardSize + kGap;
    const int rows = (int(boards.size()) + kReviewColumns - 1) / kReviewColumns;
    QImage image(kGap + kReviewColumns * tileWidth, kGap + rows * tileHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPixelSize(36);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (size_t i = 0; i < boards.size(); ++i) {
        const int x = kGap + int(i % kReviewColumns) * tileWidth;
        const int y = kGap + int(i / kReviewColumns) * tileHeight;
        const QImage board = BoardImage(*boards[i]);
        painter.drawText(QRect(x, y, kNumberWidth - 12, board.height()), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(i + 1));
        painter.drawImage(x + kNumberWidth, y, board);
    }
    painter.end();
    return image;
}

struct ReviewRequest {
    QString folder;
    QString key;
    QList<int> sides;
    Method method = Method::Auto;
    int count = 0; // 0 for every picture
    uint64_t seed = 1;
    int jobs = 2;
    const Naming* earlier = nullptr; // a later round: what an earlier one showed and named
};

// --review: the boards of the pictures (every one asked for, or `count`
// drawn at random among those whose line drawing and flat drawing both
// pass the gate at every side asked, the same whatever the method) at the
// sides asked, drawn by the method, as montages of 25 in an order drawn at
// random, named by side and number only; what each board is goes to the
// key, kept outside the folder so that those who name the pictures see
// only the boards.
int Review(const ReviewRequest& request, const std::vector<Chosen>& chosen, const std::vector<size_t>& asked,
           const QHash<QString, QString>& englishNames)
{
    QElapsedTimer timer;
    timer.start();
    QTextStream out(stdout);
    QDir folder(request.folder);
    if (!QDir().mkpath(request.folder) || !QDir().mkpath(QFileInfo(request.key).absolutePath())) {
        Say(QStringLiteral("cannot make %1").arg(request.folder));
        return 1;
    }
    const QString keyFolder = QFileInfo(QFileInfo(request.key).absolutePath()).canonicalFilePath();
    if (keyFolder == folder.canonicalPath() || keyFolder.startsWith(folder.canonicalPath() + u'/')) {
        Say(QStringLiteral("the key %1 must lie outside %2, where those who name the pictures look")
                .arg(request.key, request.folder));
        return 2;
    }

    std::vector<size_t> picks = asked;
    if (request.count > 0) {
        std::vector<char> eligible(picks.size(), 0);
        OnThreads(picks.size(), request.jobs, [&](size_t k) {
            const Chosen& c = chosen[picks[k]];
            if (!c.colour)
                return;
            const Renderer lines(c.drawing);
            const FlatDrawing flat(*c.colour, kDrawingSide);
            bool passes = true;
            for (const int side : request.sides)
                passes = passes && lines.Render(side).measure.passes && flat.Renderings(side).front().measure.passes;
            eligible[k] = passes ? 1 : 0;
        });
        std::vector<size_t> pool;
        for (size_t k = 0; k < picks.size(); ++k)
            if (eligible[k])
                pool.push_back(picks[k]);
        generator::SeededRandom random(request.seed);
        picks.clear();
        while (int(picks.size()) < request.count && !pool.empty()) {
            const size_t at = size_t(random.Below(int(pool.size())));
            picks.push_back(pool[at]);
            pool.erase(pool.begin() + qsizetype(at));
        }
        out << "drawn\t" << picks.size() << " pictures of " << (picks.size() + pool.size())
            << " whose drawings pass at every side asked\n";
    }

    std::vector<Made> made(picks.size());
    if (request.earlier) {
        // Each picture and side on its own: the way drawn differs by side.
        std::vector<std::pair<size_t, int>> work;
        for (size_t k = 0; k < picks.size(); ++k)
            for (const int side : request.sides)
                work.emplace_back(k, side);
        std::vector<Made> parts(work.size());
        OnThreads(work.size(), request.jobs, [&](size_t w) {
            parts[w] = SecondLook(chosen[picks[work[w].first]], picks[work[w].first], work[w].second, request.method,
                                  *request.earlier);
        });
        std::map<QString, int> why;
        for (size_t w = 0; w < work.size(); ++w) {
            Made& m = made[work[w].first];
            m.picture.id = parts[w].picture.id;
            m.picture.category = parts[w].picture.category;
            m.picture.name = parts[w].picture.name;
            for (qsizetype o = 0; o < qsizetype(parts[w].picture.offers.size()); ++o) {
                m.picture.offers.push_back(parts[w].picture.offers[size_t(o)]);
                m.methods << parts[w].methods[o];
            }
            ++why[QStringLiteral("%1\t%2")
                      .arg(work[w].second)
                      .arg(parts[w].why.isEmpty() ? QStringLiteral("shown") : parts[w].why)];
        }
        for (const auto& [reason, n] : why)
            out << "second look\t" << reason << '\t' << n << '\n';
    } else {
        OnThreads(picks.size(), request.jobs,
                  [&](size_t k) { made[k] = MakePicture(chosen[picks[k]], picks[k], request.method, request.sides); });
    }

    // Old montages go, so that the folder holds this review only.
    for (const QString& old : folder.entryList({QStringLiteral("batch-*.png")}, QDir::Files))
        folder.remove(old);
    QStringList key{QStringLiteral("batch\tnumber\tid\tmethod\tsize\tname\tcategory\tenglish")};
    generator::SeededRandom random(request.seed);
    int boardCount = 0;
    int montages = 0;
    for (const int side : request.sides) {
        struct Board {
            size_t made = 0;
            size_t offer = 0;
        };
        std::vector<Board> boards;
        std::map<QString, int> perMethod;
        for (size_t k = 0; k < made.size(); ++k)
            for (size_t o = 0; o < made[k].picture.offers.size(); ++o)
                if (made[k].picture.offers[o].side == side) {
                    boards.push_back({k, o});
                    ++perMethod[made[k].methods[qsizetype(o)]];
                }
        for (size_t i = boards.size(); i > 1; --i)
            std::swap(boards[i - 1], boards[size_t(random.Below(int(i)))]);
        for (size_t first = 0; first < boards.size(); first += kPerMontage) {
            const QString batch =
                QStringLiteral("batch-%1-%2").arg(side).arg(first / kPerMontage + 1, 3, 10, QLatin1Char('0'));
            std::vector<const Picture*> pictures;
            for (size_t i = first; i < boards.size() && i < first + kPerMontage; ++i) {
                const Made& m = made[boards[i].made];
                const Offer& offer = m.picture.offers[boards[i].offer];
                pictures.push_back(&offer.picture);
                const QString english = englishNames.value(chosen[picks[boards[i].made]].candidate.text);
                key << QStringLiteral("%1\t%2\t%3\t%4\t%5x%5\t%6\t%7\t%8")
                           .arg(batch)
                           .arg(i - first + 1)
                           .arg(m.picture.id, m.methods[qsizetype(boards[i].offer)])
                           .arg(side)
                           .arg(m.picture.name, m.picture.category, english);
            }
            if (!AtomicFile::Write(folder.filePath(batch + QStringLiteral(".png")), Png(Montage(pictures)))) {
                Say(QStringLiteral("cannot write %1").arg(folder.filePath(batch + QStringLiteral(".png"))));
                return 1;
            }
            ++montages;
        }
        boardCount += int(boards.size());
        out << "side\t" << side << '\t' << boards.size() << " boards";
        for (const auto& [name, n] : perMethod)
            out << '\t' << name << ' ' << n;
        int perRange[3] = {};
        for (const Board& board : boards)
            ++perRange[(made[board.made].picture.offers[board.offer].difficulty - 1) / 2];
        out << "\teasy " << perRange[0] << "\tnormal " << perRange[1] << "\thard " << perRange[2] << '\n';
    }
    if (!AtomicFile::Write(request.key, (key.join(u'\n') + u'\n').toUtf8())) {
        Say(QStringLiteral("cannot write %1").arg(request.key));
        return 1;
    }
    // Beside the key, the boards as a library file: the puzzles the
    // verdicts are about, cell for cell, with their difficulties.
    std::vector<LibraryPicture> shown;
    for (const Made& m : made)
        if (!m.picture.offers.empty())
            shown.push_back(m.picture);
    const QFileInfo keyFile(request.key);
    const QString boardsFile = keyFile.dir().filePath(keyFile.completeBaseName() + QStringLiteral(".dat"));
    if (!shown.empty() && !AnsiText::WriteLines(boardsFile, PictureLibrary::Lines(shown))) {
        Say(QStringLiteral("cannot write %1").arg(boardsFile));
        return 1;
    }
    out << boardCount << " boards of " << picks.size() << " pictures in " << montages << " montages in "
        << request.folder << ", the key in " << request.key << ", in " << timer.elapsed() / 1000 << " s\n";
    return 0;
}

int Usage()
{
    std::fprintf(
        stderr,
        "usage: velin-make-library [--font FONT] [--colour-font FONT|none] [--cldr FOLDER] [--emoji-test FILE]\n"
        "                          [--method line|flat|auto] [--naming FILE --reviewed FILE] [--only ID,...]\n"
        "                          [--jobs N] [--look FOLDER] OUTPUT\n"
        "       velin-make-library --review FOLDER --key FILE [--sides 20,30] [--method line|flat|auto]\n"
        "                          [--count N] [--seed S] [--only ID,...] [--jobs N] [--naming FILE --reviewed FILE]\n"
        "       velin-make-library --blind FOLDER --count N --seed S [--sides 20,30] [--library FILE]\n"
        "       velin-make-library --sample N --seed S [--side 20] [--library FILE]\n");
    return 2;
}

// Pictures drawn at random from the library: (picture, side) pairs, none twice.
std::vector<std::pair<const LibraryPicture*, const Offer*>> Draws(const PictureLibrary& library,
                                                                  const QList<int>& sides, int count, uint64_t seed)
{
    std::vector<std::pair<const LibraryPicture*, const Offer*>> pool;
    for (const LibraryPicture& picture : library.Pictures())
        for (const int side : sides)
            if (const Offer* offer = picture.At(side))
                pool.emplace_back(&picture, offer);
    generator::SeededRandom random(seed);
    std::vector<std::pair<const LibraryPicture*, const Offer*>> drawn;
    while (int(drawn.size()) < count && !pool.empty()) {
        const size_t at = size_t(random.Below(int(pool.size())));
        drawn.push_back(pool[at]);
        pool.erase(pool.begin() + qsizetype(at));
    }
    return drawn;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    Sources sources;
    QStringList only;
    QString output;
    QString blind;
    QString look;
    QString restep;
    QString review;
    QString key;
    QString namingPath;
    QString reviewedPath;
    Method method = Method::Line;
    bool counted = false;
    QString libraryPath = PictureLibrary::DefaultPath(QCoreApplication::applicationDirPath());
    int count = 10;
    int sample = 0;
    uint64_t seed = 1;
    int jobs = 2;
    QList<int> sides{20, 30};
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        const bool valued = a.startsWith(QStringLiteral("--"));
        if (valued && i + 1 >= arguments.size())
            return Usage();
        const QString value = valued ? arguments[++i] : QString();
        if (a == u"--font")
            sources.font = value;
        else if (a == u"--colour-font")
            sources.colourFont = value;
        else if (a == u"--cldr")
            sources.cldr = value;
        else if (a == u"--emoji-test")
            sources.emojiTest = value;
        else if (a == u"--only")
            only = value.toUpper().split(u',', Qt::SkipEmptyParts);
        else if (a == u"--jobs")
            jobs = std::clamp(value.toInt(), 1, 16);
        else if (a == u"--restep")
            restep = value;
        else if (a == u"--look")
            look = value;
        else if (a == u"--blind")
            blind = value;
        else if (a == u"--count") {
            count = std::clamp(value.toInt(), 1, 1000);
            counted = true;
        } else if (a == u"--review")
            review = value;
        else if (a == u"--key")
            key = value;
        else if (a == u"--naming")
            namingPath = value;
        else if (a == u"--reviewed")
            reviewedPath = value;
        else if (a == u"--method") {
            const std::optional<Method> named = MethodNamed(value);
            if (!named)
                return Usage();
            method = *named;
        } else if (a == u"--seed")
            seed = value.toULongLong();
        else if (a == u"--sides" || a == u"--side") {
            sides.clear();
            for (const QString& s : value.split(u','))
                sides << s.toInt();
        } else if (a == u"--sample")
            sample = std::clamp(value.toInt(), 1, 1000);
        else if (a == u"--library")
            libraryPath = value;
        else if (valued)
            return Usage();
        else if (output.isEmpty())
            output = a;
        else
            return Usage();
    }

    if (!blind.isEmpty() || sample > 0) {
        PictureLibrary library;
        QString error;
        if (!library.Load(libraryPath, error)) {
            Say(error);
            return 1;
        }
        const auto drawn = Draws(library, sides, sample > 0 ? sample : count, seed);
        QTextStream out(stdout);
        if (sample > 0) {
            for (const auto& [picture, offer] : drawn) {
                out << picture->name << "（" << picture->category << "・" << picture->id << "・難易度 "
                    << offer->difficulty << "）\n";
                for (const QString& row : generator::TextRows(offer->picture))
                    out << "    " << row << '\n';
            }
            return 0;
        }
        if (!QDir().mkpath(blind)) {
            Say(QStringLiteral("cannot make %1").arg(blind));
            return 1;
        }
        QStringList answers;
        int n = 0;
        for (const auto& [picture, offer] : drawn) {
            const QString file = QStringLiteral("board%1.png").arg(++n, 2, 10, QLatin1Char('0'));
            if (!AtomicFile::Write(QDir(blind).filePath(file), Png(BoardImage(offer->picture)))) {
                Say(QStringLiteral("cannot write %1").arg(file));
                return 1;
            }
            answers << QStringLiteral("%1\t%2\t%3\t%4\t%5x%5")
                           .arg(file, picture->category, picture->name, picture->id)
                           .arg(offer->side);
        }
        const QString key = QDir(blind).absoluteFilePath(QStringLiteral("../answers-%1.txt").arg(seed));
        if (!AtomicFile::Write(key, (answers.join(u'\n') + u'\n').toUtf8())) {
            Say(QStringLiteral("cannot write %1").arg(key));
            return 1;
        }
        out << "boards in " << blind << ", answers in " << QDir::cleanPath(key) << '\n';
        return 0;
    }

    if ((output.isEmpty() && review.isEmpty() && look.isEmpty()) || namingPath.isEmpty() != reviewedPath.isEmpty())
        return Usage();
    std::vector<Candidate> candidates;
    QHash<QString, QString> names;
    QHash<QString, QString> labels;
    if (!ReadEmojiTest(sources.emojiTest, candidates) ||
        !ReadNames(sources.cldr + QStringLiteral("/annotations/ja.xml"), names) ||
        !ReadLabels(sources.cldr + QStringLiteral("/main/ja.xml"), labels))
        return 1;
    QRawFont font(sources.font, kDrawingSide);
    if (!font.isValid()) {
        Say(QStringLiteral("cannot read the font %1").arg(sources.font));
        return 1;
    }
    // The colour font is the second source: "none" leaves it out.
    QRawFont colourFont;
    QString colourFamily;
    if (sources.colourFont != u"none") {
        colourFont = QRawFont(sources.colourFont, 109);
        const QStringList families =
            QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(sources.colourFont));
        if (!colourFont.isValid() || families.isEmpty()) {
            Say(QStringLiteral("cannot read the font %1").arg(sources.colourFont));
            return 1;
        }
        colourFamily = families.first();
    }

    // The candidates: a category, a good name, a glyph, not a near-duplicate.
    std::vector<Chosen> chosen;
    std::vector<std::vector<bool>> prints;
    QHash<QString, QString> nameTaken;
    QTextStream out(stdout);
    for (Candidate& candidate : candidates) {
        const auto category = CategoryOfSubgroup().find(candidate.subgroup);
        const QString& key = candidate.text;
        const auto left = [&](const QString& why) {
            if (only.isEmpty() || only.contains(candidate.id))
                out << candidate.id << "\tleft out\t" << why << '\n';
        };
        if (category == CategoryOfSubgroup().end())
            continue; // flags, letters, keycaps, arrows, abstract symbols
        candidate.category = labels.value(category->second);
        candidate.name = names.value(key);
        if (candidate.category.isEmpty() || candidate.name.isEmpty()) {
            left(QStringLiteral("no Japanese name"));
            continue;
        }
        if (!AnsiText::CanEncode(candidate.name) || !AnsiText::CanEncode(candidate.category) ||
            candidate.name.contains(u'\t')) {
            left(QStringLiteral("name not in code page 932"));
            continue;
        }
        if (NameLeftOut().match(candidate.name).hasMatch()) {
            left(QStringLiteral("a colour or a time: ") + candidate.name);
            continue;
        }
        if (nameTaken.contains(candidate.name)) {
            left(QStringLiteral("name of %1").arg(nameTaken.value(candidate.name)));
            continue;
        }
        std::optional<Drawing> drawing = Draw(font, candidate.text);
        if (!drawing && colourFont.isValid()) {
            drawing = DrawColour(colourFont, colourFamily, candidate.text);
            candidate.colour = drawing.has_value();
        }
        if (!drawing) {
            left(QStringLiteral("not in the font"));
            continue;
        }
        const std::vector<bool> print = PrintOf(*drawing);
        const auto twin = std::find_if(prints.begin(), prints.end(),
                                       [&](const std::vector<bool>& other) { return PrintsAlike(print, other); });
        if (twin != prints.end()) {
            left(QStringLiteral("looks like %1").arg(chosen[size_t(twin - prints.begin())].candidate.id));
            continue;
        }
        candidate.letter = IsLetter(candidate.code);
        nameTaken.insert(candidate.name, candidate.id);
        prints.push_back(print);
        chosen.push_back(
            {candidate, std::move(*drawing),
             colourFont.isValid() ? ColourPictureOf(colourFont, colourFamily, candidate.text) : std::nullopt});
    }

    // --only: the pictures named, each at its place among all the pictures
    // (which gives its range to steer to), so that they come out as in a
    // whole run.
    const auto wanted = [&](const Chosen& c) { return only.isEmpty() || only.contains(c.candidate.id); };

    // --look: each drawing beside its best renderings at 20 x 20 and
    // 30 x 30, as lines and as flat shapes of both tones, to look at while
    // working on the rendering.
    if (!look.isEmpty()) {
        QDir().mkpath(look);
        for (const Chosen& c : chosen) {
            if (!wanted(c))
                continue;
            constexpr int kScale = 6;
            constexpr int kPair = (20 + 30) * kScale + 24;
            QImage sheet(200 + 12 + 3 * kPair, 30 * kScale + 24, QImage::Format_RGB32);
            sheet.fill(Qt::lightGray);
            QPainter painter(&sheet);
            if (c.colour) {
                const QImage colour(reinterpret_cast<const uchar*>(c.colour->argb.data()), c.colour->width,
                                    c.colour->height, QImage::Format_ARGB32);
                painter.drawImage(QRect(0, 0, 180, 180), colour);
            }
            const Renderer lines(c.drawing);
            const std::optional<FlatDrawing> flat =
                c.colour ? std::optional<FlatDrawing>(FlatDrawing(*c.colour, kDrawingSide)) : std::nullopt;
            int x = 212;
            for (const std::optional<FlatTone> tone :
                 {std::optional<FlatTone>(), std::optional(FlatTone::Solid), std::optional(FlatTone::Lightness)})
                for (const int side : {20, 30}) {
                    std::optional<Rendering> best;
                    if (!tone)
                        best = lines.Render(side);
                    else if (flat)
                        for (const Rendering& r : flat->Renderings(side))
                            if (r.flatTone == tone) {
                                best = r;
                                break;
                            }
                    if (best) {
                        const Measure& e = best->measure;
                        const QString name = MethodOf(best->flatTone);
                        painter.drawImage(x, 0, BoardImage(best->picture).scaled(side * kScale + 1, side * kScale + 1));
                        painter.drawText(x, 30 * kScale + 18,
                                         QStringLiteral("%1 %2%3").arg(name).arg(side).arg(e.passes ? "" : " FAILS"));
                        out << c.candidate.id << ' ' << name << ' ' << side << ": thick " << best->thickening << " cut "
                            << best->threshold << " feature " << best->featureShare << " like " << e.silhouetteLikeness
                            << " ink " << e.inkKept << " lost " << e.lostStroke << " open " << e.openingsShown << "/"
                            << e.openingsLeaking << " features " << e.featuresShown << "/" << e.featuresLost
                            << " pieces " << e.boardPieces << "/" << e.drawingPieces << " single " << e.singleCells
                            << " filled " << e.filledPercent << (e.passes ? " passes" : " fails") << '\n';
                    }
                    x += side * kScale + 12;
                }
            painter.end();
            AtomicFile::Write(QDir(look).filePath(c.candidate.id + QStringLiteral(".png")), Png(sheet));
        }
        return 0;
    }

    std::optional<Naming> naming;
    if (!namingPath.isEmpty()) {
        QString error;
        naming.emplace();
        if (!naming->Read(namingPath, error) || !naming->ReadBoards(reviewedPath, error)) {
            Say(error);
            return 1;
        }
    }

    if (!review.isEmpty()) {
        if (key.isEmpty() || sides.isEmpty() || std::any_of(sides.begin(), sides.end(), [](int side) {
                return std::find(std::begin(kSides), std::end(kSides), side) == std::end(kSides);
            }))
            return Usage();
        QHash<QString, QString> englishNames;
        if (!ReadNames(sources.cldr + QStringLiteral("/annotations/en.xml"), englishNames))
            Say(QStringLiteral("the key goes without English names"));
        std::vector<size_t> asked;
        for (size_t i = 0; i < chosen.size(); ++i)
            if (wanted(chosen[i]) && !chosen[i].candidate.letter)
                asked.push_back(i);
        std::sort(sides.begin(), sides.end());
        return Review({review, key, sides, method, counted ? count : 0, seed, jobs, naming ? &*naming : nullptr},
                      chosen, asked, englishNames);
    }

    std::vector<Made> made(chosen.size());
    if (!restep.isEmpty()) {
        // --restep: the pictures of an existing library, drawn as they are,
        // given the steps after the drawing again (the difficulty steering).
        PictureLibrary earlier;
        QString error;
        if (!earlier.Load(restep, error)) {
            Say(error);
            return 1;
        }
        search::AnalysisOptions options;
        options.budgetMs = kAnalysisBudgetMs;
        for (size_t i = 0; i < chosen.size(); ++i) {
            const LibraryPicture* picture = earlier.Find(chosen[i].candidate.id);
            if (!wanted(chosen[i]) || !picture) {
                made[i].why = QStringLiteral("not asked for");
                continue;
            }
            if (chosen[i].candidate.letter) {
                made[i].picture.id = chosen[i].candidate.id;
                made[i].why = QStringLiteral("a letter or a mark");
                continue;
            }
            made[i].picture = *picture;
            for (Offer& offer : made[i].picture.offers) {
                const auto side = std::find(std::begin(kSides), std::end(kSides), offer.side);
                if (offer.side <= 30)
                    SteerUp(offer, RangeToSteerTo(i, int(side - std::begin(kSides))), options);
            }
        }
    } else {
        // The work, on `jobs` threads; the results in the candidates' order.
        OnThreads(chosen.size(), jobs, [&](size_t i) {
            if (!wanted(chosen[i])) {
                made[i].why = QStringLiteral("not asked for");
            } else if (chosen[i].candidate.letter) {
                made[i].picture.id = chosen[i].candidate.id;
                made[i].why = QStringLiteral("a letter or a mark");
            } else {
                made[i] = MakePicture(chosen[i], i, method, {}, naming ? &*naming : nullptr);
            }
        });
    }

    std::vector<LibraryPicture> kept;
    std::map<int, std::map<int, int>> perSide; // side -> difficulty -> pictures
    std::map<QString, int> perCategory;
    int changedPuzzles = 0;
    int changedCells = 0;
    int offers = 0;
    for (size_t i = 0; i < made.size(); ++i) {
        const Made& m = made[i];
        if (m.why == u"not asked for")
            continue;
        QStringList sidesText;
        for (const Offer& offer : m.picture.offers) {
            sidesText << QStringLiteral("%1:%2%3")
                             .arg(offer.side)
                             .arg(offer.difficulty)
                             .arg(offer.changed ? QStringLiteral("+%1").arg(offer.changed) : QString());
            ++perSide[offer.side][offer.difficulty];
            ++offers;
            if (offer.changed) {
                ++changedPuzzles;
                changedCells += offer.changed;
            }
        }
        out << m.picture.id << '\t' << (m.why.isEmpty() ? QStringLiteral("kept") : QStringLiteral("left out")) << '\t'
            << m.picture.name << '\t' << (m.why.isEmpty() ? sidesText.join(u' ') : m.why) << '\t' << m.micros / 1000
            << " ms\n";
        if (m.why.isEmpty()) {
            kept.push_back(m.picture);
            ++perCategory[m.picture.category];
        }
    }
    out << "pictures\t" << kept.size() << '\n';
    for (const auto& [category, n] : perCategory)
        out << "category\t" << category << '\t' << n << '\n';
    for (const auto& [side, byDifficulty] : perSide) {
        out << "side\t" << side;
        for (int d = 1; d <= 6; ++d)
            out << '\t' << d << ':' << (byDifficulty.count(d) ? byDifficulty.at(d) : 0);
        out << '\n';
    }
    out << "changed\t" << changedPuzzles << " of " << offers << " puzzles, " << changedCells << " cells\n";
    out.flush();
    if (!QDir().mkpath(QFileInfo(output).absolutePath()) ||
        !AnsiText::WriteLines(output, PictureLibrary::Lines(kept))) {
        Say(QStringLiteral("cannot write %1").arg(output));
        return 1;
    }
    return 0;
}
