#include "generator/Generator.h"

#include "generator/GameSolver.h"
#include "generator/Repair.h"
#include "generator/SeededRandom.h"
#include "generator/Shapes.h"
#include "generator/Sweeps.h"
#include "solver/search/Difficulty.h"

#include <QElapsedTimer>
#include <algorithm>

namespace velin::generator {

namespace {

// The sweeps of line logic that make difficulty 1 to 5 (the measure's own
// limits), as lo..hi.
std::pair<int, int> SweepRange(int difficulty)
{
    const int lo = difficulty == 1 ? 1 : search::kSweepLimits[difficulty - 2] + 1;
    const int hi = difficulty == 5 ? 1000 : search::kSweepLimits[difficulty - 1];
    return {lo, hi};
}

// The look of the pictures drawn for a difficulty: the easier the puzzle,
// the larger the shapes and the fuller the picture, since long runs decide
// lines at once; the harder, the finer the shapes.
ShapeStyle StyleFor(int difficulty, int rows, int columns, SeededRandom& random)
{
    const int side = (rows + columns) / 2;
    ShapeStyle style;
    switch (difficulty) {
    case 1:
        style.spacing = random.Between(std::max(3, side / 3), std::max(3, side / 2));
        style.fillPercent = random.Between(55, 64);
        break;
    case 2:
        style.spacing = random.Between(std::max(3, side / 7), std::max(3, side / 4));
        style.fillPercent = random.Between(50, 62);
        break;
    case 3:
        style.spacing = random.Between(std::max(2, side / 12), std::max(3, side / 6));
        style.fillPercent = random.Between(45, 56);
        break;
    case 4:
    case 5:
        style.spacing = random.Between(2, std::max(3, side / 10));
        style.fillPercent = random.Between(44, 52);
        break;
    case 6:
        style.spacing = random.Between(2, 3);
        style.fillPercent = random.Between(42, 50);
        break;
    default:
        // Fine shapes, sparse for drawn ones: where a second picture hides
        // deep, yet the analysis of the largest grids stays quick.
        style.spacing = std::max(2, (side + 10) / 20);
        style.fillPercent = random.Between(40, 42);
        break;
    }
    return style;
}

// Pictures drawn for one request at most.
int AttemptsFor(int difficulty)
{
    return difficulty <= 3 ? 400 : 800;
}

// The time an analysis of an image's cells may take before the cells are
// made for line logic instead.
constexpr int kImageAnalysisMs = 300;

// A second picture found within this many branch decisions lies shallow.
constexpr long kShallowNodes = 50;

search::AnalysisOptions AnalysisFor(int rows, int columns)
{
    search::AnalysisOptions options;
    options.budgetMs = rows * columns <= 900 ? 2000 : 5000;
    return options;
}

// The sums of rows + columns that bound what a difficulty reaches (see
// ReachOf): never at `never` or less, always from `always` on. `never` is the
// largest sum at which none of twelve seeds made a puzzle at any shape from
// square to 1 : 3, nor at any smaller sum measured; above it the chance
// rises slowly (7 with mirror images was made now and then from 23 on).
// `always` is where every seed made one on near squares.
struct ReachBounds {
    int never;
    int always;
};
constexpr ReachBounds kShapesReach[] = {{0, 0}, {0, 0}, {10, 14}, {12, 20}, {19, 32}, {0, 0}, {38, 54}};
constexpr ReachBounds kSymmetricReach[] = {{0, 0}, {0, 14}, {12, 18}, {18, 26}, {26, 40}, {0, 0}, {20, 60}};

ReachBounds BoundsOf(int difficulty, Kind kind)
{
    const int d = std::clamp(difficulty, kEasiest, kHardest) - kEasiest;
    return kind == Kind::Symmetric ? kSymmetricReach[d] : kShapesReach[d];
}

} // namespace

Reach ReachOf(int rows, int columns, int difficulty, Kind kind)
{
    if (kind == Kind::Image || kind == Kind::Library)
        return Reach::Always;
    const ReachBounds bounds = BoundsOf(difficulty, kind);
    const int sum = rows + columns;
    if (sum <= bounds.never)
        return Reach::Never;
    const bool narrow = std::min(rows, columns) * 2 <= std::max(rows, columns);
    if (sum < bounds.always || (narrow && difficulty >= 3 && difficulty != 6))
        return Reach::Sometimes;
    return Reach::Always;
}

int LeastSideSum(int difficulty, Kind kind)
{
    return std::max(2 * kSmallestSide, BoundsOf(difficulty, kind).never + 1);
}

bool LooksDrawn(const Picture& picture)
{
    const int cells = picture.rows * picture.columns;
    const int filled = picture.FilledCount();
    return filled * 100 >= cells * kLeastFilledPercent && filled * 100 <= cells * kMostFilledPercent &&
           picture.EmptyLines() <= 2;
}

QString KindName(Kind kind)
{
    switch (kind) {
    case Kind::Shapes:
        return QStringLiteral("形");
    case Kind::Symmetric:
        return QStringLiteral("左右対称");
    case Kind::Library:
        return QStringLiteral("絵");
    case Kind::Image:
        break;
    }
    return QStringLiteral("画像ファイル");
}

Outcome Generate(const Request& request, const Stop& stop)
{
    QElapsedTimer timer;
    timer.start();
    Outcome outcome;
    const int rows = std::clamp(request.rows, kSmallestSide, kLargestSide);
    const int columns = std::clamp(request.columns, kSmallestSide, kLargestSide);
    const int difficulty = std::clamp(request.difficulty, kEasiest, kHardest);
    const bool symmetric = request.kind == Kind::Symmetric;
    const search::AnalysisOptions options = AnalysisFor(rows, columns);
    SeededRandom random(request.seed);
    RepairLimits limits;
    limits.symmetric = symmetric;

    for (int attempt = 0; attempt < AttemptsFor(difficulty); ++attempt) {
        if (stop && stop()) {
            outcome.stopped = true;
            break;
        }
        ++outcome.attempts;
        ShapeStyle style = StyleFor(difficulty, rows, columns, random);
        style.symmetric = symmetric;
        Picture picture = DrawShapes(random, rows, columns, style);
        if (!LooksDrawn(picture))
            continue;
        int changed = 0;
        search::Analysis analysis;
        if (difficulty <= 5) {
            // Line logic must decide it: mend what it leaves open, then move
            // its sweeps into the difficulty's range.
            limits.maxChanges = std::max(4, rows * columns / 50);
            if (!RepairForLines(picture, limits, changed))
                continue;
            const auto [lo, hi] = SweepRange(difficulty);
            if (!SteerSweeps(picture, random, lo, hi, 4 * (rows + columns), limits, changed))
                continue;
            if (!LooksDrawn(picture))
                continue;
            analysis = search::Analyse(CluesOf(picture), options);
            if (search::DifficultyOf(analysis) != difficulty || !SolveAsTheGame(picture).finished)
                continue;
        } else {
            // Line logic must stall: then the other pictures the clues allow
            // are ruled out one patch at a time until one picture is left.
            if (Sweeps(picture).Run().complete)
                continue;
            limits.maxChanges = std::max(4, (rows + columns) / 2);
            if (stop && stop())
                continue;
            const search::Analysis drawn = search::Analyse(CluesOf(picture), options);
            // Where the search found a second picture at once, the clues are
            // ambiguous only in small patches: mending them ends, as good as
            // always, in a puzzle that probing decides. Puzzles that need
            // search come from pictures whose second picture lay deep.
            if (difficulty == 7 && drawn.verdict == search::Verdict::Multiple && drawn.nodes < kShallowNodes)
                continue;
            const UniqueRepair repair = RepairForUniqueness(picture, limits, options, changed, stop, &drawn);
            if (!repair.unique || search::DifficultyOf(repair.analysis) != difficulty || !LooksDrawn(picture))
                continue;
            analysis = repair.analysis;
        }
        outcome.made = true;
        outcome.picture = picture;
        outcome.difficulty = difficulty;
        outcome.changedCells = changed;
        outcome.analysis = analysis;
        break;
    }
    outcome.micros = timer.nsecsElapsed() / 1000;
    return outcome;
}

Outcome MakeUnique(const Picture& picture, const Stop& stop)
{
    QElapsedTimer timer;
    timer.start();
    Outcome outcome;
    outcome.picture = picture;
    outcome.attempts = 1;
    RepairLimits limits;
    limits.maxChanges = picture.rows * picture.columns / 4;
    search::AnalysisOptions options = AnalysisFor(picture.rows, picture.columns);
    options.budgetMs = kImageAnalysisMs;
    int changed = 0;
    UniqueRepair repair = RepairForUniqueness(outcome.picture, limits, options, changed, stop);
    // Clues so open that the analysis cannot tell within its time come
    // from grain: it is smoothed away a step at a time, lone dots first,
    // and as a last resort line logic is made to decide the picture, which
    // changes more cells but always ends.
    for (const int margin : {6, 4, 2, 0}) {
        if (repair.unique || (stop && stop()) || repair.analysis.verdict != search::Verdict::Unknown)
            break;
        if (margin > 0)
            changed += Smooth(outcome.picture, margin);
        else if (!RepairForLines(outcome.picture, limits, changed))
            break;
        repair = RepairForUniqueness(outcome.picture, limits, options, changed, stop);
    }
    outcome.stopped = !repair.unique && stop && stop();
    outcome.made = repair.unique;
    outcome.changedCells = changed;
    outcome.analysis = repair.analysis;
    outcome.difficulty = repair.unique ? search::DifficultyOf(repair.analysis) : 0;
    outcome.micros = timer.nsecsElapsed() / 1000;
    return outcome;
}

} // namespace velin::generator
