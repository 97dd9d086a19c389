#include "ui/board/BoardPainter.h"

#include "platform/Colors.h"

#include <algorithm>

namespace velin {

namespace {
// Clue numbers whose runs are placed.
constexpr int32_t kClueGrey = 0xA8A8A8;
} // namespace

const QString BoardPainter::kBoardFont = QStringLiteral("ＭＳ ゴシック");

TextMetrics BoardPainter::Metrics()
{
    // Measures in the board's font at the asked size, leaving the surface's
    // own font as it was.
    const auto measure = [this](bool width) {
        return [this, width](const QString& text, double size, bool bold) {
            Surface& s = surface_;
            const QString name = s.FontName;
            const double oldSize = s.FontSize;
            const bool oldBold = s.FontBold;
            const double oldScaleX = s.FontScaleX;
            s.FontName = kBoardFont;
            s.FontSize = size;
            s.FontBold = bold;
            s.FontScaleX = 1;
            const double value = width ? s.TextWidth(text) : s.TextHeight(text);
            s.FontName = name;
            s.FontSize = oldSize;
            s.FontBold = oldBold;
            s.FontScaleX = oldScaleX;
            return value;
        };
    };
    return TextMetrics{measure(true), measure(false)};
}

void BoardPainter::DrawQuestion(const BoardLayout& layout, const ColumnClueLayout& columns, const BoardTexts& texts)
{
    Surface& s = surface_;
    // The information block.
    s.FontName = kBoardFont;
    s.FontSize = texts.TitleFontSize;
    s.FontBold = true;
    s.ForeColor = kWindowText;
    s.Print(layout.X0, layout.Y0, QStringLiteral("ヒント"));
    s.Print(layout.X1, layout.Y0, texts.Title);
    s.Print(layout.X0, layout.Y1, QStringLiteral("難易度"));
    s.FontBold = false;
    s.ForeColor = kStarBlue;
    s.Print(layout.X1, layout.Y1, texts.DifficultyMark);
    s.ForeColor = kWindowText;

    DrawGrid(layout, texts);

    // The clues beside and below the grid: none on a new drawing grid, a
    // reference picture's while it is drawn on, the registered ones once it
    // is written.
    s.FontSize = layout.ClueFontSize;
    if (texts.RowClues)
        for (int r = 1; r <= layout.Input.RowCount && r < static_cast<int>(texts.RowClues->size()); ++r)
            s.Print(layout.RowClueX, layout.RowClueY(r), (*texts.RowClues)[r]);
    s.Refresh();
    int lineK = 0;
    for (const ClueNumber& number : columns.Numbers) {
        if (lineK != 0 && number.K != lineK)
            s.Refresh();
        lineK = number.K;
        s.FontSize = number.FontSize;
        s.FontScaleX = number.ScaleX;
        s.Print(number.X, number.Y, number.Text);
    }
    s.FontScaleX = 1;
    s.Refresh();

    // The form's own text from here on: the clock and the batch file name.
    s.FontSize = texts.StatusFontSize;
    s.FontBold = false;
}

void BoardPainter::DrawGrid(const BoardLayout& layout, const BoardTexts& texts)
{
    // Frame and grid, above every mark drawn on the cells later.
    Surface& s = surface_;
    const int32_t gridColour = QBColor(9);
    const FrameBox frame = layout.Frame();
    s.KeepOnTop = true;
    s.DrawWidth = FrameBox::kDrawWidth;
    s.DrawStyle = Surface::DrawSolid;
    s.Box(frame.X1, frame.Y1, frame.X2, frame.Y2, gridColour);
    s.DrawWidth = 1;
    for (const GridLine& line : layout.GridLines(texts.CellLineStyle, texts.BlockLineStyle)) {
        s.DrawStyle = line.Style;
        s.Line(line.X1, line.Y1, line.X2, line.Y2, gridColour);
    }
    s.KeepOnTop = false;
    s.DrawStyle = Surface::DrawSolid;
    s.Refresh();
}

void BoardPainter::DrawAnswer(const BoardLayout& layout, const BoardTexts& texts)
{
    Surface& s = surface_;
    s.FontName = kBoardFont;
    s.FontSize = texts.TitleFontSize;
    s.FontBold = true;
    s.ForeColor = s.BackColor;
    s.Print(layout.X0, layout.Y1, QStringLiteral("難易度"));
    s.ForeColor = kWindowText;
    s.Print(layout.X0, layout.Y1, QStringLiteral("答　え"));
    // The stars were printed in the regular face; erased in the bold one,
    // whose glyphs are wider, they left blue edges beside the answer.
    s.FontBold = false;
    s.ForeColor = s.BackColor;
    s.Print(layout.X1, layout.Y1, texts.DifficultyMark);
    s.FontBold = true;
    s.ForeColor = kWindowText;
    s.Print(layout.X1, layout.Y1, texts.AnswerName);
    s.FontBold = false;
    s.FontSize = texts.StatusFontSize;
    s.Refresh();
}

void BoardPainter::DrawBatchName(double x, double y, const QString& name, double statusFontSize)
{
    Surface& s = surface_;
    const int32_t fore = s.ForeColor;
    s.FontName = kBoardFont;
    s.FontSize = statusFontSize;
    s.FontBold = false;
    s.ForeColor = kBatchNameRed;
    s.Print(x, y, name);
    s.ForeColor = fore;
    s.Refresh();
}

void BoardPainter::DrawRowClue(const BoardLayout& layout, int row, const QString& text, const ClueGreying::Met& met)
{
    Surface& s = surface_;
    s.FontSize = layout.ClueFontSize;
    s.FontBold = false;
    s.FontScaleX = 1;
    const int x = layout.RowClueX;
    const int y = layout.RowClueY(row);
    // The row's own band, so that a tall font never wipes its neighbours.
    const int top = std::max(y, layout.Input.GridTop + (row - 1) * layout.CellSize + 1);
    const int bottom = std::min<int>(y + ToTwips(s.TextHeight(text)), layout.Input.GridTop + row * layout.CellSize);
    s.FillBox(x, top, x + s.TextWidth(text) + 15, bottom, s.BackColor);
    // Number by number, each at the width of the text before it; a "･"
    // between two numbers that are both met greys with them.
    int k = 0;
    qsizetype from = 0;
    const auto isMet = [&met](int number) { return met.test(std::clamp(number, 0, kMaxLine)); };
    while (from <= text.size()) {
        qsizetype end = text.indexOf(QChar(0xFF65), from);
        if (end < 0)
            end = text.size();
        ++k;
        const double at = x + s.TextWidth(text.left(from));
        s.ForeColor = isMet(k) ? kClueGrey : kWindowText;
        s.Print(at, y, text.mid(from, end - from));
        if (end < text.size()) {
            s.ForeColor = isMet(k) && isMet(k + 1) ? kClueGrey : kWindowText;
            s.Print(x + s.TextWidth(text.left(end)), y, text.mid(end, 1));
        }
        from = end + 1;
    }
    s.ForeColor = kWindowText;
}

void BoardPainter::DrawColumnClue(const ColumnClueLayout& columns, int column, const ClueGreying::Met& met)
{
    Surface& s = surface_;
    s.FontBold = false;
    for (const ClueNumber& number : columns.Numbers) {
        if (number.Column != column)
            continue;
        s.FontSize = number.FontSize;
        s.FontScaleX = number.ScaleX;
        const double width = s.TextWidth(number.Text) * number.ScaleX;
        s.FillBox(number.X, number.Y, number.X + width + 8, number.Y + s.TextHeight(number.Text), s.BackColor);
        s.ForeColor = met.test(std::clamp(number.K, 0, kMaxLine)) ? kClueGrey : kWindowText;
        s.Print(number.X, number.Y, number.Text);
    }
    s.FontScaleX = 1;
    s.ForeColor = kWindowText;
}

} // namespace velin
