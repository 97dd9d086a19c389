/*
 * Proves what a question's clues force, once per question, and compares a person's board against
 * that proof on each use of the mistake check. Run makes the proof on its first call with `Prove`,
 * keeps it in `proof_`, then lists the conflicting cells with `Mistakes` and builds the text with
 * `Message`. `NewQuestion` drops the kept proof so that the next Run analyses the new clues.
 */
#include "play/MistakeCheck.h"

#include "solver/search/Analysis.h"

#include <algorithm>

namespace velin {

void MistakeCheck::NewQuestion()
{
    // Without the reset, a newly loaded question would be checked against the previous question's
    // proof.
    uses_ = 0;
    proof_.reset();
}

MistakeCheck::Result MistakeCheck::Run(const BoardModel& model, int rowCount, int columnCount)
{
    // The proof depends only on the clues, so it is made once; the board itself is compared again
    // on every use.
    if (!proof_)
        proof_ = Prove(model, rowCount, columnCount, budgetMs_);
    ++uses_;
    Result result;
    result.Cells = Mistakes(*proof_, model, rowCount, columnCount);
    result.Message = Message(proof_->basis, static_cast<int>(result.Cells.size()));
    return result;
}

MistakeCheck::Proof MistakeCheck::Prove(const BoardModel& model, int rowCount, int columnCount, int budgetMs)
{
    Proof proof;
    // Clamping keeps every index inside the Grid61 arrays; a negative count gives no lines at all.
    const int rows = std::clamp(rowCount, 0, kMaxLine);
    const int columns = std::clamp(columnCount, 0, kMaxLine);
    search::AnalysisOptions options;
    options.budgetMs = budgetMs;
    // The ceiling is the larger of the budget and search::kWindowCeilingMs, so a large budget is
    // never cut short by the ceiling.
    options.ceilingMs = std::max(budgetMs, search::kWindowCeilingMs);
    options.finishRootProbing = true;
    const search::Analysis analysis = search::Analyse(search::CluesOf(model, rows, columns), options);
    // No verdict returns the default proof with basis NoPicture, whose message reports that the
    // clues have no picture whatever the count.
    if (analysis.verdict == search::Verdict::None)
        return proof;
    // One picture proves every cell; otherwise what line logic and probing
    // proved before the search branched is the same in every picture.
    const bool one = analysis.verdict == search::Verdict::Unique && !analysis.solutions.empty();
    const QStringList& known = one ? analysis.solutions.front() : analysis.proven;
    // Bounding by the sizes of `known` leaves any cell beyond a short row list at its default.
    for (int r = 1; r <= rows && r <= known.size(); ++r)
        for (int c = 1; c <= columns && c <= known[r - 1].size(); ++c) {
            const QChar ch = known[r - 1][c - 1];
            // Any character other than '#' or '.' leaves the cell unproven.
            proof.cells[r][c] = ch == u'#' ? kFilled : ch == u'.' ? kBlank : kUndecided;
        }
    proof.basis = one ? Basis::OnePicture : Basis::ForcedCells;
    return proof;
}

std::vector<std::pair<int, int>> MistakeCheck::Mistakes(const Proof& proof, const BoardModel& model, int rowCount,
                                                        int columnCount)
{
    std::vector<std::pair<int, int>> cells;
    const int rows = std::clamp(rowCount, 0, kMaxLine);
    const int columns = std::clamp(columnCount, 0, kMaxLine);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c) {
            const int16_t state = model.Board[r][c];
            const int16_t proven = proof.cells[r][c];
            // A cell counts only when both sides are decided and differ, e.g. filled on the board
            // but proven blank; an undecided cell on either side is never reported.
            if (state != kUndecided && proven != kUndecided && state != proven)
                cells.emplace_back(r, c);
        }
    return cells;
}

QString MistakeCheck::Message(Basis basis, int count)
{
    if (basis == Basis::NoPicture)
        return QStringLiteral("この問題の数字に合う絵はありません。");
    if (count == 0)
        return QStringLiteral("間違いはありません。");
    return QStringLiteral("間違い %1 か所").arg(count);
}

} // namespace velin
