#pragma once
// Tells an author how many pictures a puzzle has: complete line logic first,
// then probing (try each undecided cell both ways and keep what a failed try
// proves), then a depth-first search that branches on the cell whose probes
// decided most, in turn with a dive that follows how the clues lean. On a
// board 45 % filled or more that the search does not settle quickly, the
// search starts again guided by belief propagation between the lines. It
// stops at the second picture, so "multiple" comes with two different
// pictures and "unique" means a whole search was exhausted.
// Apart from the game's rule-based solver: this one serves the tools and the
// mistake check of a person's play.
#include "puzzle/BoardModel.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace velin::search {

enum class Verdict { Unique, Multiple, None, Unknown };

// The word velin-check prints for a verdict.
QString VerdictWord(Verdict verdict);

// Which undecided cell the search branches on. All but FirstCell choose from
// the tries of probing: the two tries of a cell decided `blank` and `filled`
// more cells.
enum class Branching {
    // The first undecided cell, row by row.
    FirstCell,
    // The cell whose tries decided most: the largest (blank + 1)(filled + 1).
    MostDecided,
    // MostDecided weighted by what the analysis has learnt from its
    // contradictions: the product times 1 + how often line logic found the
    // cell's row or column without a placement, so far in this analysis.
    // A puzzle with parts that depend on each other only through a few lines
    // (a frame around a picture) makes the plain product branch in the part
    // that decides much but settles nothing, again and again under every
    // wrong choice in the other part; the lines that fail show where the
    // choices are really made.
    MostDecidedLearnt,
    // The cell whose tries decided least: the smallest product.
    LeastDecided,
    // The cell whose two tries decided most nearly as much, the smaller
    // product among equals.
    Balanced,
    // The cell whose poorer try decided most, the larger product among equals.
    LargestMinimum,
};

// The value tried first at a branch until a first picture is found (after
// that, always the value that differs from that picture): filled, the value
// whose try decided more, or the one whose try decided less (which leaves
// the most room for a picture).
enum class FirstValue { Filled, Richer, Poorer };

struct AnalysisOptions {
    // Processor time of the analysing thread allowed for one puzzle; the
    // verdict is Unknown when it runs out. Counted in the thread's own time,
    // not the wall clock's, so that a verdict does not depend on what else
    // the machine is doing.
    int budgetMs = 2000;
    // Wall-clock time after which the analysis gives up all the same, for a
    // person waiting at a window: on a loaded machine the budget's processor
    // time may be long in coming. 0: none (the tools).
    int ceilingMs = 0;
    // Asked now and then while the analysis works; true ends it with the
    // verdict Unknown (a caller that no longer wants the answer).
    std::function<bool()> stop;
    // Probing at every node of the search (off: line logic only, and the
    // first undecided cell).
    bool probing = true;
    // The defaults are the choices that measured best (velin-bench-analysis).
    Branching branching = Branching::MostDecidedLearnt;
    FirstValue firstValue = FirstValue::Poorer;
    // A second search with this branching choice, stepped in turn with the
    // first one (with probing only). Measured with the plain MostDecided: it
    // cut the slowest corpus puzzle to about a third but doubled the slowest
    // random 30 x 30 ones. With MostDecidedLearnt alone every corpus puzzle
    // is already far within its time, and in turn the random ones get
    // slower, so it is off.
    bool interleave = false;
    Branching alongside = Branching::Balanced;
    // Fix what both tries of a cell decide alike.
    bool intersect = true;
    // A dive for pictures, guided by how the clues lean, in turn with the
    // search (with probing only).
    bool dive = true;
    // The dive's weight in sharing the work with the search; negative: set
    // from how much the tries of probing decide on the root (a large weight
    // leaves the search hardly any work beyond probing the root, which
    // shows what the dive alone proves).
    double diveWeight = -1;
    // On a board 45 % filled or more, once the search and the dive have
    // done this much work (probes and branches: 20,000 is some 15 ms)
    // without a picture, the search starts again from the probed root,
    // choosing its cells and values by belief propagation between the lines
    // until it finds a picture; 0: from the first branch; negative: never.
    long beliefsAfter = 20000;
    // Probing of the empty board goes on after pictures were found, until a
    // round proves nothing more or the time runs out, so that `proven` holds
    // every cell line logic and probing can prove. The mistake check of a
    // person's play wants that; the author's verdict does not wait for it.
    bool finishRootProbing = false;
};

// The wall-clock ceiling of an analysis that a person waits for at a window
// (the author's check, the mistake check): the default budget's processor
// time gets its chance on a loaded machine, yet the window waits no longer.
inline constexpr int kWindowCeilingMs = 5000;

struct PuzzleClues {
    int rows = 0;
    int columns = 0;
    // Run lengths per line; an empty line has none. A zero among them, or a
    // clue that cannot fit its line, makes the puzzle have no picture.
    std::vector<std::vector<int>> rowClues;
    std::vector<std::vector<int>> columnClues;
};

// The clues of a loaded board model ("0" is an empty line).
PuzzleClues CluesOf(const BoardModel& model, int rows, int columns);

struct Analysis {
    Verdict verdict = Verdict::Unknown;
    // Branch decisions tried by the search and the dive; 0 when no branching
    // was needed.
    long nodes = 0;
    // Probes made (one cell tried one way and propagated).
    long probes = 0;
    qint64 micros = 0;
    // Rows-then-columns sweeps of complete line logic from the empty board
    // until it finished or stalled (a sweep that decided nothing is not counted).
    int lineCycles = 0;
    // Line logic alone finished the picture.
    bool solvedByLines = false;
    // Line logic and probing finished it without branching.
    bool solvedWithoutSearch = false;
    // Up to two different pictures, rows of '#' (filled) and '.' (blank):
    // one for Unique, two for Multiple.
    std::vector<QStringList> solutions;
    // The cells that line logic and probing proved on the empty board,
    // before any branch: rows of '#' (filled), '.' (blank) and '?' (not
    // proven). Each proven cell is the same in every picture, even when the
    // verdict is Multiple or Unknown (the probing may then have stopped
    // early; what it proved holds). Empty when the verdict is None.
    QStringList proven;
};

// Analyses the puzzle (at most 60 x 60; larger ones are None).
Analysis Analyse(const PuzzleClues& puzzle, const AnalysisOptions& options = {});

// True when the picture (rows of '#' and '.') has exactly the puzzle's clues.
bool SatisfiesClues(const PuzzleClues& puzzle, const QStringList& picture);

} // namespace velin::search
