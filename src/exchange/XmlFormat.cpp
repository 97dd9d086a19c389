// The XML puzzle format of the large web collection of paint-by-number
// puzzles: a <puzzleset> of <puzzle> elements, each with its <title>,
// <author>, <copyright>, the <color> list and the clues of its rows and of
// its columns, each a <clues type="rows"> (a <clue> is read the same) of
// <line> elements holding <count> elements. A puzzle without clues may
// give its picture instead: a <solution type="goal"> whose <image> has one
// row per "|...|", one colour character per cell. Only black-and-white grid
// puzzles are taken; a puzzle whose counts or picture use more than one
// colour is a colour puzzle.
#include "exchange/Entities.h"
#include "exchange/ExchangePuzzle.h"
#include "puzzle/BoardModel.h"

#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <algorithm>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace velin::Exchange {

namespace {

// The most characters that the references to a file's own entities may add
// to it, all of them together: far more than the titles and credits of a
// large set need, and little memory.
constexpr qint64 kMaxEntityExpansion = 1 << 20;

// Calls `take` with the name of every reference ("&name;") in `text`.
template <typename Text, typename Take> void ForEachReference(const Text& text, const Take& take)
{
    using Unit = std::decay_t<decltype(text.at(0))>;
    const Unit ampersand(u'&');
    const Unit semicolon(u';');
    constexpr qsizetype kLongestName = 64;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != ampersand)
            continue;
        qsizetype end = i + 1;
        while (end < text.size() && end - i <= kLongestName && text.at(end) != semicolon && text.at(end) != ampersand)
            ++end;
        if (end < text.size() && text.at(end) == semicolon && end > i + 1) {
            take(text.mid(i + 1, end - i - 1), end - i + 1);
            i = end;
        }
    }
}

// How deep the file's own entities may refer to one another ("&a;" whose
// text holds "&b;" whose text holds ...): far deeper than credits need, and
// a chain of 100,000 is refused by its depth rather than walked.
constexpr int kMaxEntityDepth = 32;

// Why the references to the internal entities of the file's DTD may not be
// expanded, worked out on the bytes before anything is expanded; empty when
// they may. The XML reader builds an element's whole text at once, so a few
// hundred kilobytes of references to one long entity would otherwise become
// a text of many megabytes, and the memory to hold it, before a puzzle is
// read. A reference in a comment is counted too, which only errs on the safe
// side.
QString EntityRefusal(const QByteArray& text)
{
    QXmlStreamReader prolog(text);
    while (!prolog.atEnd() && prolog.readNext() != QXmlStreamReader::DTD) {
        if (prolog.tokenType() == QXmlStreamReader::StartElement || prolog.hasError())
            return QString();
    }
    if (prolog.tokenType() != QXmlStreamReader::DTD)
        return QString();
    QHash<QString, QString> values;
    for (const QXmlStreamEntityDeclaration& entity : prolog.entityDeclarations())
        if (entity.systemId().isEmpty() && entity.publicId().isEmpty())
            values.insert(entity.name().toString(), entity.value().toString());
    if (values.isEmpty())
        return QString();

    // Each entity's length with its own references expanded, capped, and how
    // deep its references go; an entity that refers to itself counts as too
    // long. Worked out with a stack of its own, not by recursion, so that a
    // long chain cannot exhaust the program's stack.
    constexpr qint64 kCap = kMaxEntityExpansion + 1;
    struct Expanded {
        qint64 length = 0;
        int depth = 0;
    };
    struct Open {
        QString name;
        std::vector<std::pair<QString, qsizetype>> references; // name, characters written
        size_t next = 0;
        Expanded expanded;
    };
    QHash<QString, Expanded> known;
    QSet<QString> open;
    std::vector<Open> stack;
    bool tooDeep = false;
    // By value: the name may be one of the references of the entity on top,
    // which the stack moves as it grows.
    const auto enter = [&](const QString name) {
        const QString value = values.value(name);
        Open entity{name, {}, 0, {value.size(), 1}};
        ForEachReference(value, [&entity](const QString& inner, qsizetype written) {
            entity.references.emplace_back(inner, written);
        });
        stack.push_back(std::move(entity));
        open.insert(name);
    };
    // Adds the expansion of the reference the entity on top stands at.
    const auto add = [&](const Expanded& inner) {
        Open& top = stack.back();
        top.expanded.length = std::min(kCap, top.expanded.length - top.references[top.next].second + inner.length);
        top.expanded.depth = std::max(top.expanded.depth, inner.depth + 1);
        ++top.next;
    };
    const auto expand = [&](const QString& name) -> Expanded {
        if (const auto found = known.constFind(name); found != known.constEnd())
            return found.value();
        if (!values.contains(name))
            return {}; // a predefined, character or external reference
        enter(name);
        for (;;) {
            Open& top = stack.back();
            if (top.next < top.references.size()) {
                const QString& inner = top.references[top.next].first;
                if (const auto found = known.constFind(inner); found != known.constEnd()) {
                    add(found.value());
                } else if (open.contains(inner)) {
                    add({kCap, 0});
                } else if (!values.contains(inner)) {
                    add({});
                } else if (stack.size() >= size_t{kMaxEntityDepth}) {
                    tooDeep = true;
                    break;
                } else {
                    enter(inner); // added to this one once it is worked out
                }
                continue;
            }
            const Expanded done = top.expanded;
            if (done.depth > kMaxEntityDepth) {
                tooDeep = true;
                break;
            }
            open.remove(top.name);
            known.insert(top.name, done);
            stack.pop_back();
            if (stack.empty())
                return done;
            add(done);
        }
        stack.clear();
        open.clear();
        return {kCap, kMaxEntityDepth + 1};
    };
    qint64 total = 0;
    ForEachReference(text, [&](const QByteArray& name, qsizetype) {
        if (total < kCap && !tooDeep)
            total = std::min(kCap, total + expand(QString::fromUtf8(name)).length);
    });
    if (tooDeep)
        return QStringLiteral("its entities refer to one another more than %1 deep").arg(kMaxEntityDepth);
    if (total > kMaxEntityExpansion)
        return QStringLiteral("its entities would expand to more than %1 characters").arg(kMaxEntityExpansion);
    return QString();
}

// The text of the current element, its references resolved, up to its end.
QString ElementText(QXmlStreamReader& xml)
{
    QString text;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
            text += xml.text();
            break;
        case QXmlStreamReader::EntityReference: {
            const QString named = NamedEntity(xml.name().toString());
            text += named.isEmpty() ? QStringLiteral("&%1;").arg(xml.name()) : named;
            break;
        }
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return text.simplified();
}

// The cells of a goal's image, one character each, row by row: "|" opens
// and closes a row, blanks are ignored. The size is measured first, so a
// picture larger than the game takes is refused by its size alone.
struct GoalImage {
    int rows = 0;
    int columns = 0;
    QString cells; // empty when larger than kMaxLine a side or damaged
    QString problem;
};

GoalImage ReadGoalImage(const QString& image)
{
    GoalImage goal;
    bool inRow = false;
    int length = 0;
    for (const QChar c : image) {
        if (c.isSpace())
            continue;
        if (!inRow) {
            if (c != u'|') {
                goal.problem = QStringLiteral("a goal with characters between its rows");
                return goal;
            }
            inRow = true;
            length = 0;
            ++goal.rows;
        } else if (c == u'|') {
            inRow = false;
            if (goal.rows == 1) {
                goal.columns = length;
            } else if (length != goal.columns) {
                goal.problem = QStringLiteral("a goal whose rows differ in length");
                return goal;
            }
        } else if (c == u'[' || c == u'?') {
            goal.problem = QStringLiteral("a goal with a cell of more than one colour");
            return goal;
        } else {
            ++length;
        }
    }
    if (inRow)
        goal.problem = QStringLiteral("a goal whose last row does not end with \"|\"");
    else if (goal.rows == 0 || goal.columns == 0)
        goal.problem = QStringLiteral("an empty goal");
    if (!goal.problem.isEmpty() || goal.rows > kMaxLine || goal.columns > kMaxLine)
        return goal;
    for (const QChar c : image)
        if (!c.isSpace() && c != u'|')
            goal.cells += c;
    return goal;
}

struct PuzzleReader {
    QXmlStreamReader& xml;
    QString setTitle;
    QString setAuthor;
    QString setCopyright;

    // Reads a <puzzle> element; the reader stands on its start.
    Puzzle Read()
    {
        Puzzle puzzle;
        const auto attribute = [this](const char* name) {
            return xml.attributes().value(QLatin1String(name)).toString();
        };
        const QString type = attribute("type");
        QString defaultColour = attribute("defaultcolor");
        if (defaultColour.isEmpty())
            defaultColour = QStringLiteral("black");
        QString background = attribute("backgroundcolor");
        if (background.isEmpty())
            background = QStringLiteral("white");
        if (!type.isEmpty() && type != u"grid")
            puzzle.unreadable = QStringLiteral("a puzzle of type \"%1\", not a grid").arg(type);
        QSet<QString> colours;
        QHash<QChar, QString> colourOfCharacter;
        int rowCount = -1;
        int columnCount = -1;
        std::optional<QString> goal;
        while (xml.readNextStartElement()) {
            const auto name = xml.name();
            if (name == u"title") {
                puzzle.title = ElementText(xml);
            } else if (name == u"author") {
                puzzle.author = ElementText(xml);
            } else if (name == u"copyright") {
                puzzle.copyright = ElementText(xml);
            } else if (name == u"license" || name == u"licence") {
                puzzle.license = ElementText(xml);
            } else if (name == u"color") {
                const QString character = attribute("char");
                const QString colour = attribute("name");
                if (character.size() == 1 && !colour.isEmpty())
                    colourOfCharacter.insert(character.at(0), colour);
                xml.skipCurrentElement();
            } else if (name == u"clues" || name == u"clue") {
                const QString clueType = attribute("type");
                const bool rows = clueType.compare(u"rows", Qt::CaseInsensitive) == 0;
                const bool columns = clueType.compare(u"columns", Qt::CaseInsensitive) == 0;
                int& count = rows ? rowCount : columnCount;
                if ((!rows && !columns) || count >= 0) {
                    xml.skipCurrentElement();
                    continue;
                }
                count = ReadLines(rows ? puzzle.rowClues : puzzle.columnClues, defaultColour, colours, puzzle);
            } else if (name == u"solution" && !goal) {
                const QString solutionType = attribute("type");
                if (!solutionType.isEmpty() && solutionType.compare(u"goal", Qt::CaseInsensitive) != 0) {
                    xml.skipCurrentElement();
                    continue;
                }
                goal = QString();
                while (xml.readNextStartElement()) {
                    if (xml.name() == u"image")
                        *goal = ElementText(xml);
                    else
                        xml.skipCurrentElement();
                }
            } else {
                xml.skipCurrentElement();
            }
        }
        if (puzzle.title.isEmpty())
            puzzle.title = setTitle;
        if (puzzle.author.isEmpty())
            puzzle.author = setAuthor;
        if (puzzle.copyright.isEmpty())
            puzzle.copyright = setCopyright;
        if (rowCount < 0 && columnCount < 0 && goal) {
            // Only the picture: the clues are its runs, as for a .non goal.
            // The format's own characters for white and black stand when
            // the file gives them none.
            for (const auto& [character, colour] :
                 {std::pair{u'.', QStringLiteral("white")}, std::pair{u'X', QStringLiteral("black")}})
                if (!colourOfCharacter.values().contains(colour) && !colourOfCharacter.contains(character))
                    colourOfCharacter.insert(character, colour);
            ReadGoal(*goal, background, colourOfCharacter, puzzle);
            return puzzle;
        }
        if (puzzle.unreadable.isEmpty() && (rowCount < 0 || columnCount < 0))
            puzzle.unreadable =
                QStringLiteral("no %1 clues").arg(rowCount >= 0 ? QStringLiteral("column") : QStringLiteral("row"));
        puzzle.rows = std::max(rowCount, 0);
        puzzle.columns = std::max(columnCount, 0);
        puzzle.colour = colours.size() > 1;
        return puzzle;
    }

    static void ReadGoal(const QString& image, const QString& background,
                         const QHash<QChar, QString>& colourOfCharacter, Puzzle& puzzle)
    {
        const GoalImage goal = ReadGoalImage(image);
        if (!goal.problem.isEmpty()) {
            if (puzzle.unreadable.isEmpty())
                puzzle.unreadable = goal.problem;
            return;
        }
        if (goal.cells.isEmpty()) {
            puzzle.rows = goal.rows;
            puzzle.columns = goal.columns;
            return;
        }
        std::vector<bool> filled;
        QSet<QString> colours;
        for (const QChar c : goal.cells) {
            const auto colour = colourOfCharacter.constFind(c);
            if (colour == colourOfCharacter.constEnd()) {
                if (puzzle.unreadable.isEmpty())
                    puzzle.unreadable = QStringLiteral("a goal cell of no colour the puzzle names: %1").arg(c);
                return;
            }
            filled.push_back(colour.value() != background);
            if (filled.back())
                colours.insert(colour.value());
        }
        SetCluesFromGoal(puzzle, goal.rows, goal.columns, filled);
        puzzle.colour = colours.size() > 1;
    }

    // Reads the <line> elements of a clue set and returns how many there
    // are; only the first kMaxLine are kept, for a puzzle with more is
    // refused by its size.
    int ReadLines(std::vector<std::vector<int>>& lines, const QString& defaultColour, QSet<QString>& colours,
                  Puzzle& puzzle)
    {
        int count = 0;
        while (xml.readNextStartElement()) {
            if (xml.name() != u"line") {
                xml.skipCurrentElement();
                continue;
            }
            ++count;
            if (count > kMaxLine) {
                xml.skipCurrentElement();
                continue;
            }
            std::vector<int> clue;
            while (xml.readNextStartElement()) {
                if (xml.name() != u"count") {
                    xml.skipCurrentElement();
                    continue;
                }
                QString colour = xml.attributes().value(QLatin1String("color")).toString();
                bool ok = false;
                const int n = ElementText(xml).toInt(&ok);
                if (!ok || n < 0) {
                    if (puzzle.unreadable.isEmpty())
                        puzzle.unreadable = QStringLiteral("a count that is not a number");
                    continue;
                }
                if (n == 0)
                    continue;
                colours.insert(colour.isEmpty() ? defaultColour : colour);
                clue.push_back(n);
            }
            lines.push_back(std::move(clue));
        }
        return count;
    }
};

} // namespace

void ParseXml(const QByteArray& text, const QString& source, const PuzzleSink& take)
{
    if (const QString refusal = EntityRefusal(text); !refusal.isEmpty()) {
        Puzzle puzzle;
        puzzle.source = source;
        puzzle.unreadable = refusal;
        return take(std::move(puzzle));
    }
    // Each puzzle is handed on once the next one is read: only then is it
    // known whether the file holds several, which names them "#N".
    std::optional<Puzzle> held;
    int read = 0;
    const auto handOn = [&](bool last) {
        held->source = last && read == 1 ? source : source + u'#' + QString::number(last ? read : read - 1);
        take(std::move(*held));
        held.reset();
    };
    QXmlStreamReader xml(text);
    PuzzleReader reader{xml, {}, {}, {}};
    while (!xml.atEnd() && !xml.hasError()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == u"puzzle") {
            Puzzle puzzle = reader.Read();
            ++read;
            if (held)
                handOn(false);
            held = std::move(puzzle);
        } else if (name == u"title" && read == 0) {
            reader.setTitle = ElementText(xml);
        } else if (name == u"author" && read == 0) {
            reader.setAuthor = ElementText(xml);
        } else if (name == u"copyright" && read == 0) {
            reader.setCopyright = ElementText(xml);
        }
    }
    if (xml.hasError()) {
        if (!held) {
            held.emplace();
            read = 1;
        }
        // The puzzle that was being read when the error came is damaged.
        held->unreadable = QStringLiteral("XML error at line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    }
    if (!held) {
        held.emplace();
        read = 1;
        held->unreadable = QStringLiteral("no puzzle in the file");
    }
    handOn(true);
}

} // namespace velin::Exchange
