/*
 * Checks question clues, typed or drawn, against the solver's analysis and words the result for
 * the registration forms. OfTyped parses each typed text with ReadTyped, OfDrawing reads the runs
 * of a drawn board, and both hand the search's clues to OfClues. OfClues maps the analysis's
 * verdict onto this module's and, for a puzzle with no picture, picks a line to name. That line
 * comes from Explaining when the row and column totals differ, otherwise from PreviewOf, whose
 * line logic also drives the live preview of decided cells. BoxOf and the text functions turn an
 * outcome into the message shown.
 */
#include "authoring/ClueCheck.h"

#include "authoring/DrawingClues.h"
#include "puzzle/QuestionWriter.h"
#include "solver/search/Difficulty.h"
#include "solver/search/LineSweeps.h"

#include <QElapsedTimer>
#include <algorithm>
#include <array>
#include <numeric>

namespace velin::ClueCheck {

namespace {

// Rows and columns are clamped to this many before any line logic is built on them.
constexpr int kMax = search::kMaxLineCells;
// The most the analyses of the lines that may explain different totals
// take together; never more than the check's budget leaves.
constexpr int kExplainingMs = 500;

// Makes the line logic's clue of typed numbers; false when it cannot fit a
// line of `cells` cells (a 0 among the numbers cannot either).
bool ToLineClue(const std::vector<int>& numbers, int cells, search::LineClue& clue)
{
    clue.count = 0;
    // need is the shortest line the runs fit, each run plus one blank between them: -1 + Σ(n + 1).
    // For 3/1/2 it is -1 + 4 + 2 + 3 = 8, so the clue fits 8 cells but not 7; no numbers leaves -1
    // and an empty clue, which always fits.
    int need = -1;
    for (int n : numbers) {
        // A 0, a run longer than the line or a number beyond the clue's capacity fails at once.
        if (n < 1 || n > cells || clue.count == search::kMaxClueNumbers)
            return false;
        need += n + 1;
        clue.length[clue.count++] = static_cast<uint8_t>(n);
    }
    return need <= cells;
}

// One string per row, '#' for a filled cell and '.' for any other, read from the board's 1-based
// cells, in the form OfDrawing compares with the analysis's pictures.
QStringList TextRows(const BoardModel& model, int rows, int columns)
{
    QStringList picture;
    for (int r = 1; r <= rows; ++r) {
        QString row;
        for (int c = 1; c <= columns; ++c)
            row += model.Board[r][c] == kFilled ? u'#' : u'.';
        picture << row;
    }
    return picture;
}

// The first line of a preview's outlines in the order line logic meets
// them: rows before columns, lower numbers first.
std::optional<ClueLine> FirstOutlined(const Preview& preview)
{
    std::optional<ClueLine> first;
    // A row comes before any column; within one direction the lower line number wins.
    const auto earlier = [](const ClueLine& a, const ClueLine& b) { return a.row != b.row ? a.row : a.line < b.line; };
    // Both lists are searched, so the earliest line over unfit and contradicting ones is returned,
    // or none when both are empty.
    for (const auto* lines : {&preview.unfit, &preview.contradicting})
        for (const ClueLine& line : *lines)
            if (!first || earlier(line, *first))
                first = line;
    return first;
}

// The lines whose clue alone, changed by `difference` filled cells (a row's
// total less by it, a column's more), could be the mistake: left out, the
// other lines meet no contradiction in line logic and decide every cell of
// that line, with the total it then needs; and the puzzle with that line's
// clue read from those cells is not proved to have no picture (each such
// analysis shares `budgetMs`; one that runs out of it does not rule its
// line out). A line that fits no line of its length is the only one that
// can be the mistake.
std::vector<ClueLine> Explaining(const search::PuzzleClues& clues, int difference, int budgetMs)
{
    const int rows = std::clamp(clues.rows, 0, kMax);
    const int columns = std::clamp(clues.columns, 0, kMax);
    search::LineSweeps sweeps(rows, columns);
    // Bit r of fitRows (bit c of fitColumns) marks a line whose clue fits; the line logic below
    // only ever runs on these.
    uint64_t fitRows = 0;
    uint64_t fitColumns = 0;
    std::vector<ClueLine> unfit;
    for (int r = 0; r < rows && r < static_cast<int>(clues.rowClues.size()); ++r) {
        if (ToLineClue(clues.rowClues[static_cast<size_t>(r)], columns, sweeps.rowClues[r]))
            fitRows |= uint64_t{1} << r;
        else
            unfit.push_back({true, r + 1});
    }
    for (int c = 0; c < columns && c < static_cast<int>(clues.columnClues.size()); ++c) {
        if (ToLineClue(clues.columnClues[static_cast<size_t>(c)], rows, sweeps.columnClues[c]))
            fitColumns |= uint64_t{1} << c;
        else
            unfit.push_back({false, c + 1});
    }
    std::vector<ClueLine> lines;
    // With two or more lines that fit nothing, no single line can be the mistake, so none is
    // named.
    if (unfit.size() > 1)
        return lines;
    QElapsedTimer spent;
    spent.start();
    for (const bool row : {true, false}) {
        const auto& texts = row ? clues.rowClues : clues.columnClues;
        const int length = row ? columns : rows;
        for (int i = 0; i < static_cast<int>(texts.size()) && i < (row ? rows : columns); ++i) {
            const ClueLine line{row, i + 1};
            // When exactly one line does not fit, it is the only candidate and every other line is
            // skipped.
            if (!unfit.empty() && unfit.front() != line)
                continue;
            int total = 0;
            for (int n : texts[static_cast<size_t>(i)])
                total += n;
            // difference is the row total less the column total. With rows totalling 20 and
            // columns 18 it is 2: a row whose numbers add to 7 would need 5 filled cells, and a
            // column adding to 4 would need 6.
            const int need = row ? total - difference : total + difference;
            // A total that no line of this length can hold rules the line out without running line
            // logic.
            if (need < 0 || need > length)
                continue;
            const uint64_t bit = uint64_t{1} << i;
            // The candidate's bit is cleared so that line logic runs on every other fitting line,
            // without it.
            sweeps.activeRows = row ? fitRows & ~bit : fitRows;
            sweeps.activeColumns = row ? fitColumns : fitColumns & ~bit;
            // If the other lines already contradict one another, changing this line alone cannot
            // help.
            if (!sweeps.Run().consistent)
                continue;
            // The line's cells as the other lines decide them.
            const auto at = [&sweeps, row, i](uint64_t (search::LineSweeps::*cells)(int) const, int k) {
                // The member pointer picks which mask is read; a row reads bit k of its own mask,
                // while a column reads its bit i in row k's mask.
                return row ? ((sweeps.*cells)(i) >> k & 1) != 0 : ((sweeps.*cells)(k) >> i & 1) != 0;
            };
            std::vector<int> runs;
            int run = 0;
            bool open = false;
            // Runs of filled cells are counted left to right, or top to bottom: cells ##.### give
            // runs 2 and 3.
            for (int k = 0; k < length; ++k) {
                open |= at(&search::LineSweeps::OpenInRow, k);
                if (at(&search::LineSweeps::FilledInRow, k)) {
                    ++run;
                    continue;
                }
                if (run > 0)
                    runs.push_back(run);
                run = 0;
            }
            if (run > 0)
                runs.push_back(run);
            // The candidate needs every one of its cells decided by the other lines, and exactly
            // the total it would need.
            if (open || std::accumulate(runs.begin(), runs.end(), 0) != need)
                continue;
            // With budget left, the clue read off the cells is put in and the puzzle analysed
            // again; once the budget is spent, the candidate stays named unchecked.
            const int left = budgetMs - static_cast<int>(spent.elapsed());
            if (left > 0) {
                search::PuzzleClues mended = clues;
                (row ? mended.rowClues : mended.columnClues)[static_cast<size_t>(i)] = runs;
                search::AnalysisOptions options;
                options.budgetMs = left;
                // Proved to have no picture even with this line's clue, the line cannot be the
                // mistake on its own.
                if (search::Analyse(mended, options).verdict == search::Verdict::None)
                    continue;
            }
            lines.push_back(line);
        }
    }
    return lines;
}

} // namespace

TypedLine ReadTyped(const QString& text)
{
    // Empty text is reported as untyped and nothing more; any character but a digit or '/' gives a
    // Character fault naming it, with a surrogate pair kept whole.
    TypedLine typed;
    typed.typed = !text.isEmpty();
    if (!typed.typed)
        return typed;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'/' || (c >= u'0' && c <= u'9'))
            continue;
        typed.fault = TypedLine::Fault::Character;
        typed.character = text.mid(i, c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1);
        return typed;
    }
    std::vector<int> numbers;
    // Each '/'-separated part is one number; an empty part, as in "3//2", "/3" or "3/", is a
    // Separator fault.
    for (const QStringView part : QStringView(text).split(u'/')) {
        if (part.isEmpty()) {
            typed.fault = TypedLine::Fault::Separator;
            return typed;
        }
        int value = 0;
        for (const QChar digit : part)
            value = std::min(value * 10 + (digit.unicode() - u'0'), 10000);
        numbers.push_back(value);
    }
    // A 0 among several numbers, as in "3/0/2", is a Zero fault; "0" alone is readable and gives
    // no numbers.
    if (numbers.size() > 1 && std::find(numbers.begin(), numbers.end(), 0) != numbers.end()) {
        typed.fault = TypedLine::Fault::Zero;
        return typed;
    }
    typed.readable = true;
    // "0" is the empty line, as the analysis reads a loaded question.
    if (numbers.front() != 0)
        typed.numbers = std::move(numbers);
    return typed;
}

Outcome OfClues(const search::PuzzleClues& clues, int budgetMs)
{
    search::AnalysisOptions options;
    options.budgetMs = budgetMs;
    // The ceiling is never below the window's ceiling, even when the budget is shorter.
    options.ceilingMs = std::max(budgetMs, search::kWindowCeilingMs);
    const search::Analysis analysis = search::Analyse(clues, options);
    Outcome outcome;
    outcome.micros = analysis.micros;
    outcome.measuredDifficulty = search::DifficultyOf(analysis);
    outcome.pictures = analysis.solutions;
    switch (analysis.verdict) {
    case search::Verdict::Unique:
        outcome.verdict = Verdict::Unique;
        break;
    case search::Verdict::Multiple:
        outcome.verdict = Verdict::Several;
        // Where two pictures came back, the cells where the first two differ are kept for marking.
        if (analysis.solutions.size() >= 2)
            outcome.differing = Differences(analysis.solutions[0], analysis.solutions[1]);
        break;
    case search::Verdict::None: {
        outcome.verdict = Verdict::NoPicture;
        const auto total = [](const std::vector<std::vector<int>>& lines) {
            int sum = 0;
            for (const auto& numbers : lines)
                for (int n : numbers)
                    sum += n;
            return sum;
        };
        outcome.rowTotal = total(clues.rowClues);
        outcome.columnTotal = total(clues.columnClues);
        // When the totals differ, Explaining gets at most 500 ms, less as the analysis used up the
        // budget; with none left, its candidates go unchecked.
        if (outcome.rowTotal != outcome.columnTotal)
            outcome.explaining =
                Explaining(clues, outcome.rowTotal - outcome.columnTotal,
                           std::min<int>(kExplainingMs, budgetMs - static_cast<int>(analysis.micros / 1000)));
        // A line Explaining found is the contradiction; otherwise the clues are written back to
        // text and previewed, and the first outlined line is named, row 1 when none is.
        if (!outcome.explaining.empty()) {
            outcome.contradiction = outcome.explaining.front();
            break;
        }
        QStringList rowTexts;
        QStringList columnTexts;
        for (const auto& numbers : clues.rowClues)
            rowTexts << QuestionWriter::ClueText(numbers);
        for (const auto& numbers : clues.columnClues)
            columnTexts << QuestionWriter::ClueText(numbers);
        const Preview preview = PreviewOf(clues.rows, clues.columns, rowTexts, columnTexts);
        outcome.contradiction = FirstOutlined(preview).value_or(ClueLine{true, 1});
        break;
    }
    case search::Verdict::Unknown:
        outcome.verdict = Verdict::Unknown;
        break;
    }
    return outcome;
}

Outcome OfTyped(const QStringList& rowClues, const QStringList& columnClues, int budgetMs)
{
    // The clues as the file will hold them, so the verdict is the one
    // velin-check --analyse gives for the file once written.
    const auto rows = static_cast<int>(std::min<qsizetype>(rowClues.size(), kMaxLine));
    const auto columns = static_cast<int>(std::min<qsizetype>(columnClues.size(), kMaxLine));
    search::PuzzleClues clues;
    clues.rows = rows;
    clues.columns = columns;
    bool allRead = true;
    const auto take = [&allRead](const QStringList& texts, int lines, std::vector<std::vector<int>>& into) {
        for (int i = 0; i < lines; ++i) {
            const TypedLine typed = ReadTyped(texts.at(i));
            // A line fits only when it is readable and has no more than kMaxLine numbers, none of
            // them above kMaxLine.
            const bool fits =
                typed.readable && typed.numbers.size() <= static_cast<size_t>(kMaxLine) &&
                std::all_of(typed.numbers.begin(), typed.numbers.end(), [](int n) { return n <= kMaxLine; });
            // A line that cannot be read gets a 0 among its numbers, which
            // no picture fits.
            into.push_back(fits ? typed.numbers : std::vector<int>{0, 0});
            allRead = allRead && fits;
        }
    };
    take(rowClues, rows, clues.rowClues);
    take(columnClues, columns, clues.columnClues);
    Outcome outcome = OfClues(clues, budgetMs);
    // Zeroed totals are equal, so BoxOf leaves out the totals text, and no explaining line is
    // named; the preview of the raw texts names the first outlined line, and when none is outlined
    // the line OfClues chose stays.
    if (outcome.verdict == Verdict::NoPicture && !allRead) {
        // Name the line by the texts as typed: an unreadable text is one the
        // search's clues no longer show, and adds nothing to the totals.
        outcome.rowTotal = outcome.columnTotal = 0;
        outcome.explaining.clear();
        const Preview preview = PreviewOf(rows, columns, rowClues, columnClues);
        if (const auto first = FirstOutlined(preview))
            outcome.contradiction = first;
    }
    return outcome;
}

Outcome OfDrawing(const BoardModel& model, int rows, int columns, int budgetMs)
{
    search::PuzzleClues clues;
    clues.rows = rows;
    clues.columns = columns;
    // Each drawn row and column gives its runs of filled cells as its clue.
    for (int r = 1; r <= rows; ++r)
        clues.rowClues.push_back(DrawingClues::RowRuns(model, r, columns));
    for (int c = 1; c <= columns; ++c)
        clues.columnClues.push_back(DrawingClues::ColumnRuns(model, c, rows));
    Outcome outcome = OfClues(clues, budgetMs);
    if (outcome.verdict == Verdict::Several) {
        // The drawing is one of the pictures; show where another one, which
        // may be either that the analysis found, differs from it.
        const QStringList drawn = TextRows(model, rows, columns);
        for (const QStringList& picture : outcome.pictures) {
            if (picture != drawn) {
                outcome.differing = Differences(drawn, picture);
                break;
            }
        }
    }
    return outcome;
}

// Only the area both pictures cover is compared; each differing cell is given 1-based, row first.
std::vector<Cell> Differences(const QStringList& one, const QStringList& other)
{
    std::vector<Cell> cells;
    for (int r = 0; r < one.size() && r < other.size(); ++r)
        for (int c = 0; c < one.at(r).size() && c < other.at(r).size(); ++c)
            if (one.at(r).at(c) != other.at(r).at(c))
                cells.push_back({r + 1, c + 1});
    return cells;
}

int Preview::MeasuredDifficulty() const
{
    // Only a preview with every line typed, readable and consistent that also reports itself
    // complete gets a figure; otherwise the result is 0.
    if (!allTyped || !Complete())
        return 0;
    search::Analysis analysis;
    // The figure is rated as for a unique puzzle solved by line logic alone, in the preview's
    // number of sweeps.
    analysis.verdict = search::Verdict::Unique;
    analysis.solvedByLines = analysis.solvedWithoutSearch = true;
    analysis.lineCycles = sweeps;
    return search::DifficultyOf(analysis);
}

bool Preview::Outlined(const ClueLine& line) const
{
    return std::find(unfit.begin(), unfit.end(), line) != unfit.end() ||
           std::find(contradicting.begin(), contradicting.end(), line) != contradicting.end();
}

Preview PreviewOf(int rows, int columns, const QStringList& rowClues, const QStringList& columnClues)
{
    Preview preview;
    preview.rows = std::clamp(rows, 0, kMax);
    preview.columns = std::clamp(columns, 0, kMax);
    // Every cell starts undecided; with no rows or no columns, the empty preview goes back at
    // once.
    preview.cells.assign(static_cast<size_t>(preview.rows * preview.columns), kUndecided);
    if (preview.rows == 0 || preview.columns == 0)
        return preview;

    search::LineSweeps sweeps(preview.rows, preview.columns);
    // Lines start inactive and take turns them on only when typed, readable and fitting, so an
    // untyped line neither takes part nor is outlined.
    sweeps.activeRows = sweeps.activeColumns = 0;
    const auto take = [&](bool row, const QStringList& texts, int lines, int cells, search::LineClue* clue,
                          uint64_t& active) {
        for (int i = 0; i < lines && i < texts.size(); ++i) {
            const TypedLine typed = ReadTyped(texts.at(i));
            if (!typed.typed)
                continue;
            if (!typed.readable || !ToLineClue(typed.numbers, cells, clue[i])) {
                preview.unfit.push_back({row, i + 1});
                continue;
            }
            active |= uint64_t{1} << i;
        }
    };
    take(true, rowClues, preview.rows, preview.columns, sweeps.rowClues, sweeps.activeRows);
    take(false, columnClues, preview.columns, preview.rows, sweeps.columnClues, sweeps.activeColumns);

    // A line in contradiction is left out and line logic starts again, so
    // the picture shows what the other lines decide, and every line that
    // disagrees with them is found, not only the first.
    search::LineSweeps::Outcome outcome;
    while (!(outcome = sweeps.Run()).consistent) {
        preview.contradicting.push_back({outcome.failedRow, outcome.failedLine + 1});
        (outcome.failedRow ? sweeps.activeRows : sweeps.activeColumns) &= ~(uint64_t{1} << outcome.failedLine);
    }

    preview.sweeps = outcome.sweeps;
    // allTyped holds only when no line was left out, whether for being untyped, unfit or
    // contradicting.
    preview.allTyped = sweeps.activeRows == search::LineMask(preview.rows) &&
                       sweeps.activeColumns == search::LineMask(preview.columns);
    for (int r = 0; r < preview.rows; ++r) {
        for (int c = 0; c < preview.columns; ++c) {
            // Cells are row-major, with cell (r, c) at r * columns + c; a cell in neither mask
            // stays undecided.
            int8_t& cell = preview.cells[static_cast<size_t>(r * preview.columns + c)];
            if (sweeps.FilledInRow(r) >> c & 1) {
                cell = kFilled;
                ++preview.filled;
            } else if (sweeps.BlankInRow(r) >> c & 1) {
                cell = kBlank;
                ++preview.blank;
            }
        }
    }
    return preview;
}

PreviewLayout LayoutPreview(int rows, int columns, double width, double height, double numberRoom)
{
    PreviewLayout layout;
    // A grid with no rows or columns gets the default layout.
    if (rows < 1 || columns < 1)
        return layout;
    // numberRoom comes off both the width and the height; cells are square at the smaller of the
    // two fits, and the grid is centred in what is left. With width 300, height 200, numberRoom
    // 50, 20 columns and 10 rows: across is 250, down is 150, cell is min(12.5, 15) = 12.5, left
    // is 0 and top is 12.5.
    const double across = std::max(0.0, width - numberRoom);
    const double down = std::max(0.0, height - numberRoom);
    layout.cell = std::min(across / columns, down / rows);
    layout.left = (across - layout.cell * columns) / 2;
    layout.top = (down - layout.cell * rows) / 2;
    return layout;
}

QString PreviewName()
{
    return QStringLiteral("縦・横方向データのプレビュー");
}

QString PreviewDescription(const Preview& preview)
{
    const int total = preview.rows * preview.columns;
    QString text = QStringLiteral("全%1マス中 決定%2マス（塗り%3・空白%4）、未決定%5マス。")
                       .arg(total)
                       .arg(preview.Decided())
                       .arg(preview.filled)
                       .arg(preview.blank)
                       .arg(total - preview.Decided());
    const auto list = [](const std::vector<ClueLine>& lines, bool row) {
        QStringList numbers;
        for (const ClueLine& line : lines)
            if (line.row == row)
                numbers << QString::number(line.line);
        return numbers.join(u'、');
    };
    const struct {
        const std::vector<ClueLine>* lines;
        QString what;
    } kinds[] = {{&preview.unfit, QStringLiteral("収まらない")}, {&preview.contradicting, QStringLiteral("矛盾する")}};
    // Unfit lines are listed before contradicting ones, rows before columns within each kind, and
    // a kind or direction with no lines adds nothing.
    for (const auto& kind : kinds) {
        for (const bool row : {true, false}) {
            const QString numbers = list(*kind.lines, row);
            if (!numbers.isEmpty())
                text += kind.what + (row ? QStringLiteral("行(横方向)：") : QStringLiteral("桁(縦方向)：")) + numbers +
                        u'。';
        }
    }
    // The closing sentence is added only when the preview is complete and no line is outlined.
    if (preview.Complete() && preview.unfit.empty() && preview.contradicting.empty())
        text += QStringLiteral("すべてのマスが決まりました。");
    return text;
}

QString DifferingDescription(int cells)
{
    return QStringLiteral("赤の%1マスは、もう一つの答えと違うマスです。").arg(cells);
}

std::optional<Box> BoxOf(const Outcome& outcome)
{
    // A box goes only to a no-picture, several-picture or unknown verdict, or to a unique one that
    // needs guessing; any other unique verdict gets none.
    switch (outcome.verdict) {
    case Verdict::NoPicture: {
        // Totals that differ are the first thing to put right, and say more
        // than the line where line logic first ran into them.
        QString text;
        if (outcome.rowTotal != outcome.columnTotal) {
            text = TotalsText(outcome.rowTotal, outcome.columnTotal) + QStringLiteral("\r\n");
            if (!outcome.explaining.empty())
                text += ExplainingText(outcome.explaining) + QStringLiteral("\r\n");
        }
        return Box{text + NoPictureText(), NoPictureTitle(), false};
    }
    case Verdict::Several:
        return Box{SeveralText(), QuestionTitle(), true, true};
    case Verdict::Unknown:
        return Box{UnknownText(), QuestionTitle(), true};
    case Verdict::Unique:
        break;
    }
    if (outcome.NeedsGuessing())
        return Box{GuessingText(), QuestionTitle(), true};
    return std::nullopt;
}

QString NoPictureText()
{
    return QStringLiteral("この縦・横方向データに合う絵はありません。\r\n再設定して下さい。");
}

QString NoPictureTitle()
{
    return QStringLiteral("登録データ再設定");
}

QString SeveralText()
{
    return QStringLiteral("この問題には答えが複数あります。このまま登録しますか？\r\n"
                          "（もう一つの答えとの違いを赤で示しています）");
}

QString GuessingText()
{
    return QStringLiteral("この問題は推測しないと解けません（パソコンでは解き終わりません）。このまま登録しますか？");
}

QString UnknownText()
{
    return QStringLiteral("答えが一つかどうか、時間内に確かめられませんでした。このまま登録しますか？");
}

QString QuestionTitle()
{
    return QStringLiteral("問題の確認");
}

QString TotalsText(int rowTotal, int columnTotal)
{
    return QStringLiteral("行の合計 %1 と桁の合計 %2 が違います。").arg(rowTotal).arg(columnTotal);
}

QString ExplainingText(const std::vector<ClueLine>& lines)
{
    // A few lines are named; more than that say little.
    constexpr size_t kNamed = 5;
    QStringList names;
    // At most five lines are named, with "など" added after them when there are more; one line is
    // asked to be looked at directly, several as "any one of these".
    for (size_t i = 0; i < lines.size() && i < kNamed; ++i)
        names << (lines[i].row ? QStringLiteral("行(横方向)") : QStringLiteral("桁(縦方向)")) +
                     QString::number(lines[i].line) + QStringLiteral("番目");
    QString text = names.join(u'、');
    if (lines.size() > kNamed)
        text += QStringLiteral("など");
    return text + (lines.size() == 1 ? QStringLiteral("の数字を見直して下さい。")
                                     : QStringLiteral("のどれかの数字を見直して下さい。"));
}

int ShownDifficulty(const Outcome& outcome)
{
    // Any verdict but Unique shows kNotOnePicture instead of a figure.
    return outcome.verdict == Verdict::Unique ? outcome.measuredDifficulty : kNotOnePicture;
}

QString MeasuredText(int difficulty)
{
    // kNotOnePicture shows a dash, a positive figure shows its number, and 0 or less gives an
    // empty string.
    if (difficulty == kNotOnePicture)
        return QStringLiteral("計測難易度 −");
    return difficulty > 0 ? QStringLiteral("計測難易度 %1").arg(difficulty) : QString();
}

} // namespace velin::ClueCheck
