#pragma once
// The mistake check of a person's play: the filled or blank cells that
// disagree with what the clues prove.
//
// What the clues prove is worked out once per question, on the clues alone
// (never on the person's cells, which may be wrong), by the analysis of
// solver/search. With one picture every cell is proven: a decided cell that
// differs from it is a mistake. With several pictures a cell is a mistake
// only when no picture allows its value; that is known for the cells that
// complete line logic and probing prove on the empty board before the
// analysis branches (Analysis::proven), and a cell that only a search could
// prove is not reported, so the check never accuses a cell wrongly. The same holds when
// the analysis ran out of time. Clues without any picture prove nothing.
//
// Each use costs kPenaltySeconds on the clock and marks the play as helped.
#include "puzzle/BoardModel.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace velin {

class MistakeCheck {
public:
    static constexpr int kPenaltySeconds = 60;
    static constexpr int kBlinkMilliseconds = 3000;

    // How the clues' values of the cells were proven.
    enum class Basis {
        OnePicture,  // the clues have exactly one picture: every cell is known
        ForcedCells, // several pictures, or no verdict in time: the cells proven alike in all of them
        NoPicture,   // the clues have no picture: nothing is known
    };

    struct Proof {
        Basis basis = Basis::NoPicture;
        // (row, column), 1-based: kFilled or kBlank where the clues prove the
        // cell, kUndecided where they do not.
        Grid61 cells{};
    };

    struct Result {
        // The cells that disagree, row by row, 1-based.
        std::vector<std::pair<int, int>> Cells;
        // "間違い 3 か所", "間違いはありません。", or, when the clues have no
        // picture, "この問題の数字に合う絵はありません。".
        QString Message;
        // To be added to the clock for this use.
        int PenaltySeconds = kPenaltySeconds;
    };

    // The analysis's processor time for one question (the proof is made
    // once); the board waits no longer than search::kWindowCeilingMs.
    explicit MistakeCheck(int budgetMs = 2000) : budgetMs_(budgetMs) {}

    // A question was loaded (or a backup restored): the proof is made again
    // at the next use, and the play is not helped.
    void NewQuestion();
    // 再挑戦: the same question from the start, not helped, the proof kept.
    void NewPlay() { uses_ = 0; }

    // One use on the board: proves the clues the first time, then compares.
    Result Run(const BoardModel& model, int rowCount, int columnCount);

    int Uses() const { return uses_; }
    // The play used the check at least once.
    bool Helped() const { return uses_ > 0; }

    // What the clues prove of each cell.
    static Proof Prove(const BoardModel& model, int rowCount, int columnCount, int budgetMs);
    // The decided cells of the model that contradict a proven value.
    static std::vector<std::pair<int, int>> Mistakes(const Proof& proof, const BoardModel& model, int rowCount,
                                                     int columnCount);
    static QString Message(Basis basis, int count);

private:
    int budgetMs_;
    int uses_ = 0;
    std::optional<Proof> proof_;
};

} // namespace velin
