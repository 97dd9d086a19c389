/*
 * Turns each exchange puzzle into a new question file in the chosen folder. Import runs in a fixed
 * order, cheapest first: Refusal rejects what no file could hold, QuestionOf builds the texts with
 * difficulty 1 as a probe so that characters and line lengths are checked before the analysis,
 * then search::Analyse with the time budget decides whether any picture fits and gives the
 * difficulty, and only then is a free name sought and the file written. Spellable replaces
 * characters code page 932 lacks, and what it gives up comes back as a note rather than a refusal.
 * Importer keeps the settings and the number to start from across calls.
 */
#include "exchange/Importer.h"

#include "platform/AnsiText.h"
#include "platform/Paths.h"
#include "solver/search/Difficulty.h"

#include <QFileInfo>
#include <QHash>

namespace velin::Exchange {

namespace {

QString CodePoint(const QString& character)
{
    // The first code point as at least four upper-case hex digits: "é" gives "U+00E9"; an empty
    // string gives "U+0000".
    return QStringLiteral("U+%1").arg(character.toUcs4().value(0), 4, 16, QLatin1Char('0')).toUpper();
}

// `text` with the characters code page 932 lacks spelled with ones it has,
// where there is a faithful spelling, and "?" where there is none; each
// character given up is added to `lost` once.
QString Spellable(const QString& text, QStringList& lost)
{
    // Whole text encodable: returned unchanged, with no per-character work.
    if (AnsiText::CanEncode(text))
        return text;
    static const QHash<char32_t, QString> spelled = {
        {U'©', QStringLiteral("(C)")}, {U'®', QStringLiteral("(R)")}, {U'™', QStringLiteral("(TM)")},
        {U'–', QStringLiteral("-")},   {U'—', QStringLiteral("-")},   {U'…', QStringLiteral("...")},
        {U'ß', QStringLiteral("ss")},  {U'æ', QStringLiteral("ae")},  {U'Æ', QStringLiteral("AE")},
        {U'ø', QStringLiteral("o")},   {U'Ø', QStringLiteral("O")},   {U'\u00A0', QStringLiteral(" ")},
        {U'Ł', QStringLiteral("L")},   {U'ł', QStringLiteral("l")},   {U'Œ', QStringLiteral("OE")},
        {U'œ', QStringLiteral("oe")},  {U'Đ', QStringLiteral("D")},   {U'đ', QStringLiteral("d")},
        {U'Ð', QStringLiteral("D")},   {U'ð', QStringLiteral("d")},   {U'Þ', QStringLiteral("Th")},
        {U'þ', QStringLiteral("th")},  {U'Ħ', QStringLiteral("H")},   {U'ħ', QStringLiteral("h")},
        {U'ı', QStringLiteral("i")},   {U'„', QStringLiteral("\"")},  {U'‚', QStringLiteral(",")},
        {U'«', QStringLiteral("<<")},  {U'»', QStringLiteral(">>")},  {U'€', QStringLiteral("EUR")},
    };
    QString out;
    // Goes by code point, not UTF-16 unit, so a character outside the BMP is kept, spelled or lost
    // as one.
    for (const char32_t code : text.toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        if (AnsiText::CanEncode(character)) {
            out += character;
            continue;
        }
        if (const auto found = spelled.constFind(code); found != spelled.constEnd()) {
            out += found.value();
            continue;
        }
        // An accented letter or a ligature: its compatibility decomposition
        // without the accents ("é" as "e", "ﬁ" as "fi"), when the code page
        // holds that.
        QString base;
        for (const QChar part : character.normalized(QString::NormalizationForm_KD))
            if (!part.isMark())
                base += part;
        // The decomposition is used only when it differs from the character and is itself
        // encodable, e.g. "é" becomes "e" after its combining accent is dropped; otherwise "?".
        if (!base.isEmpty() && base != character && AnsiText::CanEncode(base)) {
            out += base;
            continue;
        }
        out += u'?';
        if (!lost.contains(character))
            lost << character;
    }
    return out;
}

QString CodePoints(const QStringList& characters)
{
    QStringList named;
    for (const QString& character : characters)
        named << QStringLiteral("%1 (%2)").arg(character, CodePoint(character));
    return named.join(QStringLiteral(", "));
}

QString LineName(bool row, int line)
{
    // Lines are numbered from 1 in messages, so index 0 is "row 1".
    return QStringLiteral("%1 %2").arg(row ? QStringLiteral("row") : QStringLiteral("column")).arg(line);
}

QString FieldName(QuestionWriter::Field field)
{
    switch (field) {
    case QuestionWriter::Field::Title:
        return QStringLiteral("title");
    case QuestionWriter::Field::Answer:
        return QStringLiteral("answer");
    case QuestionWriter::Field::Comment:
        break;
    }
    // Comment, and any other value, is named "comment".
    return QStringLiteral("comment");
}

search::PuzzleClues CluesOf(const Puzzle& puzzle)
{
    return {puzzle.rows, puzzle.columns, puzzle.rowClues, puzzle.columnClues};
}

} // namespace

QString Refusal(const Puzzle& puzzle)
{
    // The order sets which reason is shown: unreadable first, then colour, then size, so a large
    // colour puzzle is reported as a colour puzzle.
    if (!puzzle.unreadable.isEmpty())
        return QStringLiteral("unreadable: %1").arg(puzzle.unreadable);
    if (puzzle.colour)
        return QStringLiteral("colour puzzle");
    if (puzzle.rows > kMaxLine || puzzle.columns > kMaxLine)
        return QStringLiteral("larger than %1: %2x%3").arg(kMaxLine).arg(puzzle.columns).arg(puzzle.rows);
    if (puzzle.rows < 1 || puzzle.columns < 1)
        return QStringLiteral("unreadable: no rows or no columns");
    // Each clue needs its runs plus one gap between runs; `need` starts at -1 to drop the gap
    // after the last. Example: {3,1,2} needs -1+4+2+3 = 8 cells and fits a line of 8. An empty
    // clue needs -1 and always fits; any count below 1 refuses. The sum is kept in a long.
    for (const bool row : {true, false}) {
        const auto& clues = row ? puzzle.rowClues : puzzle.columnClues;
        const int length = row ? puzzle.columns : puzzle.rows;
        for (size_t i = 0; i < clues.size(); ++i) {
            long need = -1;
            bool zero = false;
            for (int n : clues[i]) {
                need += long{n} + 1;
                zero |= n < 1;
            }
            if (zero || need > length)
                return QStringLiteral("clues that cannot fit their line: %1")
                    .arg(LineName(row, static_cast<int>(i) + 1));
        }
    }
    return QString();
}

QString CommentOf(const Puzzle& puzzle, QStringList* lost)
{
    QStringList parts;
    // Each part is simplified before it is tested, so a credit of only spaces is left out.
    if (!puzzle.author.simplified().isEmpty())
        parts << QStringLiteral("作者：") + puzzle.author.simplified();
    if (!puzzle.copyright.simplified().isEmpty())
        parts << puzzle.copyright.simplified();
    if (!puzzle.license.simplified().isEmpty())
        parts << QStringLiteral("ライセンス：") + puzzle.license.simplified();
    // Ideographic spaces between the parts (simplified() would make them ASCII).
    QStringList given;
    QString comment = Spellable(parts.join(QStringLiteral("　")), given);
    // `*lost` is replaced, not appended to, and is emptied when nothing was given up.
    if (lost)
        *lost = given;
    // The reader takes a third line that ends with a digit, or has a single
    // character, for the difficulty line.
    if (!comment.isEmpty() && (comment.size() < 2 || comment.back().isDigit()))
        comment += QStringLiteral("。");
    return comment;
}

QuestionText QuestionOf(const Puzzle& puzzle, int difficulty, QStringList* lost)
{
    QuestionText text;
    // A question file keeps its three texts exactly as read; only the difficulty and clues are set
    // here.
    if (puzzle.questionFile) {
        text.Title = puzzle.title;
        text.Answer = puzzle.answer;
        text.Comment = puzzle.comment;
    } else {
        QString title = puzzle.title.simplified();
        // Without a title the file's base name stands in, so the hint is never just "！".
        if (title.isEmpty())
            title = QFileInfo(puzzle.source).completeBaseName();
        text.Title = title + QStringLiteral("！");
        text.Answer = title + QStringLiteral("でした。");
        text.Comment = CommentOf(puzzle, lost);
    }
    text.Difficulty = difficulty;
    text.RowClues = puzzle.rowClues;
    text.ColumnClues = puzzle.columnClues;
    return text;
}

// The folder is given its trailing separator here, so callers may pass it with or without one.
Importer::Importer(const ImportSettings& settings, const QString& historyPath)
    : settings_(settings), historyPath_(historyPath), next_(settings.first)
{
    settings_.folder = Paths::AddDirSep(settings_.folder);
}

ImportResult Importer::Import(const Puzzle& puzzle)
{
    ImportResult result;
    result.source = puzzle.source;
    result.rows = puzzle.rows;
    result.columns = puzzle.columns;
    result.reason = Refusal(puzzle);
    if (!result.reason.isEmpty())
        return result;

    // The texts first: a title the code page cannot hold is refused before
    // any time is spent on the analysis.
    QStringList lost;
    // Difficulty 1 is only for the checks; the written copy gets the measured value further down.
    const QuestionText probe = QuestionOf(puzzle, 1, &lost);
    if (const auto fault = QuestionWriter::FindUnwritable(probe)) {
        // A CR or LF is reported as a line break, since it would split the field across lines of
        // the file; any other character is named with its code point.
        result.reason = fault->character == u"\r" || fault->character == u"\n"
                            ? QStringLiteral("a line break in the %1").arg(FieldName(fault->field))
                            : QStringLiteral("%1 character not in code page 932: %2 (%3)")
                                  .arg(FieldName(fault->field), fault->character, CodePoint(fault->character));
        return result;
    }
    // A line longer than the reader takes would make a file the game cannot open.
    if (const auto fault = QuestionWriter::FindOverlong(probe)) {
        result.reason = QStringLiteral("%1 longer than a line of a question file may be: %2 bytes, at most %3")
                            .arg(FieldName(fault->field))
                            .arg(fault->bytes)
                            .arg(fault->limit);
        return result;
    }

    search::AnalysisOptions options;
    options.budgetMs = settings_.budgetMs;
    const search::Analysis analysis = search::Analyse(CluesOf(puzzle), options);
    result.verdict = analysis.verdict;
    // Only a proven None refuses; Unique, Multiple or Unknown all go on to be written.
    if (analysis.verdict == search::Verdict::None) {
        result.reason = QStringLiteral("no picture fits the clues");
        return result;
    }
    // A question file's own difficulty is kept only when it is in 1..7; otherwise the analysis
    // decides.
    const bool keepDifficulty = puzzle.questionFile && puzzle.difficulty >= 1 && puzzle.difficulty <= 7;
    result.difficulty = keepDifficulty ? puzzle.difficulty : search::DifficultyOf(analysis);

    const QString path = FileNames::NextFreeQuestionPath(settings_.folder, settings_.prefix, next_);
    // An empty path means no free number was found for the prefix.
    if (path.isEmpty()) {
        result.reason = FileNames::NoFreeNumberReason(settings_.prefix, settings_.folder, settings_.first);
        return result;
    }
    QuestionText question = probe;
    question.Difficulty = result.difficulty;
    QString error;
    if (!QuestionWriter::Write(path, question, historyPath_, &error)) {
        result.reason = QStringLiteral("cannot write %1: %2").arg(path, error);
        return result;
    }
    // Called only once a file has been written, since the folder's content has changed.
    Paths::ForgetListings();
    result.written = true;
    result.file = path;
    // A credit line never costs the puzzle: what the code page cannot
    // spell becomes "?", and the person is told.
    if (!lost.isEmpty())
        result.notes << QStringLiteral("the comment has characters code page 932 lacks, written as \"?\": %1")
                            .arg(CodePoints(lost));
    if (analysis.verdict == search::Verdict::Multiple)
        result.notes << QStringLiteral("several pictures fit the clues");
    return result;
}

} // namespace velin::Exchange
