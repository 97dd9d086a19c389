// The board form's loading of a question: the question read, its layout
// (play/BoardLayout) applied to the window, the board drawn by BoardPainter;
// the revealed answer and the batch check's file name.
#include "media/SoundPlayer.h"
#include "platform/BoardCanvas.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Screen.h"
#include "platform/Twips.h"
#include "play/BoardZoom.h"
#include "puzzle/FileNames.h"
#include "puzzle/QuestionFile.h"
#include "ui/board/BoardPainter.h"
#include "ui/board/frmNono.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace velin {

bool frmNono::LoadQuestion()
{
    if (session_.question.QuestionPath.isEmpty())
        return false;
    // The running solver owns the board until its run ends; only the batch
    // loads its own next file. The batch's permission is used up here, so a
    // command run by the events of this very load is refused as well.
    if (session_.SolverRunning()) {
        if (!batchLoading_)
            return false;
        batchLoading_ = false;
    }

    bool loaded = true;
    if (session_.JobMode != JobMode::Private) {
        const std::optional<QuestionData> question = QuestionFile::Read(Paths::Resolve(session_.question.QuestionPath));
        if (!question) {
            Sounds().PlayEvent(SoundError);
            Platform::dialogs().MsgBox(
                QStringLiteral("'") + session_.question.QuestionPath + QStringLiteral("' を読めません "),
                Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation, QStringLiteral("ファイル読込"));
            // The board keeps the previous picture, but it is no longer a
            // question that may be played: its size may not match the values
            // reset before the load.
            session_.question.QuestionState = false;
            session_.QuestionShown = false;
            loaded = false;
        } else {
            QuestionFile::TakeOver(*question, session_.question);
            // Whatever came before, a question read from its file can be
            // printed as a form: after a solver run that disabled the
            // command, and after a person has finished it.
            session_.QuestionShown = true;
            menus_.MenuFilePrintForm->setEnabled(true);
        }
    } else {
        // An empty drawing grid is no puzzle to print.
        session_.QuestionShown = false;
    }
    if (loaded) {
        DrawQuestion();
        // The time used belongs to the puzzle played before; a suspend of
        // the new one before its Start must not carry it over.
        session_.Clock.ElapsedSeconds = 0;
        // Nothing of the play before can be undone, checked or remembered.
        aids_.NewQuestion();
    }

    if (session_.SolveMode == SolveMode::Check && session_.StartRole == StartRole::Start)
        ShowBatchFileName();
    cmdStart->setVisible(true);
    if (session_.JobMode != JobMode::Play && session_.JobMode != JobMode::ReferenceOk) {
        cmdStart->setEnabled(true);
        cmdStart->setFocus();
        PointToStart();
    }
    return loaded;
}

void frmNono::DrawQuestion(int zoomCell)
{
    drawingQuestion_ = true;
    struct Drawn {
        bool& flag;
        ~Drawn() { flag = false; }
    } drawn{drawingQuestion_};
    const bool zoom = zoomCell > 0;
    if (!zoom) {
        answerShown_ = false;
        ShowNormalToFit();
    }

    // The question as loaded (or as the drawing job set it): its clue texts
    // size the clue areas.
    const QuestionData question = QuestionFile::FromValues(session_.question);
    model.RowClueWidth = question.RowClueWidth;
    model.ColumnClueDepth = question.ColumnClueDepth;
    const LayoutInput input = BoardLayoutInput();
    const BoardTexts texts = TextsToDraw();
    const int32_t formColor = settings_.FormColor;

    // Where everything goes.
    BoardPainter painter(surface);
    const TextMetrics metrics = painter.Metrics();
    if (zoom) {
        // The window keeps its place; the fitting is measured on the screen as before.
        layout = BoardZoom::Layout(input, metrics, zoomCell, aids_.FittedCellSize());
    } else {
        layout = BoardLayout::Compute(input, metrics);
        aids_.Fitted(input, layout);
    }
    sizes_.CellSize = static_cast<int16_t>(layout.CellSize);

    ClearBoard(formColor);
    PlaceBoardWindow(zoom);

    // The clue numbers (the reader has already refused clues the board
    // cannot hold), placed below the grid in the room the window has.
    QuestionFile::FillClues(question, model);
    const int innerHeight = zoom ? ToTwips(ScaleHeight()) : layout.InnerHeight(Twips::CaptionHeight(this, canvas));
    columnClueLayout = layout.ColumnClues(innerHeight, model.ColumnClues, metrics);
    painter.DrawQuestion(layout, columnClueLayout, texts);

    // A fresh, empty board (a new layout keeps the play).
    if (!zoom)
        model.ClearCells(input.RowCount, input.ColumnCount);
}

void frmNono::ShowNormalToFit()
{
    // The form is sized to the puzzle, which a minimised or maximised
    // window does not allow.
    if (!MinimisedOrMaximised())
        return;
    Platform::dialogs().MsgBox(QStringLiteral("問題に応じフォーム・サイズを変更します｡従って、最小化又は、") +
                                   QStringLiteral("最大化されていますとサイズの変更ができません。") +
                                   QStringLiteral("フォーム・サイズを元に戻します。"),
                               Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation,
                               QStringLiteral("フォームのサイズ変更禁止"));
    showNormal();
}

void frmNono::ClearBoard(int32_t formColor)
{
    // The first question replaces the opening picture.
    if (idle_.Shown()) {
        idle_.Hide();
        surface.BackColor = formColor;
    }
    surface.Clear();
    // What a drawing's check marked went with the picture.
    authoring_.BoardCleared();
    session_.Clock.BoardRedrawn();
}

LayoutInput frmNono::BoardLayoutInput()
{
    Screen& screen = Platform::screen();
    LayoutInput input = LayoutInput::From(sizes_, session_.question, model);
    input.ScreenWidth = screen.WidthTwips();
    input.ScreenHeight = screen.HeightTwips();
    input.FrameExtra = ToTwips(Twips::CaptionHeight(this, canvas));
    input.StartButtonHeight = ToTwips(Twips::ControlHeight(cmdStart));
    input.CurrentFormWidth = ToTwips(FormWidth());
    input.CurrentFormHeight = ToTwips(FormHeight());
    input.MinFormWidth = ToTwips(minFormWidth_);
    return input;
}

BoardTexts frmNono::TextsToDraw() const
{
    BoardTexts texts;
    texts.Title = session_.question.QuestionTitle;
    texts.DifficultyMark = session_.question.DifficultyMark;
    texts.AnswerName = session_.question.AnswerName;
    texts.RowClues = &session_.question.RowClueText;
    texts.TitleFontSize = sizes_.TitleFontSize;
    texts.StatusFontSize = sizes_.StatusFontSize;
    texts.CellLineStyle = settings_.CellLineStyle;
    texts.BlockLineStyle = settings_.BlockLineStyle;
    return texts;
}

void frmNono::PlaceBoardWindow(bool zoom)
{
    // A load shows Start again once the board is drawn; a new layout of the
    // same board leaves it as the play has it (shown before Start, hidden
    // during a run), only moved.
    if (!zoom)
        cmdStart->hide();
    // A zoomed board takes the window as large as it needs, within the
    // screen; a maximised one keeps it.
    if (!zoom) {
        Twips::MoveWindow(this, layout.FormLeft, layout.FormTop, layout.FormW, layout.FormH);
    } else if (!isMaximized() && !isFullScreen()) {
        const Screen& screen = Platform::screen();
        const TwipsBox box =
            BoardZoom::Window(layout, screen.WidthTwips(), screen.HeightTwips(), FormLeft(), FormTop());
        Twips::MoveWindow(this, box.Left, box.Top, box.Width, box.Height);
    }
    Twips::MoveControl(cmdStart, layout.StartLeft, layout.StartTop);
    // A menu bar that wraps onto a second line takes room from the board.
    if (const double wrap = zoom ? 0 : menus_.WrapHeight({menus_.menuHelp}); wrap != 0)
        Twips::MoveWindow(this, FormLeft(), FormTop(), FormWidth(), FormHeight() + wrap);
}

void frmNono::ShowAnswer()
{
    answerShown_ = true;
    BoardPainter(surface).DrawAnswer(layout, TextsToDraw());
}

void frmNono::RedrawAnswer()
{
    if (answerShown_)
        ShowAnswer();
}

void frmNono::RedrawClock()
{
    if (tmrTimer.isActive()) {
        ShowPlayTime();
    } else if (session_.Clock.ElapsedSeconds > 0) {
        PlayClock::Display display;
        display.Show = true;
        display.Text = PlayClock::Text(session_.Clock.ElapsedSeconds);
        PrintClock(display);
    }
}

void frmNono::ShowBatchFileName()
{
    const QString name = FileNames::BatchDisplayName(session_.question.QuestionPath, session_.CheckFileNo);
    BoardPainter(surface).DrawBatchName(BoardLayout::BatchNameXBeside(Twips::ControlLeft(cmdStart)),
                                        layout.BatchNameY(), name, sizes_.StatusFontSize);
}

} // namespace velin
