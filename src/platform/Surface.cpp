#include "platform/Surface.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace velin {

Surface::Surface(double twipsPerPixelX, double twipsPerPixelY) : tppX_(twipsPerPixelX), tppY_(twipsPerPixelY)
{
    drawnOn_ = BackColor;
    image_ = Blank(1, 1, ratio_, BackColor);
}

QColor Surface::ToQColor(int32_t color)
{
    const auto c = static_cast<uint32_t>(color);
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

int Surface::Px(double twips) const
{
    return static_cast<int>(std::lround(twips / tppX_));
}
int Surface::Py(double twips) const
{
    return static_cast<int>(std::lround(twips / tppY_));
}

QImage Surface::Blank(int widthPx, int heightPx, double ratio, int32_t color) const
{
    QImage image(std::max(1, static_cast<int>(std::ceil(widthPx * ratio))),
                 std::max(1, static_cast<int>(std::ceil(heightPx * ratio))), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(ToQColor(color));
    return image;
}

QRect Surface::PixelRect(double x, double y, double width, double height) const
{
    return QRect(static_cast<int>(x / tppX_) - 1, static_cast<int>(y / tppY_) - 1, static_cast<int>(width / tppX_) + 3,
                 static_cast<int>(height / tppY_) + 3);
}

void Surface::EnsureSize(double widthTwips, double heightTwips)
{
    const int w = std::max(size_.width(), Px(widthTwips));
    const int h = std::max(size_.height(), Py(heightTwips));
    if (w == size_.width() && h == size_.height())
        return;
    QImage grown = Blank(w, h, ratio_, BackColor);
    QPainter p(&grown);
    p.drawImage(0, 0, image_);
    p.end();
    image_ = grown;
    size_ = QSize(w, h);
}

void Surface::SetDevicePixelRatio(double ratio)
{
    if (ratio <= 0 || ratio == ratio_)
        return;
    ratio_ = ratio;
    image_ = Render(size_.width(), size_.height(), ratio_);
}

QImage Surface::Render(int widthPx, int heightPx, double ratio) const
{
    QImage image = Blank(widthPx, heightPx, ratio, drawnOn_);
    QPainter p(&image);
    for (const Op& op : drawn_)
        Paint(p, op);
    // Painted again last, they stand above everything as they do when drawn
    // one operation at a time.
    for (const Op& op : onTop_)
        Paint(p, op);
    return image;
}

QImage Surface::Picture(int widthPx, int heightPx) const
{
    QImage picture = image_.copy(0, 0, static_cast<int>(std::lround(widthPx * ratio_)),
                                 static_cast<int>(std::lround(heightPx * ratio_)));
    picture.setDevicePixelRatio(ratio_);
    return picture;
}

QFont Surface::FontOf(const Op& op) const
{
    QFont font(op.fontName);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(op.fontSize * 20.0 / tppY_))));
    font.setBold(op.fontBold);
    // Text is erased by printing it again in the background colour, which
    // only works when both prints cover exactly the same pixels.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QFont Surface::CurrentFont() const
{
    return FontOf(Make(Op::Text));
}

double Surface::TextWidth(const QString& text) const
{
    return QFontMetricsF(CurrentFont()).horizontalAdvance(text) * FontScaleX * tppX_;
}

double Surface::TextHeight(const QString& text) const
{
    const QFontMetricsF metrics(CurrentFont());
    const auto lines = std::max<qsizetype>(1, text.count(u'\n') + 1);
    return metrics.height() * static_cast<double>(lines) * tppY_;
}

Surface::Op Surface::Make(Op::Kind kind) const
{
    Op op;
    op.kind = kind;
    op.drawWidth = DrawWidth;
    op.drawStyle = DrawStyle;
    op.fillStyle = FillStyle;
    op.fillColor = FillColor;
    op.fontName = FontName;
    op.fontSize = FontSize;
    op.fontBold = FontBold;
    op.fontScaleX = FontScaleX;
    op.onTop = KeepOnTop;
    return op;
}

void Surface::Draw(Op op)
{
    if (op.kind == Op::Clear) {
        // Nothing drawn before a clear can show again.
        drawn_.clear();
        onTop_.clear();
        onTopExtents_.clear();
        onTopBounds_ = QRectF();
        drawnOn_ = op.color;
    } else if (!ForgetErased(op)) {
        drawn_.push_back(op);
        if (op.onTop) {
            onTop_.push_back(op);
            onTopExtents_.push_back(Extent(op));
            onTopBounds_ |= onTopExtents_.back();
        }
    }
    QPainter p(&image_);
    Paint(p, op);
    if (op.kind != Op::Clear && !op.onTop && !onTop_.empty()) {
        const QRectF area = Extent(op);
        if (area.intersects(onTopBounds_))
            PaintOnTop(p, area);
    }
    p.end();
    if (logging_)
        log_.push_back(std::move(op));
}

bool Surface::ForgetErased(const Op& op)
{
    // The clock and the status texts erase their last text by printing it
    // again in the colour under everything. Both prints are forgotten, so the
    // record of a board left running for hours stays the size of the board.
    if (op.kind != Op::Text || op.color != drawnOn_)
        return false;
    const std::size_t lookBack = std::min<std::size_t>(drawn_.size(), 16);
    for (std::size_t i = drawn_.size(); i > drawn_.size() - lookBack; --i) {
        const Op& earlier = drawn_[i - 1];
        if (earlier.kind == Op::Text && earlier.color != drawnOn_ && earlier.x1 == op.x1 && earlier.y1 == op.y1 &&
            earlier.text == op.text && earlier.fontName == op.fontName && earlier.fontSize == op.fontSize &&
            earlier.fontBold == op.fontBold && earlier.fontScaleX == op.fontScaleX) {
            drawn_.erase(drawn_.begin() + static_cast<std::ptrdiff_t>(i - 1));
            return true;
        }
    }
    return false;
}

namespace {
QPen penFor(const QColor& color, int width, int style)
{
    QPen pen(color);
    pen.setWidth(std::max(1, width));
    // Broken line styles only take effect on one-pixel lines, as on the
    // original platform.
    if (width <= 1 && style == Surface::DrawDot)
        pen.setStyle(Qt::DotLine);
    else if (width <= 1 && style == Surface::DrawDash)
        pen.setStyle(Qt::DashLine);
    return pen;
}

void PaintText(QPainter& p, const QFont& font, const QPointF& origin, const QString& text)
{
    // The "･" between the numbers of a clue is a round dot. The fonts that
    // stand in for ＭＳ ゴシック draw it as a square, which on a zoomed board
    // reads as a block: it is drawn as a disc of the glyph's size at the
    // glyph's place, and the text around it exactly where the whole text
    // would have put it.
    constexpr QChar kDot(0xFF65);
    if (!text.contains(kDot)) {
        p.drawText(origin, text);
        return;
    }
    const QFontMetricsF metrics(font);
    const QRectF glyph = metrics.boundingRect(kDot);
    const double side = std::max({glyph.width(), glyph.height(), 1.0});
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype dot = text.indexOf(kDot, from);
        if (dot < 0)
            dot = text.size();
        if (dot > from)
            p.drawText(origin + QPointF(metrics.horizontalAdvance(text.left(from)), 0), text.mid(from, dot - from));
        if (dot < text.size()) {
            const QPointF centre = origin + QPointF(metrics.horizontalAdvance(text.left(dot)), 0) + glyph.center();
            const QColor colour = p.pen().color();
            p.save();
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawEllipse(centre, side / 2, side / 2);
            p.restore();
        }
        from = dot + 1;
    }
}
} // namespace

QRectF Surface::Extent(const Op& op) const
{
    QRectF area;
    switch (op.kind) {
    case Op::Clear:
        return QRectF(0, 0, size_.width(), size_.height());
    case Op::Text: {
        // Measuring the text costs more than the clock's every print is
        // worth: a character is at most a square of twice the font's size.
        const double side = 2 * op.fontSize * 20.0 / tppY_;
        area = QRectF(Px(op.x1), Py(op.y1), side * op.text.size() * std::max(op.fontScaleX, 1.0), side);
        break;
    }
    case Op::Circle: {
        const double rx = op.r / tppX_ + op.drawWidth;
        const double ry = op.r / tppY_ + op.drawWidth;
        area = QRectF(op.x1 / tppX_ - rx, op.y1 / tppY_ - ry, 2 * rx, 2 * ry);
        break;
    }
    case Op::Line:
    case Op::Box:
    case Op::FilledBox:
        area = QRectF(QPointF(Px(op.x1), Py(op.y1)), QPointF(Px(op.x2), Py(op.y2))).normalized();
        area.adjust(-op.drawWidth, -op.drawWidth, op.drawWidth, op.drawWidth);
        break;
    }
    return area.adjusted(-1, -1, 1, 1);
}

void Surface::PaintOnTop(QPainter& painter, const QRectF& area) const
{
    // Asked for every mark against every line of the grid: inline, not
    // QRectF::intersects, which the library keeps out of line.
    const auto meets = [&area](const QRectF& other) {
        return other.left() < area.right() && area.left() < other.right() && other.top() < area.bottom() &&
               area.top() < other.bottom();
    };
    for (std::size_t i = 0; i < onTop_.size(); ++i) {
        if (!meets(onTopExtents_[i]))
            continue;
        const Op& top = onTop_[i];
        // A box's inside, clear of its edges by a pixel and more.
        const double edge = 3 * top.drawWidth + 2;
        if (top.kind == Op::Line) {
            PaintLinePart(painter, top, area);
        } else if (top.kind == Op::Box && onTopExtents_[i].adjusted(edge, edge, -edge, -edge).contains(area)) {
            continue;
        } else {
            painter.setClipRect(area);
            Paint(painter, top);
            painter.setClipping(false);
        }
    }
}

void Surface::PaintLinePart(QPainter& painter, const Op& op, const QRectF& area) const
{
    const int x1 = Px(op.x1);
    const int y1 = Py(op.y1);
    const int x2 = Px(op.x2);
    const int y2 = Py(op.y2);
    const bool level = y1 == y2;
    if (!level && x1 != x2) {
        Paint(painter, op);
        return;
    }
    // A whole line across the board costs far more than the few pixels a
    // mark covers. A part of a level or upright line paints only pixels of
    // the whole line, and started as far along the pattern as it is from the
    // line's start it puts a dotted line's dots where the whole line puts
    // them; no clipping is needed.
    const int start = level ? x1 : y1;
    const int end = level ? x2 : y2;
    const int low = static_cast<int>(std::floor(level ? area.left() : area.top())) - 2;
    const int high = static_cast<int>(std::ceil(level ? area.right() : area.bottom())) + 2;
    const int from = start <= end ? std::max(start, low) : std::min(start, high);
    const int to = start <= end ? std::min(end, high) : std::max(end, low);
    if ((to - from) * (end - start) < 0)
        return;
    QPen pen = penFor(ToQColor(op.color), op.drawWidth, op.drawStyle);
    pen.setDashOffset(std::abs(from - start) / pen.widthF());
    painter.setPen(pen);
    if (level)
        painter.drawLine(from, y1, to, y2);
    else
        painter.drawLine(x1, from, x2, to);
}

// Paints in pixels of the screen; a device of more pixels per pixel (its
// device pixel ratio) is scaled by the painter.
void Surface::Paint(QPainter& p, const Op& op) const
{
    const QRect box = QRect(QPoint(Px(op.x1), Py(op.y1)), QPoint(Px(op.x2), Py(op.y2))).normalized();
    switch (op.kind) {
    case Op::Clear: {
        const QPaintDevice* device = p.device();
        const double ratio = device->devicePixelRatioF();
        p.fillRect(QRectF(0, 0, device->width() / ratio, device->height() / ratio), ToQColor(op.color));
        break;
    }
    case Op::Text: {
        const QFont font = FontOf(op);
        p.setFont(font);
        p.setPen(ToQColor(op.color));
        const QPointF origin(Px(op.x1), Py(op.y1) + QFontMetricsF(font).ascent());
        if (op.fontScaleX == 1) {
            PaintText(p, font, origin, op.text);
        } else {
            p.save();
            p.translate(origin);
            p.scale(op.fontScaleX, 1);
            PaintText(p, font, QPointF(0, 0), op.text);
            p.restore();
        }
        break;
    }
    case Op::Line:
        p.setPen(penFor(ToQColor(op.color), op.drawWidth, op.drawStyle));
        p.drawLine(Px(op.x1), Py(op.y1), Px(op.x2), Py(op.y2));
        break;
    case Op::Box:
        p.setPen(penFor(ToQColor(op.color), op.drawWidth, op.drawStyle));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        break;
    case Op::FilledBox:
        p.fillRect(box, ToQColor(op.color));
        break;
    case Op::Circle:
        // No antialiasing: a disc is erased by drawing it again in the
        // background colour, which must cover exactly the same pixels.
        p.setPen(penFor(ToQColor(op.color), op.drawWidth, DrawSolid));
        if (op.fillStyle == FillSolid)
            p.setBrush(ToQColor(op.fillColor));
        else
            p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(op.x1 / tppX_, op.y1 / tppY_), op.r / tppX_, op.r / tppY_);
        break;
    }
}

void Surface::Clear()
{
    Op op = Make(Op::Clear);
    op.color = BackColor;
    Draw(op);
}

void Surface::Print(double x, double y, const QString& text)
{
    Op op = Make(Op::Text);
    op.x1 = x;
    op.y1 = y;
    op.text = text;
    op.color = ForeColor;
    Draw(op);
}

void Surface::Line(double x1, double y1, double x2, double y2, int32_t color)
{
    Op op = Make(Op::Line);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.color = color;
    Draw(op);
}

void Surface::Box(double x1, double y1, double x2, double y2, int32_t color)
{
    Op op = Make(Op::Box);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.color = color;
    Draw(op);
}

void Surface::FillBox(double x1, double y1, double x2, double y2, int32_t color)
{
    Op op = Make(Op::FilledBox);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.color = color;
    Draw(op);
}

void Surface::Circle(double cx, double cy, double radius, int32_t color)
{
    Op op = Make(Op::Circle);
    op.x1 = cx;
    op.y1 = cy;
    op.r = radius;
    op.color = color;
    Draw(op);
}

void Surface::Refresh()
{
    if (onRefresh)
        onRefresh();
}

void InstallFontSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
}

namespace {

// The installed families, read once as one list, by their case-folded names
// (family names match without regard to case, as the toolkit's do). Asking
// QFontDatabase::hasFamily for each name first runs the name through the
// system's font configuration, which took a fifth of the game's start for
// the opening title's sixteen names, most of them not installed.
const QHash<QString, QString>& InstalledFamilies()
{
    static const QHash<QString, QString> installed = [] {
        QHash<QString, QString> names;
        for (const QString& name : QFontDatabase::families())
            names.insert(name.toCaseFolded(), name);
        return names;
    }();
    return installed;
}

} // namespace

QString InstalledFamily(const QString& family)
{
    // Named as the font database spells it (the toolkit keeps substitutes
    // in lower case).
    const QHash<QString, QString>& installed = InstalledFamilies();
    QStringList names{family};
    names += QFont::substitutes(family);
    for (const QString& name : names) {
        const auto found = installed.constFind(name.toCaseFolded());
        if (found != installed.constEnd())
            return *found;
    }
    return {};
}

bool FontAccepted(const QString& family)
{
    return InstalledFamilies().contains(family.toCaseFolded()) || !QFont::substitutes(family).isEmpty();
}

} // namespace velin
