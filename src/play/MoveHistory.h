#pragma once
// Undo and redo of a person's play. A step is one action: a click, or a whole
// drag with every cell it changed, memo marks included. A step keeps only the
// cells it changed, each as its look before and after (four bytes a cell), so
// the whole history of a 60 x 60 game costs a few hundred bytes a step, never
// a copy of the board.
//
// The board form records a step after every release that changed cells
// (CellInput::Released, then Record), clears the history when a question is
// loaded, at 再挑戦 and at restore, and closes it when the answer check runs:
// a finished board cannot be taken back.
#include "play/CellInput.h"
#include "play/MemoMarks.h"
#include "puzzle/BoardModel.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace velin {

class MoveHistory {
public:
    // About 4 MB of changed cells. A play that goes beyond it forgets its
    // oldest steps, a quarter of the history at a time.
    static constexpr size_t kDefaultMaxChanges = size_t{1} << 20;

    explicit MoveHistory(size_t maxChanges = kDefaultMaxChanges);

    // After CellInput::Released has changed the model: brings `memos` up to
    // date with the release's marks and records the cells whose state or
    // memo mark changed as one step, forgetting the steps that were undone.
    // False when the release changed nothing (no step), or the history is
    // closed.
    bool Record(const CellInput::ReleaseResult& result, MemoMarks& memos);

    bool CanUndo() const { return !closed_ && done_ > 0; }
    bool CanRedo() const { return !closed_ && done_ < ends_.size(); }

    // Puts the cells of the last step done back as they were before it, or
    // does the next undone step again. Returns the cells changed, to be drawn
    // again from the model and the memo marks; empty when there was nothing
    // to undo or redo.
    std::vector<std::pair<int, int>> Undo(BoardModel& model, MemoMarks& memos);
    std::vector<std::pair<int, int>> Redo(BoardModel& model, MemoMarks& memos);

    // A question was loaded, 再挑戦 reloaded it, or a backup was restored:
    // nothing to undo or redo, and the history is open again.
    void Clear();
    // The answer check has run (or the board is no longer the person's):
    // nothing is undone or redone, nor recorded, until Clear.
    void Close() { closed_ = true; }
    bool Closed() const { return closed_; }

    // Steps kept (done and undone), and how many of them are done.
    size_t Steps() const { return ends_.size(); }
    size_t Done() const { return done_; }
    // The heap memory the history holds.
    size_t MemoryBytes() const;

private:
    // One cell: its row and column, and its look before and after the step
    // (the board state in the low two bits, the memo mark above them).
    struct Change {
        uint8_t Row;
        uint8_t Column;
        uint8_t Before;
        uint8_t After;
    };
    static uint8_t Look(int16_t state, Memo memo);
    std::vector<std::pair<int, int>> Apply(size_t step, bool forward, BoardModel& model, MemoMarks& memos) const;
    size_t StepBegin(size_t step) const { return step == 0 ? 0 : ends_[step - 1]; }
    void ForgetOldest();

    std::vector<Change> changes_;
    // Where each step ends in changes_.
    std::vector<uint32_t> ends_;
    size_t done_ = 0;
    size_t maxChanges_;
    bool closed_ = false;
};

} // namespace velin
