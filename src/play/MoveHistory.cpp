/*
 * Keeps undo and redo steps as runs of packed cell changes in `changes_`, with `ends_` holding
 * where each step's run ends and `done_` counting the steps currently done. `Record` cuts off the
 * undone steps and appends the new one, `Undo` and `Redo` move `done_` and replay one run through
 * `Apply`, and `ForgetOldest` drops whole old steps once the change count passes `maxChanges_`.
 * While `closed_` is set, nothing is recorded, undone or redone.
 */
#include "play/MoveHistory.h"

#include <algorithm>

namespace velin {

// At least one change, so that `ForgetOldest` always has a positive room to work with.
MoveHistory::MoveHistory(size_t maxChanges) : maxChanges_(std::max<size_t>(maxChanges, 1)) {}

uint8_t MoveHistory::Look(int16_t state, Memo memo)
{
    // The board state takes the low two bits and the memo sits above them; e.g. state 2 with memo
    // 1 gives 2 | 4 = 6.
    return static_cast<uint8_t>((state & 3) | (static_cast<uint8_t>(memo) << 2));
}

bool MoveHistory::Record(const CellInput::ReleaseResult& result, MemoMarks& memos)
{
    if (result.Action != CellInput::ReleaseAction::Cells)
        return false;
    std::vector<Change> step;
    step.reserve(result.Marks.size());
    for (const CellInput::CellMark& mark : result.Marks) {
        // The look before must be read before `memos.Apply` and the look after after it, or both
        // would show the new memo.
        const uint8_t before = Look(mark.OldState, memos.At(mark.Row, mark.Column));
        memos.Apply(mark);
        const uint8_t after = Look(mark.NewState, memos.At(mark.Row, mark.Column));
        // A cell whose state and memo are both unchanged, e.g. a drag over an already filled cell,
        // is left out of the step.
        if (before != after)
            step.push_back({static_cast<uint8_t>(mark.Row), static_cast<uint8_t>(mark.Column), before, after});
    }
    // The memos are brought up to date even here, so they stay in step with the board although no
    // step is kept.
    if (closed_ || step.empty())
        return false;
    // The steps undone are forgotten: the new one follows the last step done.
    changes_.resize(StepBegin(done_));
    ends_.resize(done_);
    changes_.insert(changes_.end(), step.begin(), step.end());
    ends_.push_back(static_cast<uint32_t>(changes_.size()));
    done_ = ends_.size();
    // Checked after appending, so the newest step is already counted when old steps are forgotten.
    if (changes_.size() > maxChanges_)
        ForgetOldest();
    return true;
}

std::vector<std::pair<int, int>> MoveHistory::Apply(size_t step, bool forward, BoardModel& model,
                                                    MemoMarks& memos) const
{
    std::vector<std::pair<int, int>> cells;
    const size_t begin = StepBegin(step);
    // `step` must be below `ends_.size()`; `Undo` and `Redo` ensure this through CanUndo and
    // CanRedo.
    const size_t end = ends_[step];
    cells.reserve(end - begin);
    for (size_t i = 0; i < end - begin; ++i) {
        // Undone last change first, so a step is taken back in the reverse order it was made.
        const Change& change = changes_[forward ? begin + i : end - 1 - i];
        const uint8_t look = forward ? change.After : change.Before;
        model.Board[change.Row][change.Column] = static_cast<int16_t>(look & 3);
        memos.Set(change.Row, change.Column, static_cast<Memo>(look >> 2));
        cells.emplace_back(change.Row, change.Column);
    }
    return cells;
}

std::vector<std::pair<int, int>> MoveHistory::Undo(BoardModel& model, MemoMarks& memos)
{
    if (!CanUndo())
        return {};
    --done_;
    return Apply(done_, false, model, memos);
}

std::vector<std::pair<int, int>> MoveHistory::Redo(BoardModel& model, MemoMarks& memos)
{
    if (!CanRedo())
        return {};
    ++done_;
    // After the increment, `done_ - 1` is the old `done_`, the first undone step.
    return Apply(done_ - 1, true, model, memos);
}

void MoveHistory::Clear()
{
    changes_.clear();
    // Releasing the capacity matters because `MemoryBytes` counts capacity, not size.
    changes_.shrink_to_fit();
    ends_.clear();
    ends_.shrink_to_fit();
    done_ = 0;
    closed_ = false;
}

size_t MoveHistory::MemoryBytes() const
{
    return changes_.capacity() * sizeof(Change) + ends_.capacity() * sizeof(uint32_t);
}

void MoveHistory::ForgetOldest()
{
    // Whole steps, oldest first, until a quarter of the room is free again;
    // the newest step stays even when it alone is larger.
    const size_t target = maxChanges_ - maxChanges_ / 4;
    // Example: max 800, so target 600, with ends {100, 300, 900}. Since 900 - 100 > 600, `forget`
    // becomes 2 and the loop stops. The cut is 300, leaving ends {600}.
    size_t forget = 1;
    while (forget + 1 < ends_.size() && changes_.size() - ends_[forget - 1] > target)
        ++forget;
    // Reached only when a single step is kept; that step stays whole even if it is over the limit.
    if (forget >= ends_.size())
        return;
    const uint32_t cut = ends_[forget - 1];
    changes_.erase(changes_.begin(), changes_.begin() + cut);
    ends_.erase(ends_.begin(), ends_.begin() + static_cast<std::ptrdiff_t>(forget));
    for (uint32_t& end : ends_)
        end -= cut;
    // Done steps that were forgotten leave `done_`, which never goes below zero; undone steps that
    // remain can still be redone.
    done_ -= std::min(done_, forget);
}

} // namespace velin
