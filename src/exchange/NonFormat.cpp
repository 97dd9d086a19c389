// The .non text format: "key value" lines (values may be quoted and carry
// character references), "width W" and "height H", then a "rows" and a
// "columns" line each followed by one clue per line ("3,1,2"; "0" or, in
// some files, an empty line for an empty line), and an optional "goal" with
// the picture. Lines that are not understood are ignored, as the format asks.
#include "exchange/Entities.h"
#include "exchange/ExchangePuzzle.h"
#include "puzzle/BoardModel.h"

#include <QSet>
#include <QStringList>
#include <QStringView>

namespace velin::Exchange {

namespace {

// Far more clue lines than any puzzle has; a file with more is refused before
// its lines fill the memory.
constexpr qsizetype kMaxBlockLines = 10000;

struct Block {
    bool seen = false;
    // As found, empty lines included; views of the decoded file, so a block
    // of a million lines costs no million strings.
    QList<QStringView> lines;
};

// The blanks of the format: ASCII white space only, as in the files' own
// tools (a no-break space is part of a title, not a separator).
bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// A clue line: numbers, each with an optional colour letter, separated by
// blanks or by a comma with optional blanks around it ("3,1,2", "3 1 2",
// "2a, 1b"). Read by hand: a file of a million lines is read in well under
// a second.
bool IsRule(QStringView line)
{
    qsizetype i = 0;
    const qsizetype n = line.size();
    for (;;) {
        const qsizetype number = i;
        while (i < n && IsDigit(line[i]))
            ++i;
        if (i == number)
            return false;
        if (i < n && IsLetter(line[i]))
            ++i;
        if (i == n)
            return true;
        const qsizetype separator = i;
        while (i < n && IsBlank(line[i]))
            ++i;
        if (i < n && line[i] == u',') {
            ++i;
            while (i < n && IsBlank(line[i]))
                ++i;
        }
        if (i == separator)
            return false;
    }
}

QString Unquote(QStringView view)
{
    QString value = view.trimmed().toString();
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.mid(1, value.size() - 2);
    return DecodeEntities(value);
}

// The clues of a block, `expected` of them. Files disagree on whether an
// empty line is an empty clue or ignored: when ignoring them gives the right
// count, they are ignored; when counting them does, they are empty clues.
bool TakeBlock(const Block& block, int expected, QList<QStringView>& rules)
{
    QList<QStringView> all = block.lines;
    while (!all.isEmpty() && all.last().isEmpty())
        all.removeLast();
    QList<QStringView> nonEmpty;
    for (const QStringView line : all)
        if (!line.isEmpty())
            nonEmpty << line;
    if (nonEmpty.size() == expected) {
        rules = nonEmpty;
        return true;
    }
    while (!all.isEmpty() && all.first().isEmpty() && all.size() > expected)
        all.removeFirst();
    if (all.size() == expected) {
        rules = all;
        return true;
    }
    return false;
}

// Parses one clue; false when a number is not one. Colour letters after
// the numbers are collected in `colours` ("" for numbers without one).
bool ParseRule(QStringView line, std::vector<int>& clue, QSet<QString>& colours)
{
    clue.clear();
    qsizetype i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i]) || line[i] == u',') {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < line.size() && !IsBlank(line[end]) && line[end] != u',')
            ++end;
        QStringView digits = line.mid(i, end - i);
        i = end;
        QString colour;
        if (digits.back().isLetter()) {
            colour = digits.back();
            digits.chop(1);
        }
        bool ok = false;
        const int n = digits.toInt(&ok);
        if (!ok || n < 0)
            return false;
        if (n == 0)
            continue; // "0": an empty line
        colours.insert(colour);
        clue.push_back(n);
    }
    return true;
}

} // namespace

Puzzle ParseNon(const QByteArray& text, const QString& source)
{
    Puzzle puzzle;
    puzzle.source = source;
    const auto fail = [&puzzle](const QString& why) {
        puzzle.unreadable = why;
        return puzzle;
    };
    QString decoded = QString::fromUtf8(text);
    if (decoded.startsWith(QChar(0xFEFF)))
        decoded.remove(0, 1);
    int width = -1;
    int height = -1;
    Block rows;
    Block columns;
    Block* open = nullptr;
    // Decoded only once the size is known to be one the game takes.
    QStringView goalValue;
    const QStringView all(decoded);
    for (qsizetype start = 0; start <= all.size();) {
        // A line ends at CR LF, a lone CR or a lone LF.
        qsizetype end = start;
        while (end < all.size() && all[end] != u'\r' && all[end] != u'\n')
            ++end;
        const QStringView line = all.mid(start, end - start).trimmed();
        start = end + (end + 1 < all.size() && all[end] == u'\r' && all[end + 1] == u'\n' ? 2 : 1);
        if (open && (line.isEmpty() || IsRule(line))) {
            if (open->lines.size() >= kMaxBlockLines)
                return fail(QStringLiteral("a clue block of more than %1 lines").arg(kMaxBlockLines));
            open->lines << line;
            continue;
        }
        open = nullptr;
        if (line.isEmpty())
            continue;
        qsizetype space = 0;
        while (space < line.size() && !IsBlank(line[space]))
            ++space;
        const QStringView key = line.left(space);
        const QStringView value = line.mid(space).trimmed();
        const auto is = [key](QStringView word) { return key.compare(word, Qt::CaseInsensitive) == 0; };
        const auto number = [value](int& into) {
            bool ok = false;
            into = value.toInt(&ok);
            return ok && into >= 0;
        };
        if (is(u"width") || (is(u"columns") && !value.isEmpty())) {
            if (!number(width))
                return fail(QStringLiteral("the width is not a number"));
        } else if (is(u"height") || (is(u"rows") && !value.isEmpty())) {
            if (!number(height))
                return fail(QStringLiteral("the height is not a number"));
        } else if (is(u"rows") || is(u"columns")) {
            open = is(u"rows") ? &rows : &columns;
            if (open->seen)
                return fail(QStringLiteral("two %1 blocks").arg(key.toString().toLower()));
            open->seen = true;
        } else if (is(u"title")) {
            puzzle.title = Unquote(value);
        } else if (is(u"by") || is(u"author")) {
            puzzle.author = Unquote(value);
        } else if (is(u"copyright")) {
            puzzle.copyright = Unquote(value);
        } else if (is(u"license") || is(u"licence")) {
            puzzle.license = Unquote(value);
        } else if (is(u"goal")) {
            goalValue = value;
        }
    }

    if (!rows.seen && !columns.seen && goalValue.isEmpty())
        return fail(QStringLiteral("no clues"));
    // A size the game cannot take is refused by its numbers alone, before a
    // clue or a cell of it is kept: a goal one cell wide and 33 million high
    // would otherwise become 33 million clues.
    if (width >= 0 && height >= 0 && (width > kMaxLine || height > kMaxLine)) {
        puzzle.rows = height;
        puzzle.columns = width;
        return puzzle;
    }
    const QString goal = Unquote(goalValue);
    QSet<QString> colours;
    if (rows.seen || columns.seen) {
        if (!rows.seen || !columns.seen)
            return fail(
                QStringLiteral("no %1 block").arg(rows.seen ? QStringLiteral("columns") : QStringLiteral("rows")));
        if (width < 0 || height < 0)
            return fail(QStringLiteral("no %1").arg(width < 0 ? QStringLiteral("width") : QStringLiteral("height")));
        QList<QStringView> rowRules;
        QList<QStringView> columnRules;
        if (!TakeBlock(rows, height, rowRules))
            return fail(QStringLiteral("the rows block does not hold %1 clues").arg(height));
        if (!TakeBlock(columns, width, columnRules))
            return fail(QStringLiteral("the columns block does not hold %1 clues").arg(width));
        for (const auto& [rules, clues] :
             {std::pair{&rowRules, &puzzle.rowClues}, std::pair{&columnRules, &puzzle.columnClues}}) {
            for (const QStringView rule : *rules) {
                std::vector<int> clue;
                if (!ParseRule(rule, clue, colours))
                    return fail(QStringLiteral("a clue that is not numbers: %1").arg(rule));
                clues->push_back(std::move(clue));
            }
        }
    } else {
        // Only the picture: the clues are its runs.
        if (width <= 0 || height <= 0)
            return fail(QStringLiteral("no width and height for the goal"));
        if (goal.size() != qsizetype{width} * height)
            return fail(QStringLiteral("the goal does not hold %1 x %2 cells").arg(width).arg(height));
        std::vector<bool> filled;
        for (QChar cell : goal)
            filled.push_back(cell != u'0' && cell != u'.');
        SetCluesFromGoal(puzzle, height, width, filled);
    }
    QSet<QString> goalColours;
    for (QChar cell : goal)
        if (cell != u'0' && cell != u'.')
            goalColours.insert(QString(cell));
    puzzle.rows = height;
    puzzle.columns = width;
    puzzle.colour = colours.size() > 1 || goalColours.size() > 1;
    return puzzle;
}

} // namespace velin::Exchange
