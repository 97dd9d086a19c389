// velin-bench-analysis [--peer PBNSOLVE] [--only SET] [--no-choices] [--no-dive] [--budget MS] [--from N] [--first N]
//                      [--seed N] [--count N] [CORPUS_FOLDER]
//
// Figures for the uniqueness analysis of velin-check --analyse, velin-import
// and the authoring tools, headless, each in processor time (what the
// machine's other work does not inflate) and wall-clock time (what a person
// waits and the budget bounds):
//  - the corpus of puzzles drawn by people (default: ../shared/corpus beside
//    the project), read and analysed one after the other as one
//    velin-check --analyse run does: verdicts, times, the difficulty the
//    importer would give each and heap allocations per analysis;
//  - seeded random pictures: 200 of 30 x 30 and 200 of 25 x 25 at 50 %
//    density (the classic hard case for uniqueness), and 50 sparse (20 to
//    35 % filled) and 50 noisy dense ones (50 to 68 %) of 45 to 60 cells a
//    side, where line logic decides little and many pictures fit;
//  - each set's goal, met or not;
//  - with --peer, the same puzzles given to a pbnsolve binary (-b -u, the
//    same budget as its processor limit) beside ours, and where the two
//    verdicts agree;
//  - the branching choices measured on the corpus and the random 30 x 30
//    set, so the default is chosen from figures (--no-choices leaves them
//    out; --only SET measures one set alone, --from N and --first N a
//    stretch of each, with --budget MS for a profiler);
//  - --seed N and --count N: N puzzles of each random kind drawn from seed
//    N instead of the sets' own, to see that the figures hold beyond them.
#include "platform/ProcessorTime.h"
#include "puzzle/BoardModel.h"
#include "puzzle/QuestionFile.h"
#include "solver/search/Analysis.h"
#include "solver/search/Difficulty.h"

#include "AllocationCounter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace velin;
using search::Verdict;

namespace {

// The budget of each analysis (and of the peer), 2 s unless --budget says
// otherwise (a profiler slows the analysis many times).
int budgetMs = 2000;
// Off with --no-dive: the search alone, for comparison.
bool dive = true;

// Turns one line of cells into its clue: the lengths of its filled runs in order. The loop goes
// one past the end, so the last run is pushed as if an empty cell followed it. For [1,1,0,1] it
// gives {2,1}, and an empty line gives no numbers.
std::vector<int> RunsOf(const std::vector<bool>& cells)
{
    std::vector<int> runs;
    int run = 0;
    for (size_t i = 0; i <= cells.size(); ++i) {
        if (i < cells.size() && cells[i]) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

// Draws each cell filled with probability `density` from the shared generator, row by row. It then
// derives the row clues and, from the transposed grid, the column clues, so the clues always have
// at least one picture that fits them. Whether that picture is the only one is what the analysis
// decides.
search::PuzzleClues RandomPuzzle(std::mt19937& random, int rows, int columns, double density)
{
    std::bernoulli_distribution filled(density);
    std::vector<std::vector<bool>> cells(rows, std::vector<bool>(columns));
    for (auto& row : cells)
        for (size_t c = 0; c < row.size(); ++c)
            row[c] = filled(random);
    search::PuzzleClues puzzle{rows, columns, {}, {}};
    for (const auto& row : cells)
        puzzle.rowClues.push_back(RunsOf(row));
    for (int c = 0; c < columns; ++c) {
        std::vector<bool> column(rows);
        for (int r = 0; r < rows; ++r)
            column[r] = cells[r][c];
        puzzle.columnClues.push_back(RunsOf(column));
    }
    return puzzle;
}

// A puzzle as the benchmark passes it around: the name used in reports (a file name, or a set key
// with an index) and its clues.
struct Puzzle {
    QString name;
    search::PuzzleClues clues;
};

// A set of puzzles and its goal: every puzzle decided, every one within
// `allWithinMs` and, when `medianUnderMs` is set, the median under it.
struct PuzzleSet {
    // Matched against --only and used in the goal lines.
    QString key;
    QString title;
    std::vector<Puzzle> puzzles;
    double allWithinMs = 0;
    // 0 means the set has no median goal.
    double medianUnderMs = 0;
    // Only the corpus gets the extra lines on how puzzles were finished, the reading time and the
    // difficulty.
    bool isCorpus = false;
};

// Builds `count` puzzles from one seeded generator, so the same seed always gives the same set.
// For each puzzle the sides and the density are drawn before its cells, and only when their bounds
// differ. For the fixed 30 x 30 and 25 x 25 sets there are no such draws, and the generator feeds
// the cells alone.
PuzzleSet RandomSet(const QString& key, const QString& title, unsigned seed, int count, int lowSide, int highSide,
                    double lowDensity, double highDensity, double allWithinMs, double medianUnderMs)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> side(lowSide, highSide);
    std::uniform_real_distribution<double> density(lowDensity, highDensity);
    PuzzleSet set{key, title, {}, allWithinMs, medianUnderMs, false};
    for (int i = 0; i < count; ++i) {
        const int rows = lowSide == highSide ? lowSide : side(random);
        const int columns = lowSide == highSide ? lowSide : side(random);
        const double d = lowDensity == highDensity ? lowDensity : density(random);
        // Names read as key#index (columns x rows, percent), for example random30#7 (30x30, 50 %).
        set.puzzles.push_back(
            {QStringLiteral("%1#%2 (%3x%4, %5 %)").arg(key).arg(i).arg(columns).arg(rows).arg(qRound(d * 100)),
             RandomPuzzle(random, rows, columns, d)});
    }
    return set;
}

// Reads every .dat file of the folder in name order. A file that cannot be read, or whose clues
// cannot be filled in, is skipped without a word, so the set holds only the readable ones. The
// goal is every puzzle within 50 ms, with no median goal. `readMs` receives the wall-clock time of
// all the reading, which is reported apart from the analysis times.
PuzzleSet ReadCorpus(const QString& folder, double& readMs)
{
    PuzzleSet set{QStringLiteral("corpus"), QStringLiteral("Corpus %1").arg(folder), {}, 50, 0, true};
    const QDir dir(folder);
    QElapsedTimer timer;
    timer.start();
    for (const QString& name : dir.entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name)) {
        const auto question = QuestionFile::Read(dir.filePath(name));
        BoardModel model;
        if (!question || !QuestionFile::FillClues(*question, model))
            continue;
        set.puzzles.push_back({name, search::CluesOf(model, question->RowCount, question->ColumnCount)});
    }
    readMs = timer.nsecsElapsed() / 1e6;
    return set;
}

// Sorts a copy and returns the element at half the size. That is the middle one for an odd count
// and the upper of the two middle ones for an even count ({1,2,3,4} gives 3). An empty list gives
// 0.
double MedianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double SlowestOf(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

double TotalOf(const std::vector<double>& values)
{
    double sum = 0;
    for (double ms : values)
        sum += ms;
    return sum;
}

// The verdicts and times of one solver on one set.
struct Tally {
    // The three lists run in parallel: entry i of each belongs to the i-th puzzle added.
    std::vector<Verdict> verdicts;
    std::vector<double> millis;
    std::vector<double> cpuMillis;

    void Add(Verdict verdict, double ms, double cpuMs)
    {
        verdicts.push_back(verdict);
        millis.push_back(ms);
        cpuMillis.push_back(cpuMs);
    }
    int Count(Verdict verdict) const { return static_cast<int>(std::count(verdicts.begin(), verdicts.end(), verdict)); }
    // Decided within `limitMs` of the chosen clock.
    int Within(const std::vector<double>& times, double limitMs) const
    {
        int n = 0;
        for (size_t i = 0; i < times.size(); ++i)
            n += verdicts[i] != Verdict::Unknown && times[i] < limitMs;
        return n;
    }
    // Requires no Unknown verdict and every time under allWithinMs, plus the median under
    // medianUnderMs when that is positive. The check is made for one clock at a time, so a set can
    // meet its goal by processor time and miss it by wall-clock time.
    bool GoalMet(const PuzzleSet& set, const std::vector<double>& times) const
    {
        return Count(Verdict::Unknown) == 0 && Within(times, set.allWithinMs) == static_cast<int>(times.size()) &&
               (set.medianUnderMs <= 0 || MedianOf(times) < set.medianUnderMs);
    }
    void PrintVerdicts() const
    {
        std::printf("unique %d / multiple %d / none %d / unknown %d", Count(Verdict::Unique), Count(Verdict::Multiple),
                    Count(Verdict::None), Count(Verdict::Unknown));
    }
    void PrintTimes(const PuzzleSet& set, const char* indent) const
    {
        // Prints one line per clock, processor first. The "within" figure counts decided puzzles
        // under the set's limit out of all of them.
        const auto line = [&](const char* clock, const std::vector<double>& times) {
            std::printf("%s%-10s within %g ms %3d of %zu, median %7.2f ms, slowest %7.1f ms, total %8.1f ms%s\n",
                        indent, clock, set.allWithinMs, Within(times, set.allWithinMs), times.size(), MedianOf(times),
                        SlowestOf(times), TotalOf(times), GoalMet(set, times) ? "  goal met" : "");
        };
        line("processor", cpuMillis);
        line("wall", millis);
    }
};

// Counts the processor time of the calling thread only, in milliseconds, so work on other threads
// is left out.
double CpuMillis()
{
    return double(ProcessorTime::ThreadNanoseconds()) / 1e6;
}

// The analysis with its wall-clock and processor time and the heap
// allocations it made.
search::Analysis Timed(const search::PuzzleClues& puzzle, const search::AnalysisOptions& options, double& ms,
                       long& allocated, double& cpuMs)
{
    // Both clocks start before the allocation counter is made. The count is taken straight after
    // Analyse, before either clock is read.
    QElapsedTimer timer;
    const double cpuStart = CpuMillis();
    timer.start();
    const bench::AllocationCounter allocations;
    search::Analysis a = search::Analyse(puzzle, options);
    allocated = allocations.Count();
    ms = timer.nsecsElapsed() / 1e6;
    cpuMs = CpuMillis() - cpuStart;
    return a;
}

// What our analysis adds to its tally beyond verdicts and times.
struct Extras {
    // Puzzles that line logic finished.
    int byLines = 0;
    // Unique puzzles finished without the search but not by line logic alone, shown as unique
    // after probing.
    int withoutSearch = 0;
    // Returned solutions that break a clue, checked picture by picture.
    int wrongPictures = 0;
    long nodes = 0;
    long probes = 0;
    // -1 until the first analysis, then the fewest allocations made by any one analysis.
    long allocationsLow = -1;
    long allocationsHigh = 0;
    // Counts per level, indexed by DifficultyOf's result. Only levels 1 to 7 are printed.
    int difficulty[8] = {};
    // Entries read "name (verdict, ms)".
    QStringList slow;
};

// Analyses the puzzles one at a time, in set order, with the given options. It fills a fresh tally
// and adds to `extras`. Every field of `extras` only accumulates, so a caller may share one across
// calls.
Tally AnalyseSet(const PuzzleSet& set, const search::AnalysisOptions& options, Extras& extras)
{
    Tally tally;
    for (const Puzzle& puzzle : set.puzzles) {
        double ms = 0;
        long allocated = 0;
        double cpuMs = 0;
        const search::Analysis a = Timed(puzzle.clues, options, ms, allocated, cpuMs);
        tally.Add(a.verdict, ms, cpuMs);
        extras.byLines += a.solvedByLines;
        extras.withoutSearch += a.verdict == Verdict::Unique && a.solvedWithoutSearch && !a.solvedByLines;
        extras.nodes += a.nodes;
        extras.probes += a.probes;
        for (const QStringList& picture : a.solutions)
            extras.wrongPictures += !search::SatisfiesClues(puzzle.clues, picture);
        ++extras.difficulty[search::DifficultyOf(a)];
        extras.allocationsLow = extras.allocationsLow < 0 ? allocated : std::min(extras.allocationsLow, allocated);
        extras.allocationsHigh = std::max(extras.allocationsHigh, allocated);
        // Slowness is judged by processor time against the set's limit. An undecided puzzle is
        // listed whatever its time.
        if (cpuMs >= set.allWithinMs || a.verdict == Verdict::Unknown)
            extras.slow << QStringLiteral("%1 (%2, %3 ms)")
                               .arg(puzzle.name, search::VerdictWord(a.verdict))
                               .arg(cpuMs, 0, 'f', 1);
    }
    return tally;
}

// The peer: a pbnsolve binary run on a .non file of the puzzle, with the
// budget as its processor limit (it stops itself) and a wall-clock limit of
// five budgets as a safeguard (it lowers its own priority, so a loaded
// machine slows it more than us).
struct PeerRun {
    Verdict verdict = Verdict::Unknown;
    double ms = 0;
    double cpuMs = 0;
};

// Writes the clues as text: a width line (the columns), a height line (the rows), then a "rows"
// heading and a "columns" heading, each followed by one line per clue. The numbers on a line are
// joined by commas, so {3,1} becomes "3,1", and an empty line is written as a lone 0. Returns
// false if the file cannot be opened or not every byte is written.
bool WriteNon(const QString& path, const search::PuzzleClues& puzzle)
{
    QByteArray text =
        "width " + QByteArray::number(puzzle.columns) + "\nheight " + QByteArray::number(puzzle.rows) + "\n";
    const auto lines = [&text](const char* word, const std::vector<std::vector<int>>& clues) {
        text += word;
        text += '\n';
        for (const auto& numbers : clues) {
            if (numbers.empty())
                text += '0';
            for (size_t k = 0; k < numbers.size(); ++k)
                text += (k ? "," : "") + QByteArray::number(numbers[k]);
            text += '\n';
        }
    };
    lines("rows", puzzle.rowClues);
    lines("columns", puzzle.columnClues);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Runs the peer in a child process with its standard output on a pipe, collects that output and
// turns its words into a verdict. The wall time runs from before the fork to the reaping. The
// processor time is the child's own, from wait4. If the pipe or the fork fails, the run is Unknown
// with zero times.
PeerRun RunPeer(const QString& peer, const QString& file)
{
    PeerRun run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return run;
    const QByteArray program = QFile::encodeName(peer);
    const QByteArray path = QFile::encodeName(file);
    // The limit goes in whole seconds, rounded up: 2000 ms gives -x2, 1500 ms gives -x2 and 1 ms
    // gives -x1.
    const QByteArray limit = "-x" + QByteArray::number((budgetMs + 999) / 1000);
    QElapsedTimer timer;
    timer.start();
    const pid_t child = fork();
    // In the child, standard output goes to the pipe's write end, both original ends are closed,
    // and the peer replaces the process. _exit(127) is reached only if execl fails. It leaves no
    // output, and so an Unknown verdict, and runs none of the parent's exit handlers.
    if (child == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execl(program.constData(), program.constData(), "-b", "-u", limit.constData(), path.constData(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent closes its copy of the write end at once. Without this, read would never see end
    // of file after the child exits.
    close(pipeFds[1]);
    if (child < 0) {
        close(pipeFds[0]);
        return run;
    }
    QByteArray output;
    char buffer[4096];
    bool killed = false;
    // The loop ends only when read returns end of file or an error. Waiting at most 50 ms per turn
    // keeps the wall-clock check running while the child prints nothing.
    for (;;) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(pipeFds[0], &readable);
        timeval wait{0, 50000};
        if (select(pipeFds[0] + 1, &readable, nullptr, nullptr, &wait) > 0) {
            const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            output.append(buffer, n);
        }
        // After five budgets of wall-clock time (10 s with the 2 s default), the child is killed,
        // once only. Its end of the pipe then closes, and a later read ends the loop.
        if (!killed && timer.elapsed() > 5 * budgetMs) {
            kill(child, SIGKILL);
            killed = true;
        }
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    // Reaps the child and fills its resource usage. The processor time is user plus system time,
    // each converted from seconds and microseconds.
    wait4(child, &status, 0, &usage);
    run.ms = timer.nsecsElapsed() / 1e6;
    run.cpuMs = usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3 +
                usage.ru_stime.tv_usec / 1e3;
    // The output is cut into words on whitespace, and a keyword counts only as a whole word. The
    // order of the checks sets precedence: a kill or "timeout" always gives Unknown, then come
    // "contradiction", "multiple" and "unique". Output with none of them stays Unknown.
    const QList<QByteArray> words = output.simplified().split(' ');
    if (killed || words.contains("timeout"))
        run.verdict = Verdict::Unknown;
    else if (words.contains("contradiction"))
        run.verdict = Verdict::None;
    else if (words.contains("multiple"))
        run.verdict = Verdict::Multiple;
    else if (words.contains("unique"))
        run.verdict = Verdict::Unique;
    return run;
}

// Runs the peer on each puzzle in set order, reusing one file in a temporary directory that is
// removed when the function returns. A puzzle whose file cannot be written gets Unknown with zero
// times. That keeps entry i of the tally with puzzle i, which MeasureSet relies on when it
// compares verdicts.
Tally PeerSet(const QString& peer, const PuzzleSet& set)
{
    Tally tally;
    QTemporaryDir dir;
    for (const Puzzle& puzzle : set.puzzles) {
        const QString file = dir.filePath(QStringLiteral("puzzle.non"));
        if (!WriteNon(file, puzzle.clues)) {
            tally.Add(Verdict::Unknown, 0, 0);
            continue;
        }
        const PeerRun run = RunPeer(peer, file);
        tally.Add(run.verdict, run.ms, run.cpuMs);
    }
    return tally;
}

// Whether each solver met the set's goal by each clock. The peer fields mean something only when
// hasPeer is set.
struct GoalLine {
    QString text;
    bool cpu = false;
    bool wall = false;
    bool peerCpu = false;
    bool peerWall = false;
    bool hasPeer = false;
};

// Analyses the set with the run's budget and dive setting and prints the verdicts, the times and
// the extra figures. When a peer is given, it also runs the peer on the same puzzles and compares
// the verdicts puzzle by puzzle. Returns the goal results for the summary.
GoalLine MeasureSet(const PuzzleSet& set, const QString& peer, double readMs)
{
    Extras extras;
    search::AnalysisOptions options;
    options.budgetMs = budgetMs;
    options.dive = dive;
    const Tally ours = AnalyseSet(set, options, extras);
    std::printf("%s: %zu puzzles, budget %d ms each\n", qPrintable(set.title), set.puzzles.size(), budgetMs);
    std::printf("  velin     ");
    ours.PrintVerdicts();
    std::printf("\n");
    ours.PrintTimes(set, "            ");
    if (set.isCorpus) {
        // The "after search" figure is found by subtraction: with 120 unique, 80 finished by lines
        // and 25 by probing, 15 are counted as unique after search.
        std::printf("            finished by line logic %d, unique after probing %d, unique after search %d\n",
                    extras.byLines, extras.withoutSearch,
                    ours.Count(Verdict::Unique) - extras.byLines - extras.withoutSearch);
        std::printf("            reading the files: %.1f ms more (wall)\n", readMs);
        std::printf("            difficulty the importer gives:");
        for (int d = 1; d <= 7; ++d)
            std::printf("  %d: %d", d, extras.difficulty[d]);
        std::printf("\n");
    }
    std::printf("            %ld search nodes, %ld probes in all; pictures that break a clue: %d; heap allocations "
                "per analysis: %ld to %ld\n",
                extras.nodes, extras.probes, extras.wrongPictures, extras.allocationsLow, extras.allocationsHigh);
    if (!extras.slow.isEmpty())
        std::printf("            over %g ms (processor) or undecided: %s\n", set.allWithinMs,
                    qPrintable(extras.slow.join(QStringLiteral(", "))));
    GoalLine goal;
    // main replaces this text with one built from the set's key and goal.
    goal.text = set.title.section(u':', 0, 0);
    goal.cpu = ours.GoalMet(set, ours.cpuMillis);
    goal.wall = ours.GoalMet(set, ours.millis);
    if (!peer.isEmpty()) {
        const Tally theirs = PeerSet(peer, set);
        std::printf("  pbnsolve  ");
        theirs.PrintVerdicts();
        std::printf("\n");
        theirs.PrintTimes(set, "            ");
        int agree = 0;
        int oursOnly = 0;
        int theirsOnly = 0;
        int neither = 0;
        QStringList differ;
        // Only puzzles that both sides decided are compared, and a differing one is listed as name
        // (ours / theirs). Every puzzle also falls into exactly one of four counts: both decided,
        // ours only, theirs only or neither.
        for (size_t i = 0; i < set.puzzles.size(); ++i) {
            const bool a = ours.verdicts[i] != Verdict::Unknown;
            const bool b = theirs.verdicts[i] != Verdict::Unknown;
            if (a && b) {
                if (ours.verdicts[i] == theirs.verdicts[i])
                    ++agree;
                else
                    differ << QStringLiteral("%1 (%2 / %3)")
                                  .arg(set.puzzles[i].name, search::VerdictWord(ours.verdicts[i]),
                                       search::VerdictWord(theirs.verdicts[i]));
            }
            oursOnly += a && !b;
            theirsOnly += b && !a;
            neither += !a && !b;
        }
        std::printf("  verdicts: the same on %d, different on %lld%s%s; decided by velin only %d, by pbnsolve only "
                    "%d, by neither %d\n",
                    agree, static_cast<long long>(differ.size()), differ.isEmpty() ? "" : ": ",
                    qPrintable(differ.join(QStringLiteral(", "))), oursOnly, theirsOnly, neither);
        goal.hasPeer = true;
        goal.peerCpu = theirs.GoalMet(set, theirs.cpuMillis);
        goal.peerWall = theirs.GoalMet(set, theirs.millis);
    }
    std::printf("\n");
    return goal;
}

// A branching choice as it is labelled in the table, with the options it runs under.
struct Named {
    const char* name;
    search::AnalysisOptions options;
};

// Builds the fixed list of option sets compared in the branching table, all with the given budget.
// The helper turns probing and intersect on unless told otherwise. Dive is left at the options'
// own default except in noDive, so --no-dive does not reach this table.
std::vector<Named> Choices(int budgetMs)
{
    using search::Branching;
    using search::FirstValue;
    const auto make = [budgetMs](Branching branching, FirstValue value, bool probing = true, bool intersect = true) {
        search::AnalysisOptions options;
        options.budgetMs = budgetMs;
        options.branching = branching;
        options.firstValue = value;
        options.probing = probing;
        options.intersect = intersect;
        return options;
    };
    // The interleaved variants need a field the helper does not set, so they are made first and
    // then changed.
    search::AnalysisOptions interleaved = make(Branching::MostDecided, FirstValue::Poorer);
    interleaved.interleave = true;
    search::AnalysisOptions learntInterleaved = make(Branching::MostDecidedLearnt, FirstValue::Poorer);
    learntInterleaved.interleave = true;
    search::AnalysisOptions noDive = make(Branching::MostDecidedLearnt, FirstValue::Poorer);
    noDive.dive = false;
    return {{"learnt most decided, poorer (default)", make(Branching::MostDecidedLearnt, FirstValue::Poorer)},
            {"the same without the dive", noDive},
            {"learnt most decided, richer value", make(Branching::MostDecidedLearnt, FirstValue::Richer)},
            {"learnt most decided and balanced in turn", learntInterleaved},
            {"most decided cell, poorer value", make(Branching::MostDecided, FirstValue::Poorer)},
            {"most decided and balanced in turn", interleaved},
            {"most decided cell, richer value", make(Branching::MostDecided, FirstValue::Richer)},
            {"most decided cell, filled first", make(Branching::MostDecided, FirstValue::Filled)},
            {"most decided cell, no common cells", make(Branching::MostDecided, FirstValue::Poorer, true, false)},
            {"balanced cell, poorer value", make(Branching::Balanced, FirstValue::Poorer)},
            {"least decided cell, poorer value", make(Branching::LeastDecided, FirstValue::Poorer)},
            {"largest poorer try, poorer value", make(Branching::LargestMinimum, FirstValue::Poorer)},
            {"first undecided cell, filled first", make(Branching::FirstCell, FirstValue::Filled)},
            {"no probing, first undecided cell", make(Branching::FirstCell, FirstValue::Filled, false)}};
}

// Runs every choice over the whole corpus and over at most the first 100 puzzles of the random
// set. It uses a fixed 500 ms budget, which shadows the --budget value, and prints one row per
// choice from processor times only. The sets arrive already trimmed in place by --from and
// --first.
void Branching(const PuzzleSet& corpus, const PuzzleSet& random)
{
    const int budgetMs = 500;
    PuzzleSet first = random;
    first.puzzles.resize(std::min<size_t>(first.puzzles.size(), 100));
    std::printf("Branching choices, budget %d ms, processor times (corpus; first %zu of %s):\n", budgetMs,
                first.puzzles.size(), qPrintable(random.key));
    std::printf("  %-42s %-44s %s\n", "choice", "corpus", "random");
    for (const Named& choice : Choices(budgetMs)) {
        // One throwaway accumulator serves both calls, and its figures are never printed.
        Extras unused;
        const Tally onCorpus = AnalyseSet(corpus, choice.options, unused);
        const Tally onRandom = AnalyseSet(first, choice.options, unused);
        // For the random set, the "<0.1 s" column counts puzzles decided in under 100 ms of
        // processor time.
        std::printf("  %-42s unknown %2d, total %7.1f ms, slowest %6.1f   unknown %2d, <0.1 s %3d, median %6.2f ms\n",
                    choice.name, onCorpus.Count(Verdict::Unknown), TotalOf(onCorpus.cpuMillis),
                    SlowestOf(onCorpus.cpuMillis), onRandom.Count(Verdict::Unknown),
                    onRandom.Within(onRandom.cpuMillis, 100), MedianOf(onRandom.cpuMillis));
    }
    std::printf("\n");
}

// The one-minute load average, or -1 when it cannot be read. It is printed at the start and at the
// end, so a busy machine shows beside the figures.
double LoadAverage()
{
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString peer;
    QString only;
    bool choices = true;
    int first = 0;
    int from = 0;
    long seed = -1;
    int count = 0;
    // Each recognised option is removed from the list, so i moves only past plain arguments, and
    // what remains is the corpus folder. An option without its value, or an unknown one, falls
    // through to the usage message and exit code 2. Numbers are clamped: a budget, --first or
    // --count that parses to 0 or less becomes 1, and --from and --seed never go below 0.
    for (int i = 0; i < args.size();) {
        if (args[i] == QLatin1String("--peer") && i + 1 < args.size()) {
            peer = args[i + 1];
            args.remove(i, 2);
        } else if (args[i] == QLatin1String("--only") && i + 1 < args.size()) {
            only = args[i + 1];
            args.remove(i, 2);
        } else if (args[i] == QLatin1String("--budget") && i + 1 < args.size()) {
            budgetMs = std::max(1, args[i + 1].toInt());
            args.remove(i, 2);
        } else if (args[i] == QLatin1String("--from") && i + 1 < args.size()) {
            from = std::max(0, args[i + 1].toInt());
            args.remove(i, 2);
        } else if (args[i] == QLatin1String("--first") && i + 1 < args.size()) {
            first = std::max(1, args[i + 1].toInt());
            args.remove(i, 2);
        } else if (args[i] == QLatin1String("--seed") && i + 1 < args.size()) {
            seed = std::max(0L, args[i + 1].toLong());
            args.remove(i, 2);
        } else if (args[i] == QLatin1String("--count") && i + 1 < args.size()) {
            count = std::max(1, args[i + 1].toInt());
            args.remove(i, 2);
        } else if (args[i] == QLatin1String("--no-dive")) {
            dive = false;
            args.remove(i);
        } else if (args[i] == QLatin1String("--no-choices")) {
            choices = false;
            args.remove(i);
        } else if (args[i].startsWith(QLatin1String("--"))) {
            std::fprintf(stderr,
                         "usage: velin-bench-analysis [--peer PBNSOLVE] [--only corpus|random30|random25|sparse|noise] "
                         "[--no-choices] [--no-dive] [--budget MS] [--from N] [--first N] [--seed N] [--count N] "
                         "[CORPUS_FOLDER]\n");
            return 2;
        } else {
            ++i;
        }
    }
    if (!peer.isEmpty() && !QFileInfo(peer).isExecutable()) {
        std::fprintf(stderr, "velin-bench-analysis: %s is not a program\n", qPrintable(peer));
        return 2;
    }
    // The first plain argument is the folder, and any others are ignored. Without one, the folder
    // fixed at build time is used.
    const QString folder = args.isEmpty() ? QStringLiteral(VELIN_CORPUS_DIR) : args.first();
    double readMs = 0;
    std::vector<PuzzleSet> sets;
    // The corpus is read even when --only picks another set. It must stay first and the 30 x 30
    // set second, because the branching table takes sets[0] and sets[1].
    sets.push_back(ReadCorpus(folder, readMs));
    // --seed and --count draw other puzzles of the same kinds: a check that
    // the figures are not the luck of the sets' own seeds.
    const auto seeded = [seed](unsigned own) { return seed >= 0 ? static_cast<unsigned>(seed) : own; };
    const auto counted = [count](int own) { return count > 0 ? count : own; };
    // The last two arguments are the goal: 100 ms each with no median for the two 50 % sets, and 1
    // s each with a median under 50 ms for the large ones.
    sets.push_back(RandomSet(QStringLiteral("random30"), QStringLiteral("Random 30 x 30, 50 % filled (seeded)"),
                             seeded(20261210), counted(200), 30, 30, 0.5, 0.5, 100, 0));
    sets.push_back(RandomSet(QStringLiteral("random25"), QStringLiteral("Random 25 x 25, 50 % filled (seeded)"),
                             seeded(25250050), counted(200), 25, 25, 0.5, 0.5, 100, 0));
    sets.push_back(RandomSet(QStringLiteral("sparse"),
                             QStringLiteral("Random 45 to 60 a side, 20 to 35 % filled (seeded)"), seeded(45602035),
                             counted(50), 45, 60, 0.20, 0.35, 1000, 50));
    sets.push_back(RandomSet(QStringLiteral("noise"),
                             QStringLiteral("Random 45 to 60 a side, 50 to 68 % filled (seeded)"), seeded(45605068),
                             counted(50), 45, 60, 0.50, 0.68, 1000, 50));
    std::printf("load average %.2f on %ld processors at the start\n\n", LoadAverage(), sysconf(_SC_NPROCESSORS_ONLN));
    std::vector<GoalLine> goals;
    for (PuzzleSet& set : sets) {
        if (!only.isEmpty() && set.key != only)
            continue;
        // --from and --first trim each set in place: with --from 10 --first 5, a set of 200 keeps
        // its puzzles 10 to 14. A --from past the end empties the set, which is then reported and
        // skipped.
        set.puzzles.erase(set.puzzles.begin(), set.puzzles.begin() + std::min<size_t>(from, set.puzzles.size()));
        if (first > 0 && static_cast<int>(set.puzzles.size()) > first)
            set.puzzles.resize(first);
        if (set.puzzles.empty()) {
            std::printf("%s: no puzzles (skipped)\n\n", qPrintable(set.title));
            continue;
        }
        GoalLine goal = MeasureSet(set, peer, readMs);
        // Limits of a second or more print in seconds: 1000 gives "1 s", while 100 gives "100 ms".
        const QString within = set.allWithinMs >= 1000 ? QStringLiteral("%1 s").arg(set.allWithinMs / 1000)
                                                       : QStringLiteral("%1 ms").arg(set.allWithinMs);
        goal.text =
            QStringLiteral("%1: all decided, each within %2%3")
                .arg(set.key, within,
                     set.medianUnderMs > 0 ? QStringLiteral(", median under %1 ms").arg(set.medianUnderMs) : QString());
        goals.push_back(goal);
    }
    if (!goals.empty()) {
        std::printf("Goals (met or not, by processor and by wall-clock time)%s:\n",
                    peer.isEmpty() ? "" : ", pbnsolve beside");
        for (const GoalLine& goal : goals) {
            std::printf("  %-62s velin %-4s / %-4s", qPrintable(goal.text), goal.cpu ? "met" : "NOT",
                        goal.wall ? "met" : "NOT");
            if (goal.hasPeer)
                std::printf("   pbnsolve %-4s / %-4s", goal.peerCpu ? "met" : "NOT", goal.peerWall ? "met" : "NOT");
            std::printf("\n");
        }
        std::printf("load average %.2f at the end\n\n", LoadAverage());
    }
    // The branching table runs only when no single set was asked for and the corpus is not empty.
    // It uses the sets as trimmed above.
    if (choices && only.isEmpty() && !sets[0].puzzles.empty())
        Branching(sets[0], sets[1]);
    return 0;
}
