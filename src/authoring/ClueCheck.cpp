#include "authoring/ClueCheck.h"

#include "authoring/DrawingClues.h"
#include "authoring/QuestionWriter.h"
#include "board/QuestionFile.h"
#include "solver/search/Difficulty.h"
#include "solver/search/LineSweeps.h"

#include <algorithm>
#include <array>

namespace velin::ClueCheck {

namespace {

constexpr int kMax = search::kMaxLineCells;

// Makes the line logic's clue of typed numbers; false when it cannot fit a
// line of `cells` cells (a 0 among the numbers cannot either).
bool ToLineClue(const std::vector<int>& numbers, int cells, search::LineClue& clue)
{
    clue.count = 0;
    int need = -1;
    for (int n : numbers) {
        if (n < 1 || n > cells || clue.count == search::kMaxClueNumbers)
            return false;
        need += n + 1;
        clue.length[clue.count++] = static_cast<uint8_t>(n);
    }
    return need <= cells;
}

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
    const auto earlier = [](const ClueLine& a, const ClueLine& b) { return a.row != b.row ? a.row : a.line < b.line; };
    for (const auto* lines : {&preview.unfit, &preview.contradicting})
        for (const ClueLine& line : *lines)
            if (!first || earlier(line, *first))
                first = line;
    return first;
}

} // namespace

TypedLine ReadTyped(const QString& text)
{
    TypedLine typed;
    typed.typed = !text.trimmed().isEmpty();
    if (!typed.typed)
        return typed;
    std::array<int16_t, kMaxLine + 1> clue{};
    typed.readable = QuestionFile::ParseClue(QuestionFile::DisplayTextOf(text), clue);
    if (!typed.readable)
        return typed;
    for (int k = 1; k <= clue[0]; ++k)
        typed.numbers.push_back(clue[k]);
    // "0" is the empty line, as the analysis reads a loaded question.
    if (typed.numbers.size() == 1 && typed.numbers[0] == 0)
        typed.numbers.clear();
    return typed;
}

Outcome OfClues(const search::PuzzleClues& clues, int budgetMs)
{
    search::AnalysisOptions options;
    options.budgetMs = budgetMs;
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
        if (analysis.solutions.size() >= 2)
            outcome.differing = Differences(analysis.solutions[0], analysis.solutions[1]);
        break;
    case search::Verdict::None: {
        outcome.verdict = Verdict::NoPicture;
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
    // The clues as the loader would put them on the board, so the verdict is
    // the one velin-check --analyse gives for the file once written.
    BoardModel model;
    const auto take = [](const QStringList& texts, Grid61& clues) {
        for (int i = 0; i < texts.size() && i < kMaxLine; ++i) {
            std::array<int16_t, kMaxLine + 1> clue{};
            // An unreadable line gets a 0 among its numbers, which no
            // picture fits.
            if (!QuestionFile::ParseClue(QuestionFile::DisplayTextOf(texts.at(i)), clue) || clue[0] == 0)
                clue = {2, 0, 0};
            clues[i + 1] = clue;
        }
    };
    take(rowClues, model.RowClues);
    take(columnClues, model.ColumnClues);
    const auto rows = static_cast<int>(std::min<qsizetype>(rowClues.size(), kMaxLine));
    const auto columns = static_cast<int>(std::min<qsizetype>(columnClues.size(), kMaxLine));
    Outcome outcome = OfClues(search::CluesOf(model, rows, columns), budgetMs);
    if (outcome.verdict == Verdict::NoPicture) {
        // Name the line by the texts as typed: an unreadable text is one the
        // search's clues no longer show.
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
    if (!allTyped || !Complete())
        return 0;
    search::Analysis analysis;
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
    preview.cells.assign(static_cast<size_t>(preview.rows * preview.columns), kUndecided);
    if (preview.rows == 0 || preview.columns == 0)
        return preview;

    search::LineSweeps sweeps(preview.rows, preview.columns);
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
    preview.allTyped = sweeps.activeRows == search::LineMask(preview.rows) &&
                       sweeps.activeColumns == search::LineMask(preview.columns);
    for (int r = 0; r < preview.rows; ++r) {
        for (int c = 0; c < preview.columns; ++c) {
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
    if (rows < 1 || columns < 1)
        return layout;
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
    for (const auto& kind : kinds) {
        for (const bool row : {true, false}) {
            const QString numbers = list(*kind.lines, row);
            if (!numbers.isEmpty())
                text += kind.what + (row ? QStringLiteral("行(横方向)：") : QStringLiteral("桁(縦方向)：")) + numbers +
                        u'。';
        }
    }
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
    switch (outcome.verdict) {
    case Verdict::NoPicture:
        return Box{NoPictureText(), NoPictureTitle(), false};
    case Verdict::Several:
        return Box{SeveralText(), QuestionTitle(), true};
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

QString MeasuredText(int difficulty)
{
    return difficulty > 0 ? QStringLiteral("計測難易度 %1").arg(difficulty) : QString();
}

} // namespace velin::ClueCheck
