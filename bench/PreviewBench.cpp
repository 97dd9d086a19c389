// velin-bench-preview
//
// Figures for what the registration form works out while an author types
// clues, headless, in wall-clock time:
//  - the preview (complete line logic on the clues typed so far) of 60 x 60
//    clue sets: a generated puzzle that line logic finishes in many sweeps,
//    a random picture (line logic stalls early), rows only, and the rows of
//    one picture with the columns of another, and full rows with the
//    columns of a random picture (each of its 60 contradictions means line
//    logic starts again without that line); the median and the
//    slowest of repeated runs, against the goal of 50 ms;
//  - an author typing the generated puzzle line by line: the preview after
//    each of its 120 lines, the slowest and the sum;
//  - the preview worked out, drawn (offscreen, at the form's size) and
//    shown, as the form does after each line;
//  - the check before writing (the analysis, bounded by 2 s) on the same
//    sets and on the generated one with a run added to a row (the totals
//    differ, and the lines that explain it are looked for), and the slowest
//    against 2 s.
#include "BenchPlatform.h"
#include "authoring/ClueCheck.h"
#include "generator/Generator.h"
#include "puzzle/QuestionWriter.h"
#include "ui/authoring/PreviewPicture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace velin;

namespace {

constexpr int kSide = 60;
constexpr double kPreviewGoalMs = 50;

struct Typed {
    QString name;
    QStringList rows;
    QStringList columns;
};

Typed TypedOf(const QString& name, const generator::Picture& picture)
{
    Typed typed{name, {}, {}};
    for (int r = 0; r < picture.rows; ++r)
        typed.rows << QuestionWriter::ClueText(generator::RunsOf(picture.cells[size_t(r)]));
    for (int c = 0; c < picture.columns; ++c)
        typed.columns << QuestionWriter::ClueText(generator::RunsOf(picture.Column(c)));
    return typed;
}

generator::Picture RandomPicture(uint32_t seed)
{
    std::mt19937 random(seed);
    generator::Picture picture(kSide, kSide);
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            picture.Set(r, c, random() % 2);
    return picture;
}

double Ms(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    const bench::GamePlatform platform;

    std::printf("Preview and check of 60 x 60 clue sets (goal: preview under %.0f ms, check under %d ms)\n\n",
                kPreviewGoalMs, ClueCheck::kBudgetMs);

    std::vector<Typed> sets;
    generator::Request request;
    request.rows = request.columns = kSide;
    request.difficulty = 4;
    request.seed = 1;
    const generator::Outcome made = generator::Generate(request);
    if (made.made)
        sets.push_back(TypedOf(QStringLiteral("generated, difficulty 4"), made.picture));
    else
        std::printf("(no generated 60 x 60 puzzle at difficulty 4 with seed 1)\n");
    sets.push_back(TypedOf(QStringLiteral("random picture"), RandomPicture(60)));
    Typed rowsOnly = sets.front();
    rowsOnly.name = QStringLiteral("rows only");
    rowsOnly.columns = QStringList(kSide, QString());
    sets.push_back(rowsOnly);
    Typed mixed = TypedOf(QStringLiteral("rows of one, columns of another"), RandomPicture(61));
    mixed.columns = TypedOf(QString(), RandomPicture(62)).columns;
    sets.push_back(mixed);
    // Every column contradicts the full rows: line logic starts again 60 times.
    Typed full = TypedOf(QStringLiteral("full rows, columns of a random one"), RandomPicture(63));
    full.rows = QStringList(kSide, QStringLiteral("60"));
    sets.push_back(full);
    // A run typed too many in one row: the totals differ, and the check
    // looks for the lines that explain it.
    if (made.made) {
        Typed typo = sets.front();
        typo.name = QStringLiteral("generated, a run added to a row");
        for (QString& row : typo.rows) {
            if (row.split(u'/').size() < kSide / 2 - 1 && row != QLatin1String("0")) {
                row += QStringLiteral("/1");
                break;
            }
        }
        sets.push_back(typo);
    }

    std::printf("%-34s %8s %8s %8s %10s %6s\n", "set", "median", "slowest", "decided", "outlined", "goal");
    double slowestPreview = 0;
    for (const Typed& set : sets) {
        std::vector<double> times;
        ClueCheck::Preview preview;
        for (int run = 0; run < 50; ++run) {
            QElapsedTimer timer;
            timer.start();
            preview = ClueCheck::PreviewOf(kSide, kSide, set.rows, set.columns);
            times.push_back(Ms(timer));
        }
        const double slowest = *std::max_element(times.begin(), times.end());
        slowestPreview = std::max(slowestPreview, slowest);
        std::printf("%-34s %6.2fms %6.2fms %8d %10zu %6s\n", qPrintable(set.name), Median(times), slowest,
                    preview.Decided(), preview.unfit.size() + preview.contradicting.size(),
                    slowest < kPreviewGoalMs ? "met" : "MISSED");
    }

    // An author typing the first set: every row, then every column, with the
    // preview after each line.
    if (made.made) {
        const Typed& whole = sets.front();
        QStringList rows(kSide, QString());
        QStringList columns(kSide, QString());
        std::vector<double> times;
        double sum = 0;
        for (int line = 0; line < 2 * kSide; ++line) {
            if (line < kSide)
                rows[line] = whole.rows.at(line);
            else
                columns[line - kSide] = whole.columns.at(line - kSide);
            QElapsedTimer timer;
            timer.start();
            const ClueCheck::Preview preview = ClueCheck::PreviewOf(kSide, kSide, rows, columns);
            times.push_back(Ms(timer));
            sum += times.back();
            if (line == 2 * kSide - 1 && !preview.Complete())
                std::printf("(the typed puzzle was not decided whole)\n");
        }
        const double slowest = *std::max_element(times.begin(), times.end());
        slowestPreview = std::max(slowestPreview, slowest);
        std::printf("\ntyping the generated puzzle, 120 lines: slowest preview %.2f ms, median %.2f ms, all %.1f ms\n",
                    slowest, Median(times), sum);
    }

    // The picture as the form shows it: 2400 twips square.
    PreviewPicture picture;
    picture.resize(160, 160);
    picture.show();
    QApplication::processEvents();
    std::printf("\n%-34s %8s %8s\n", "line logic and drawing, as shown", "median", "slowest");
    double slowestShown = 0;
    for (const Typed& set : sets) {
        std::vector<double> times;
        for (int run = 0; run < 20; ++run) {
            QElapsedTimer timer;
            timer.start();
            picture.Show(ClueCheck::PreviewOf(kSide, kSide, set.rows, set.columns));
            picture.repaint();
            times.push_back(Ms(timer));
        }
        const double slowest = *std::max_element(times.begin(), times.end());
        slowestShown = std::max(slowestShown, slowest);
        std::printf("%-34s %6.2fms %6.2fms\n", qPrintable(set.name), Median(times), slowest);
    }

    std::printf("\n%-34s %10s %10s %10s\n", "check before writing", "verdict", "difficulty", "time");
    double slowestCheck = 0;
    for (const Typed& set : sets) {
        if (set.name == QLatin1String("rows only"))
            continue;
        QElapsedTimer timer;
        timer.start();
        const ClueCheck::Outcome outcome = ClueCheck::OfTyped(set.rows, set.columns);
        const double ms = Ms(timer);
        slowestCheck = std::max(slowestCheck, ms);
        const char* verdict = outcome.verdict == ClueCheck::Verdict::Unique      ? "unique"
                              : outcome.verdict == ClueCheck::Verdict::Several   ? "several"
                              : outcome.verdict == ClueCheck::Verdict::NoPicture ? "none"
                                                                                 : "unknown";
        std::printf("%-34s %10s %10d %8.1fms", qPrintable(set.name), verdict, outcome.measuredDifficulty, ms);
        if (outcome.rowTotal != outcome.columnTotal)
            std::printf("  totals %d/%d, %zu lines named", outcome.rowTotal, outcome.columnTotal,
                        outcome.explaining.size());
        std::printf("\n");
    }

    std::printf("\npreview: slowest %.2f ms, goal %.0f ms %s\n", slowestPreview, kPreviewGoalMs,
                slowestPreview < kPreviewGoalMs ? "met" : "MISSED");
    std::printf("preview shown, line logic and drawing: slowest %.2f ms, goal %.0f ms %s\n", slowestShown,
                kPreviewGoalMs, slowestShown < kPreviewGoalMs ? "met" : "MISSED");
    std::printf("check: slowest %.0f ms, bound %d ms %s\n", slowestCheck, ClueCheck::kBudgetMs,
                slowestCheck <= ClueCheck::kBudgetMs + 50 ? "kept" : "EXCEEDED");
    return 0;
}
