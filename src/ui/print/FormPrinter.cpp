/*
 * Paints forms given as FormItem lists (texts, boxes and lines placed in twips) and captured
 * pictures onto paged devices. It sends the result to the default printer or, when there is none,
 * to a PDF file the person picks. Print chooses the route, and PrintOnPrinter or WritePdf opens a
 * painter on the device and calls the Drawing callback, which uses DrawForm or DrawPicture.
 * DrawForm gives the items' bounds to FormLayout::Sheets, then paints each sheet with one unit as
 * one twip, scaled by the sheets' common factor.
 */
#include "ui/print/FormPrinter.h"

#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "platform/PrintTarget.h"
#include "platform/Surface.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

namespace velin::FormPrinter {

namespace {

constexpr double kTwipsPerInch = 1440;
// Line widths count dots of a 300 dpi printer, so a line looks the same on
// any printer and in a PDF.
constexpr double kTwipsPerDot = kTwipsPerInch / 300;

QFont FontOf(const FormItem& item)
{
    QFont font(item.fontName);
    // Painting is in twips, one twip a pixel: 20 twips a point.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(item.fontSize * 20))));
    font.setBold(item.bold);
    return font;
}

QPen PenOf(const FormItem& item)
{
    QPen pen(Surface::ToQColor(item.color));
    // A width of 0 or less still draws one dot, 4.8 twips.
    const double width = std::max(1, item.width) * kTwipsPerDot;
    pen.setWidthF(width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // Dots and dashes sized for paper (in twips, divided by the pen width).
    if (item.style == 2)
        pen.setDashPattern({10 / width, 20 / width});
    else if (item.style == 1)
        pen.setDashPattern({40 / width, 20 / width});
    return pen;
}

void Paint(QPainter& painter, const FormItem& item)
{
    switch (item.kind) {
    case FormItem::Text: {
        const QFont font = FontOf(item);
        painter.setFont(font);
        painter.setPen(Surface::ToQColor(item.color));
        painter.save();
        // y1 is the text's top, while drawText takes a baseline, so the ascent is added. The
        // horizontal stretch comes after the move, so the text widens from its left edge.
        painter.translate(item.x1, item.y1 + QFontMetricsF(font).ascent());
        painter.scale(item.scaleX, 1);
        painter.drawText(QPointF(0, 0), item.text);
        painter.restore();
        break;
    }
    case FormItem::Box:
        painter.setPen(PenOf(item));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(QPointF(item.x1, item.y1), QPointF(item.x2, item.y2)));
        break;
    case FormItem::Line:
        painter.setPen(PenOf(item));
        painter.drawLine(QPointF(item.x1, item.y1), QPointF(item.x2, item.y2));
        break;
    }
}

// What an item covers on the page, in twips.
QRectF BoundsOf(const FormItem& item)
{
    if (item.kind == FormItem::Text) {
        const QFontMetricsF metrics(FontOf(item));
        // A text covers its advance stretched by scaleX, and one line of font height.
        return {item.x1, item.y1, metrics.horizontalAdvance(item.text) * item.scaleX, metrics.height()};
    }
    // Boxes and lines reach half their line width beyond their end points on each side.
    const double half = item.width * kTwipsPerDot / 2;
    return QRectF(QPointF(item.x1, item.y1), QPointF(item.x2, item.y2)).normalized().adjusted(-half, -half, half, half);
}

// The printable area of the device's page in twips.
QSizeF AreaTwips(const QPagedPaintDevice& device)
{
    // Device pixels divided by dots per inch, times 1440. For example, 4800 pixels at 600 dpi give
    // 11520 twips.
    return {device.width() * kTwipsPerInch / device.logicalDpiX(),
            device.height() * kTwipsPerInch / device.logicalDpiY()};
}

void ScaleToTwips(const QPagedPaintDevice& device, QPainter& painter)
{
    painter.scale(device.logicalDpiX() / kTwipsPerInch, device.logicalDpiY() / kTwipsPerInch);
}

QPageSize PaperOfLocale()
{
    // Letter for the United States and Canada, and A4 everywhere else.
    const auto territory = QLocale().territory();
    if (territory == QLocale::UnitedStates || territory == QLocale::Canada)
        return QPageSize(QPageSize::Letter);
    return QPageSize(QPageSize::A4);
}

void Tell(const QString& text, Dialogs::Icon icon, const QString& title)
{
    Platform::dialogs().MsgBox(text, Dialogs::Buttons::Ok, icon, title);
}

bool PrintOnPrinter(const QString& printerName, const QString& name, QPageLayout::Orientation orientation,
                    const Drawing& draw)
{
    // A printer that went away since it was named would silently become
    // another one; say so instead.
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(name);
    printer.setPageOrientation(orientation);
    QPainter painter;
    // A null info means the named printer is gone, so begin is not even tried.
    bool ok = !info.isNull() && painter.begin(&printer);
    if (ok) {
        draw(printer, painter);
        ok = painter.end();
    }
    // The printer's state is checked too, since an error can be reported after the painter ended
    // without failing.
    if (!ok || printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted) {
        Tell(QStringLiteral("プリンター「%1」で印刷できませんでした。\nプリンターの状態を確かめて下さい。")
                 .arg(printerName),
             Dialogs::Icon::Exclamation, QStringLiteral("印刷エラー"));
        return false;
    }
    return true;
}

} // namespace

QSizeF Extent(const std::vector<FormItem>& items)
{
    double right = 0;
    double bottom = 0;
    for (const FormItem& item : items) {
        const QRectF r = BoundsOf(item);
        right = std::max(right, r.right());
        bottom = std::max(bottom, r.bottom());
    }
    return {right, bottom};
}

QPageLayout::Orientation OrientationFor(QSizeF extent)
{
    // Wider than tall gives landscape; a square form stays portrait.
    return extent.width() > extent.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void DrawForm(QPagedPaintDevice& device, QPainter& painter, const std::vector<FormItem>& items, int rows, int columns)
{
    // Bounds are measured once and passed along in the same order as the items, so FormLayout can
    // refer to items by index.
    std::vector<QRectF> bounds;
    for (const FormItem& item : items)
        bounds.push_back(BoundsOf(item));
    const FormSheets sheets = FormLayout::Sheets(items, bounds, AreaTwips(device), rows, columns);
    bool first = true;
    for (const FormSheet& sheet : sheets.sheets) {
        // A new page comes before every sheet but the first, so no blank page ends the output.
        if (!first)
            device.newPage();
        first = false;
        painter.save();
        ScaleToTwips(device, painter);
        // The heading is painted before the move below, so it stays at its own place on the page
        // whichever slice the sheet shows.
        painter.scale(sheets.scale, sheets.scale);
        if (!sheet.heading.text.isEmpty())
            Paint(painter, sheet.heading);
        // This brings the slice's top left corner onto the sheet's place on the page.
        painter.translate(sheet.at - sheet.slice.topLeft());
        // The grid is cut to the sheet's slice; the texts are whole.
        painter.save();
        // The clip is set after the move, so it is in form coordinates, the same as the slice.
        painter.setClipRect(sheet.slice);
        for (const FormItem& item : items)
            if (item.kind != FormItem::Text)
                Paint(painter, item);
        painter.restore();
        // Only the texts listed for this sheet are painted, unclipped.
        for (const size_t i : sheet.texts)
            Paint(painter, items[i]);
        painter.restore();
    }
}

void DrawPicture(QPagedPaintDevice& device, QPainter& painter, const QImage& picture)
{
    if (picture.isNull())
        return;
    // The picture fits the page by the smaller ratio. For example, a 1000 × 500 picture on a 4000
    // × 6000 page gives a scale of 4 and a 4000 × 2000 image at x = 0.
    const double scale = std::min(static_cast<double>(device.width()) / picture.width(),
                                  static_cast<double>(device.height()) / picture.height());
    const QSizeF size(picture.width() * scale, picture.height() * scale);
    // Centred across the page, from its top, as a window print sits on paper.
    const QRectF target(QPointF((device.width() - size.width()) / 2, 0), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Lines and text on flat colours: kept exact in the file, not as a photograph.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawImage(target, picture);
}

bool WritePdf(const QString& path, QPageLayout::Orientation orientation, const Drawing& draw)
{
    // The document is made in memory and goes to the disk through the one
    // file writer, which replaces an older PDF only once the new one is
    // written whole.
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&document);
        writer.setCreator(QStringLiteral("べりん"));
        writer.setTitle(QFileInfo(path).completeBaseName());
        writer.setPageLayout(QPageLayout(PaperOfLocale(), orientation,
                                         QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                                         QPageLayout::Millimeter));
        QPainter painter;
        // A failed begin or end returns false with nothing written to the disk; Print then shows
        // the error.
        if (!painter.begin(&writer))
            return false;
        draw(writer, painter);
        if (!painter.end())
            return false;
    }
    return AtomicFile::Write(path, document.data());
}

QString FileNameOf(const QString& name)
{
    QString result;
    for (const QChar c : name)
        result += (c < u' ' || QStringLiteral("/\\:*?\"<>|").contains(c)) ? QChar(u'_') : c;
    result = result.trimmed();
    // A name of dots alone would be the folder itself or its parent.
    if (result.isEmpty() || result.count(u'.') == result.size())
        result = QStringLiteral("べりん");
    return result;
}

bool Print(const QString& name, QPageLayout::Orientation orientation, const Drawing& draw)
{
    PrintTarget& target = PrintTarget::Get();
    const QString printerName = target.DefaultPrinter();
    // When a default printer is named, it is the only route and no PDF is offered.
    if (!printerName.isEmpty())
        return PrintOnPrinter(printerName, name, orientation, draw);

    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the Documents location is unknown or is not a folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString proposed = QDir(folder).filePath(FileNameOf(name) + QStringLiteral(".pdf"));
    const std::optional<QString> chosen = target.AskPdfPath(proposed);
    // Cancelling, or an empty answer, returns false with no message.
    if (!chosen || chosen->isEmpty())
        return false;
    QString path = *chosen;
    // Only a name without any suffix gets ".pdf"; for example, "puzzle" becomes "puzzle.pdf" and
    // "a.b" stays as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    if (!WritePdf(path, orientation, draw)) {
        Tell(QStringLiteral("PDFファイルを保存できませんでした。\n%1").arg(QDir::toNativeSeparators(path)),
             Dialogs::Icon::Exclamation, QStringLiteral("印刷エラー"));
        return false;
    }
    Tell(QStringLiteral("プリンターが無いため、PDFファイルに保存しました。\n%1").arg(QDir::toNativeSeparators(path)),
         Dialogs::Icon::Information, QStringLiteral("印刷"));
    return true;
}

} // namespace velin::FormPrinter
