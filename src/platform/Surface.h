#pragma once
// A persistent drawing surface measured in twips, the board form's canvas:
// what is drawn stays until it is cleared or drawn over, and survives being
// covered, minimised and restored. Colours are the game's colour values
// (0xBBGGRR). Every operation can be logged so that tests assert on what was
// drawn, in twips.
//
// Positions are whole pixels of the screen, as the layout was designed, but
// the backing store holds as many device pixels per pixel as the screen has
// (two at 200 %), so text and circles are drawn sharp rather than enlarged.
// The surface keeps what was drawn since it was last cleared, so the same
// picture can be drawn afresh at another resolution: for a screen of another
// pixel ratio, or for a printer.
#include <QFont>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QPainter;

namespace velin {

class Surface {
public:
    enum FillStyle { FillSolid = 0, FillTransparent = 1 };
    enum DrawStyle { DrawSolid = 0, DrawDash = 1, DrawDot = 2 };

    struct Op {
        enum Kind { Clear, Text, Line, Box, FilledBox, Circle };
        Kind kind = Clear;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0;
        QString text;
        int32_t color = 0;
        int drawWidth = 1;
        int drawStyle = 0;
        int fillStyle = 1;
        int32_t fillColor = 0;
        QString fontName;
        double fontSize = 0;
        bool fontBold = false;
        double fontScaleX = 1;
        bool onTop = false;
    };

    explicit Surface(double twipsPerPixelX = 15.0, double twipsPerPixelY = 15.0);

    double TwipsPerPixelX() const { return tppX_; }
    double TwipsPerPixelY() const { return tppY_; }
    // A rectangle in twips as the pixels it touches, with a pixel's margin
    // round it: what must be painted again after drawing there.
    QRect PixelRect(double x, double y, double width, double height) const;
    // Grows the backing store to at least this size, keeping what was drawn.
    void EnsureSize(double widthTwips, double heightTwips);

    int32_t BackColor = 0xFFFFFF;
    int32_t ForeColor = 0x000000;
    int32_t FillColor = 0x000000;
    int FillStyle = FillTransparent;
    int DrawWidth = 1; // pixels
    int DrawStyle = DrawSolid;
    QString FontName = QStringLiteral("ＭＳ ゴシック");
    double FontSize = 9.0;
    bool FontBold = false;
    // How wide text is drawn against the face's own width: below 1 a
    // narrower face of the same height.
    double FontScaleX = 1.0;
    // What is drawn while this is set stays above everything drawn after it
    // until the next clear: each later drawing is painted under it. The
    // board's grid is drawn so, because the discs of the cell marks reach
    // the pixels of the lines at some cell sizes and pixel ratios, and a
    // disc that erases a cell would otherwise take a piece of a line with it.
    bool KeepOnTop = false;

    // Device pixels per pixel of the backing store; a change draws the
    // picture afresh at the new resolution.
    double DevicePixelRatio() const { return ratio_; }
    void SetDevicePixelRatio(double ratio);
    // The picture as it stands, drawn afresh over widthPx x heightPx pixels
    // at `ratio` device pixels per pixel (the image carries that ratio).
    QImage Render(int widthPx, int heightPx, double ratio) const;
    // The top left widthPx x heightPx pixels of the backing store, at its
    // own ratio.
    QImage Picture(int widthPx, int heightPx) const;

    // Fills everything with the background colour.
    void Clear();
    // Text whose top left corner is at (x, y), in the fore colour, transparent.
    void Print(double x, double y, const QString& text);
    void Line(double x1, double y1, double x2, double y2, int32_t color);
    void Box(double x1, double y1, double x2, double y2, int32_t color);
    void FillBox(double x1, double y1, double x2, double y2, int32_t color);
    // Outline in `color`, inside filled by the fill style and fill colour.
    void Circle(double cx, double cy, double radius, int32_t color);

    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;
    QFont CurrentFont() const;

    // Asks the owner to repaint from the backing store.
    void Refresh();
    std::function<void()> onRefresh;

    const QImage& Image() const { return image_; }

    void SetLogging(bool on) { logging_ = on; }
    const std::vector<Op>& Log() const { return log_; }
    void ClearLog() { log_.clear(); }
    // How many drawing operations the surface keeps to draw itself afresh.
    std::size_t KeptOperations() const { return drawn_.size(); }

    static QColor ToQColor(int32_t color);

private:
    int Px(double twips) const;
    int Py(double twips) const;
    void Draw(Op op);
    // What an operation may cover, in pixels of the screen, with a pixel to spare.
    QRectF Extent(const Op& op) const;
    // The operations kept on top, painted again within `area`.
    void PaintOnTop(QPainter& painter, const QRectF& area) const;
    // The part of a line that crosses `area`, pixel for pixel as the whole
    // line is drawn.
    void PaintLinePart(QPainter& painter, const Op& op, const QRectF& area) const;
    bool ForgetErased(const Op& op);
    void Paint(QPainter& painter, const Op& op) const;
    QFont FontOf(const Op& op) const;
    Op Make(Op::Kind kind) const;
    QImage Blank(int widthPx, int heightPx, double ratio, int32_t color) const;

    double tppX_;
    double tppY_;
    double ratio_ = 1.0;
    QSize size_{1, 1}; // in pixels of the screen
    QImage image_;
    bool logging_ = false;
    std::vector<Op> log_;
    // What was drawn since the last Clear, and the colour under it.
    std::vector<Op> drawn_;
    // Those of them drawn while KeepOnTop was set, what each may cover, and
    // what all of them may cover.
    std::vector<Op> onTop_;
    std::vector<QRectF> onTopExtents_;
    QRectF onTopBounds_;
    int32_t drawnOn_ = 0xFFFFFF;
};

// Maps the fonts the layout was designed for onto installed, metric-compatible ones.
void InstallFontSubstitutions();
// True when the system can give a label this font: it is installed (by the
// list of installed families, read once) or substituted.
bool FontAccepted(const QString& family);
// The installed family a label asking for `family` is drawn in, spelt as
// the font database spells it: the family itself when installed, else its
// first installed substitute; empty when neither is. A font made with it is
// drawn as one made with `family`, but the toolkit then skips the fallback
// search through the system's font configuration that a family that is not
// installed costs on its first use.
QString InstalledFamily(const QString& family);

} // namespace velin
