#pragma once
// What a printed puzzle form holds and where, in twips from the printable
// page's upper-left corner: the title, the grid's frame and inner lines, the
// row clues to the right and the column clues below. A blank grid form is the
// same layout without the title and the clues. The printer side only paints
// these items, so every position here is tested without a printer.
#include "puzzle/BoardModel.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace velin {

struct FormItem {
    enum Kind { Text, Box, Line };
    Kind kind = Text;
    // Text: the top left corner at (x1, y1). Box and Line: from (x1, y1) to (x2, y2).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QString text;
    QString fontName;
    double fontSize = 0; // points
    bool bold = false;
    int width = 1; // line width in printer dots
    int style = 0; // 0 solid, 1 dash, 2 dot
    int32_t color = 0;
    // Text: how wide it is drawn against its face (below 1 a narrower face).
    double scaleX = 1;
    // Text: the form's title.
    bool title = false;
};

// One sheet of paper of a printed form.
struct FormSheet {
    // The part of the form on this sheet, in the form's twips; lines and the
    // frame are cut to it.
    QRectF slice;
    // Where the slice's top left corner lands on the sheet.
    QPointF at;
    // The texts on this sheet, each drawn whole: indexes into the form's items.
    std::vector<size_t> texts;
    // The title and the sheet's number ("(2/3)") at the sheet's top when the
    // form takes more than one sheet, so that the sheets can be put together;
    // an empty text on a single sheet.
    FormItem heading;
};

struct FormSheets {
    // The size the form is printed at: 1 for cells of 230 twips.
    double scale = 1;
    std::vector<FormSheet> sheets;
};

// The values the form is made of; the caller takes them from the loaded
// question and the settings.
struct FormInput {
    QString title;
    int rows = 0;
    int columns = 0;
    std::array<QString, kMaxLine + 1> rowClueText;
    // ColumnRuns as rebuilt from the clue texts: (c, 0) the count, (c, k) the numbers.
    Grid61 columnRuns{};
    int columnClueDepth = 0;
    int cellLineStyle = 0;
    int blockLineStyle = 2;
    double titleFontSize = 9;
    // A blank grid: no title and no clues.
    bool blank = false;
};

namespace FormLayout {

inline constexpr double kCell = 230;
inline constexpr double kGridLeft = 400;
inline constexpr double kGridTop = 800;
inline constexpr double kClueFontSize = 12;
inline const QString kFontName = QStringLiteral("ＭＳ 明朝");
// The largest grid the form holds (columns x 230 < 32368, rows x 230 < 31968).
inline constexpr int kMaxRows = 138;
inline constexpr int kMaxColumns = 140;
// Two-digit column clues in a face three quarters as wide, centred in their
// cell: at full width (two half-width digits of 12 points, 240 twips) they
// were wider than the cell and ran into their neighbours.
inline constexpr double kTwoDigitScaleX = 0.75;
inline constexpr double kTwoDigitOffset = (kCell - kTwoDigitScaleX * kClueFontSize * 20) / 2;
// The smallest cell a form is shrunk to so that it fits one sheet: 3 mm.
inline constexpr double kMinShrunkCell = 3 / 25.4 * 1440;
// Where the sheet's heading stands, and where the form goes on from on the
// sheets after the first one down.
inline constexpr QPointF kHeadingAt{600, 300};
inline constexpr double kContinuedTop = 600;

// True when the grid's frame fits the form's coordinates.
bool Fits(int rows, int columns);
// Every item of the form in drawing order; empty when the grid does not fit.
std::vector<FormItem> Build(const FormInput& input);

// How a form goes onto sheets whose printable area is `page` twips, given
// what each item covers (`bounds`, in the form's twips, texts measured in
// their font). A form that fits one sheet is printed as it is; one that fits
// when shrunk, with cells of at least kMinShrunkCell, is printed shrunk on
// one sheet; a larger one at its size on as many sheets as it needs, cut
// only between grid lines and between texts: a cut never runs through a
// cell or a text.
FormSheets Sheets(const std::vector<FormItem>& items, const std::vector<QRectF>& bounds, QSizeF page, int rows,
                  int columns);

// Where each slice of the form begins along one axis, the first one at 0.
// The first sheet has room for `firstRoom` twips of the form, the others for
// `laterRoom`. A cut inside the grid falls just before a grid line (the line
// shows on both sheets, to lay them edge to edge); texts, given by where
// they begin and end along the axis, are never cut.
struct Span {
    double from = 0, to = 0;
};
std::vector<double> Cuts(double extent, double firstRoom, double laterRoom, double gridStart, int cells,
                         const std::vector<Span>& texts);

} // namespace FormLayout

} // namespace velin
