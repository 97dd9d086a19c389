// The print commands: the window as shown, the loaded puzzle as a paper form,
// and blank grid forms of any size.
#include "ui/print/PrintCommands.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "platform/Surface.h"
#include "print/FormLayout.h"
#include "print/GridSizeInput.h"
#include "puzzle/BoardModel.h"
#include "puzzle/QuestionFile.h"
#include "ui/print/FormPrinter.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace velin {

namespace {

// The client area with its controls, as the player sees it, drawn afresh at
// `ratio` device pixels per pixel of the screen.
QImage BoardPicture(QWidget* clientArea, const Surface& surface, double ratio)
{
    const QSize shown = clientArea->size();
    QImage picture = surface.Render(shown.width(), shown.height(), ratio);
    QPainter painter(&picture);
    // A copy: a child rendered for the first time may be polished, and the
    // list must not change under the loop.
    const QObjectList children = clientArea->children();
    for (QObject* child : children) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control && control->isVisibleTo(clientArea))
            control->render(&painter, control->pos(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    }
    return picture;
}
} // namespace

void PrintCommands::PrintScreen()
{
    QWidget* clientArea = board_.LaidOutClientArea();
    const QSize shown = clientArea->size();
    if (shown.isEmpty())
        return;
    // Named apart from the form print of the same puzzle, so one does not replace the other.
    const QString name =
        (session_.question.QuestionState ? session_.question.QuestionTitle : QStringLiteral("べりん")) +
        QStringLiteral(" 画面");
    FormPrinter::Print(name, FormPrinter::OrientationFor(QSizeF(shown)),
                       [this, clientArea, shown](QPagedPaintDevice& device, QPainter& painter) {
                           // As large as the page allows, drawn at the printer's
                           // resolution (up to kPictureDpi) rather than a
                           // screen grab stretched over the sheet.
                           const double fit = std::min(static_cast<double>(device.width()) / shown.width(),
                                                       static_cast<double>(device.height()) / shown.height());
                           const double ratio = fit * std::min(1.0, FormPrinter::kPictureDpi / device.logicalDpiX());
                           FormPrinter::DrawPicture(device, painter,
                                                    BoardPicture(clientArea, board_.BoardSurface(), ratio));
                       });
}

void PrintCommands::PrintForm()
{
    // A finished puzzle is no longer "Ok" to play, but it is still the
    // puzzle on the board, and its form prints.
    if (!session_.question.QuestionState && !session_.QuestionShown)
        return;
    if (!BlankForm) {
        // The solver leaves completion markers in the runs; the form prints
        // the puzzle's own numbers.
        BoardModel parsed;
        if (QuestionFile::FillClues(QuestionFile::FromValues(session_.question), parsed)) {
            board_.BoardPuzzle().RowRuns = parsed.RowRuns;
            board_.BoardPuzzle().ColumnRuns = parsed.ColumnRuns;
        }
    }

    FormInput input;
    input.title = session_.question.QuestionTitle;
    input.rows = session_.question.RowCount;
    input.columns = session_.question.ColumnCount;
    input.rowClueText = session_.question.RowClueText;
    const BoardModel& model = board_.BoardPuzzle();
    input.columnRuns = model.ColumnRuns;
    input.columnClueDepth = model.ColumnClueDepth;
    input.cellLineStyle = settings_.CellLineStyle;
    input.blockLineStyle = settings_.BlockLineStyle;
    input.titleFontSize = sizes_.TitleFontSize;
    input.blank = BlankForm;
    const std::vector<FormItem> items = FormLayout::Build(input);
    if (items.empty())
        return;

    const QString name =
        BlankForm ? QStringLiteral("升目枠 %1x%2").arg(input.rows).arg(input.columns) : session_.question.QuestionTitle;
    FormPrinter::Print(name, FormPrinter::OrientationFor(FormPrinter::Extent(items)),
                       [&](QPagedPaintDevice& device, QPainter& painter) {
                           FormPrinter::DrawForm(device, painter, items, input.rows, input.columns);
                       });
}

void PrintCommands::PrintBlankForm()
{
    BlankForm = true;
    const std::optional<QString> answer =
        Platform::dialogs().InputBox(GridSizeInput::kPrompt, GridSizeInput::kTitle, GridSizeInput::kDefault);
    if (!answer || answer->isEmpty()) {
        BlankForm = false;
        return;
    }
    const GridSizeAnswer sizes = GridSizeInput::Parse(*answer);
    if (sizes.kind == GridSizeAnswer::Invalid) {
        BlankForm = false;
        Platform::dialogs().MsgBox(GridSizeInput::kInvalidMessage, Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation,
                                   GridSizeInput::kInvalidTitle);
        return;
    }

    // The sizes are lent to the form print and put back afterwards, so the
    // loaded puzzle stays as it was whatever the printer does.
    struct Restore {
        PrintCommands* commands;
        QuestionValues& question;
        int16_t rows = question.RowCount;
        int16_t columns = question.ColumnCount;
        bool state = question.QuestionState;
        ~Restore()
        {
            question.RowCount = rows;
            question.ColumnCount = columns;
            question.QuestionState = state;
            commands->BlankForm = false;
        }
    } restore{this, session_.question};
    if (sizes.kind == GridSizeAnswer::Sizes) {
        session_.question.RowCount = sizes.rows;
        session_.question.ColumnCount = sizes.columns;
    }
    session_.question.QuestionState = true;
    PrintForm();
}

} // namespace velin
