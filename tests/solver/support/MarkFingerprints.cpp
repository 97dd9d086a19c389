/*
 * Fingerprints the solver's behaviour on reproducible random input, so that any change in which
 * cells get marked, in what order, or by which rule changes a hash value. A HashingObserver feeds
 * each mark's row, column, code and rule name into an FNV-1a hash, and the final state is added
 * afterwards. PictureFingerprints solves whole random pictures through AutoSolve with a host that
 * stops after two idle cycles. LineFingerprints and DamagedLineFingerprints instead run blocks of
 * single lines through the one-line pipeline, the damaged ones with random cells and clues that
 * often contradict each other.
 */
#include "MarkFingerprints.h"

#include "CompleteLineSolver.h"
#include "SolverTestSupport.h"
#include "solver/AutoSolve.h"

#include <random>

namespace velin::testing {
namespace {

// FNV-1a, 64 bits.
class Hash {
public:
    // Each byte is XORed in and then multiplied, so the same values added in another order give a
    // different hash.
    void Add(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            value_ ^= bytes[i];
            value_ *= 0x100000001b3ULL;
        }
    }
    void Add(int number)
    {
        // The value is widened or narrowed to exactly four bytes, so the hash does not depend on
        // the size of int.
        const auto fixed = static_cast<int32_t>(number);
        Add(&fixed, sizeof fixed);
    }
    // The terminating NUL is hashed too, so "ab" then "c" differs from "a" then "bc".
    void Add(const char* text) { Add(text, std::char_traits<char>::length(text) + 1); }
    uint64_t Value() const { return value_; }

private:
    uint64_t value_ = 0xcbf29ce484222325ULL;
};

class HashingObserver : public MarkObserver {
public:
    explicit HashingObserver(Hash& hash) : hash_(hash) {}
    // Called before every mark, so the hash records the order of the marks as well as their
    // result.
    void BeforeMark(const LineSolver& solver, int position, int16_t code) override
    {
        hash_.Add(solver.RowOf(position));
        hash_.Add(solver.ColumnOf(position));
        hash_.Add(code);
        hash_.Add(solver.RuleName());
    }

private:
    Hash& hash_;
};

// Stops after two cycles in a row that decide nothing, as a player would.
class StallingHost : public HeadlessHost {
public:
    void CycleFinished(int cellsDecided) override
    {
        // Any cycle that decides a cell resets the count: cycles deciding 3, 0, 5, 0, 0 stop after
        // the fifth.
        idle_ = cellsDecided == 0 ? idle_ + 1 : 0;
        if (idle_ == 2)
            RequestStop();
    }

private:
    int idle_ = 0;
};

// skip is passed through as skipFruitlessVisits, so the two settings can be fingerprinted
// separately.
uint64_t SolveAndHash(const Picture& picture, bool skip)
{
    const auto model = picture.MakeBoard();
    Hash hash;
    HashingObserver observer(hash);
    StallingHost host;
    SolveOptions options;
    options.observer = &observer;
    options.skipFruitlessVisits = skip;
    const SolveOutcome outcome = AutoSolve(*model, picture.rows, picture.columns, host, options);
    hash.Add(outcome.cycles);
    hash.Add(outcome.stopped ? 1 : 0);
    for (int r = 1; r <= picture.rows; ++r) {
        // RowRuns[r][0] is the clue count plus kCompleteMarker once the row is marked complete, so
        // hashing it also records which lines were finished.
        hash.Add(model->RowRuns[r][0]);
        for (int c = 1; c <= picture.columns; ++c)
            hash.Add(model->Board[r][c]);
    }
    for (int c = 1; c <= picture.columns; ++c)
        hash.Add(model->ColumnRuns[c][0]);
    return hash.Value();
}

// Lines made by makeLine (its cells as text, returning the clues), run
// through the whole line pipeline, one fingerprint per block of lines.
template <typename MakeLine>
std::vector<Fingerprint> LineBlockFingerprints(const std::string& label, unsigned seed, int blocks, int linesPerBlock,
                                               MakeLine makeLine)
{
    // One hash per block: every line in the block adds to it, and one fingerprint is pushed when
    // the block ends.
    std::vector<Fingerprint> prints;
    std::mt19937 random(seed);
    for (int block = 0; block < blocks; ++block) {
        Hash hash;
        for (int n = 0; n < linesPerBlock; ++n) {
            std::string cells;
            const std::vector<int> clues = makeLine(random, cells);
            OneLine line(cells, clues);
            // The observer is made per line because each OneLine has its own solver, but all of
            // them feed the block's shared hash.
            HashingObserver observer(hash);
            line.solver.SetObserver(&observer);
            line.RunPipeline();
            hash.Add(line.Text().c_str());
            hash.Add(line.MarkedComplete() ? 1 : 0);
        }
        prints.push_back({label + " " + std::to_string(block * linesPerBlock) + " to " +
                              std::to_string((block + 1) * linesPerBlock - 1),
                          hash.Value()});
    }
    return prints;
}

} // namespace

std::vector<Fingerprint> PictureFingerprints(int pictures, bool skipFruitlessVisits)
{
    std::vector<Fingerprint> prints;
    // The fixed seed makes the picture sequence, and so the fingerprints, the same on every run;
    // sizes range from 2 to 60 each way.
    std::mt19937 random(20261210);
    for (int n = 0; n < pictures; ++n) {
        const Picture picture = RandomPicture(random, 2, 60, 2, 60);
        const std::string name = "picture " + std::to_string(n) + " (" + std::to_string(picture.rows) + " x " +
                                 std::to_string(picture.columns) + ")";
        prints.push_back({name, SolveAndHash(picture, skipFruitlessVisits)});
    }
    return prints;
}

std::vector<Fingerprint> LineFingerprints(int blocks, int linesPerBlock)
{
    // A picture line of random density, its clues, and each cell shown with
    // a random chance.
    return LineBlockFingerprints("lines", 777, blocks, linesPerBlock, [](std::mt19937& random, std::string& cells) {
        // The length is 1 to 60. Each cell is filled with a chance of density percent, where
        // density is 20 to 89. Each cell is then shown with a chance of shown percent, 0 to 99.
        const int length = 1 + static_cast<int>(random() % 60);
        const int density = 20 + static_cast<int>(random() % 70);
        std::vector<int> picture(length);
        for (int& code : picture)
            code = static_cast<int>(random() % 100) < density ? kFilled : kBlank;
        const int shown = static_cast<int>(random() % 100);
        for (int code : picture)
            cells += static_cast<int>(random() % 100) < shown ? (code == kFilled ? '#' : '.') : '?';
        // The clues come from the hidden picture, so these lines never contradict their clues.
        return RunsOf(picture);
    });
}

std::vector<Fingerprint> DamagedLineFingerprints(int blocks, int linesPerBlock)
{
    return LineBlockFingerprints("damaged lines", 4242, blocks, linesPerBlock,
                                 [](std::mt19937& random, std::string& cells) {
                                     // Cells and clues are drawn independently, so many of these
                                     // lines are contradictory. There are 1 to 8 clues, each from
                                     // 0 to length / 2 + 1; for length 10 that is 0 to 6.
                                     const int length = 1 + static_cast<int>(random() % 60);
                                     for (int i = 0; i < length; ++i)
                                         cells += "?.#"[random() % 3];
                                     std::vector<int> clues(1 + random() % 8);
                                     for (int& clue : clues)
                                         clue = static_cast<int>(random() % (length / 2 + 2));
                                     return clues;
                                 });
}

} // namespace velin::testing
