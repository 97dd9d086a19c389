#pragma once
// The board's drawing of a laid-out question: the information block, the
// frame and grid lines, the row and column clues (grey where their runs are
// placed), the revealed answer and the batch check's file name. Where
// everything goes comes from BoardLayout and ColumnClueLayout; the painter
// only puts it on the board's Surface, so a load, a zoom and a redraw of
// the play kept all draw the same way.
#include "platform/Surface.h"
#include "play/BoardLayout.h"
#include "play/ClueGreying.h"

#include <QString>
#include <array>

namespace velin {

// What the board prints besides positions: the question's texts and the
// sizes and line styles of the run.
struct BoardTexts {
    QString Title;
    QString DifficultyMark;
    QString AnswerName;
    // 1-based, as the question keeps them.
    const std::array<QString, 61>* RowClues = nullptr;
    double TitleFontSize = 9;
    double StatusFontSize = 10.5;
    int CellLineStyle = 0;
    int BlockLineStyle = 0;
};

class BoardPainter {
public:
    static const QString kBoardFont;

    explicit BoardPainter(Surface& surface) : surface_(surface) {}

    // Text measures in the board's font, leaving the surface's font as it was.
    TextMetrics Metrics();

    // The whole question on a cleared surface, in the order the board has
    // always drawn it: "ヒント" and the title, "難易度" and the stars, the
    // frame and the grid (kept above the cell marks), the row clues, the
    // column clues. The surface is left with the status font, in which the
    // clock and the batch file name are printed.
    void DrawQuestion(const BoardLayout& layout, const ColumnClueLayout& columns, const BoardTexts& texts);
    // The difficulty and its stars replaced by "答　え" and the answer's name.
    void DrawAnswer(const BoardLayout& layout, const BoardTexts& texts);
    // The batch check's file name in red, beside the Start button.
    void DrawBatchName(double x, double y, const QString& name, double statusFontSize);
    // One row's clue again over its own band, number by number, the met ones grey.
    void DrawRowClue(const BoardLayout& layout, int row, const QString& text, const ClueGreying::Met& met);
    // One column's clue numbers again, the met ones grey.
    void DrawColumnClue(const ColumnClueLayout& columns, int column, const ClueGreying::Met& met);

private:
    void DrawGrid(const BoardLayout& layout, const BoardTexts& texts);

    Surface& surface_;
};

} // namespace velin
