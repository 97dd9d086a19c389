/*
 * Implements the end message, one shared form whose labels and buttons are placed in twips on a
 * 3900 by 2450 twip window. ResetLayout restores the designed places, fonts and texts; callers
 * then fill it through SetHeading, SetComment, ShowBest, ShowBatchError, ShowBatchTimes,
 * OfferRetry or OfferNextPicture, place it with PlaceOnBoard, move the pointer with PointToEnd and
 * show it modally. Each button hides the form and leaves the follow-up to the board form:
 * WrongAnswer cleared, a retry prepared through ReadyForRetry, or a next-picture choice the board
 * takes once with TakeNextPictureChosen.
 */
#include "ui/board/frmEndMsg.h"

#include "platform/DialogWindow.h"
#include "platform/FormInstance.h"
#include "platform/Platform.h"
#include "platform/Screen.h"
#include "platform/Surface.h"
#include "platform/Twips.h"
#include "puzzle/PlayHistory.h"
#include "ui/board/frmNono.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace velin {

frmEndMsg& EndMsgForm()
{
    return FormInstance<frmEndMsg>::Get();
}

void UnloadEndMsgForm()
{
    FormInstance<frmEndMsg>::Unload();
}

frmEndMsg::frmEndMsg(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmEndMsg"));
    setWindowTitle(QStringLiteral("べりん"));
    setFont(QFont(QStringLiteral("ＭＳ ゴシック")));
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setAlignment(Qt::AlignCenter);
    lblComent = new QLabel(this);
    // The comment can be longer than one line of its 3550-twip width and wraps inside its 560-twip
    // height.
    lblComent->setWordWrap(true);
    lblFileNo = new QLabel(this);
    lblTime_s = new QLabel(this);
    lblTime_e = new QLabel(this);
    lblPlayTime = new QLabel(this);
    lblPlayTime->setObjectName(QStringLiteral("lblPlayTime"));
    lblBest = new QLabel(this);
    lblBest->setObjectName(QStringLiteral("lblBest"));
    lblNewBest = new QLabel(this);
    lblNewBest->setObjectName(QStringLiteral("lblNewBest"));
    // The new-record mark is dark red and bold so it stands out beside the heading.
    QPalette newBestColours = lblNewBest->palette();
    newBestColours.setColor(QPalette::WindowText, QColor(192, 0, 0));
    lblNewBest->setPalette(newBestColours);
    QFont newBestFont = lblNewBest->font();
    newBestFont.setBold(true);
    lblNewBest->setFont(newBestFont);
    cmdEnd = new QPushButton(QStringLiteral("了　解"), this);
    cmdEnd->setObjectName(QStringLiteral("cmdEnd"));
    cmdRetry = new QPushButton(QStringLiteral("再挑戦"), this);
    cmdRetry->setObjectName(QStringLiteral("cmdRetry"));
    connect(cmdEnd, &QPushButton::clicked, this, [this] { cmdEnd_Click(); });
    connect(cmdRetry, &QPushButton::clicked, this, [this] { cmdRetry_Click(); });
    cmdNextPicture = new QPushButton(QStringLiteral("次の絵(&N)"), this);
    cmdNextPicture->setObjectName(QStringLiteral("cmdNextPicture"));
    connect(cmdNextPicture, &QPushButton::clicked, this, [this] { cmdNextPicture_Click(); });

    Twips::MoveWindow(this, 0, 0, 3900, 2450);
    // The batch start time at the left and the end time at the right of the same row.
    Twips::PlaceControl(lblTime_s, 200, 560, 1300, 300);
    Twips::PlaceControl(lblTime_e, 2450, 560, 1300, 300);
    // The batch's times share the row: a person's play has none. Its own
    // time and the best stand side by side; "新記録！" beside the heading.
    Twips::PlaceControl(lblPlayTime, 200, 560, 1450, 300);
    Twips::PlaceControl(lblBest, 1700, 560, 2050, 300);
    Twips::PlaceControl(lblNewBest, 2650, 80, 1100, 300);
    Twips::PlaceControl(lblComent, 150, 900, 3550, 560);
    // Construction ends with the same state every later reset restores, so both start alike.
    ResetLayout();
    DialogWindow::FixSize(this);
}

void frmEndMsg::ResetLayout()
{
    QFont font = lblMessage->font();
    // The heading uses this family only when FontAccepted allows it, otherwise keeps the form's
    // font; the size is 14 points in either case.
    if (FontAccepted(QStringLiteral("ＥＧ中楷書")))
        font.setFamily(QStringLiteral("ＥＧ中楷書"));
    font.setPointSizeF(14);
    lblMessage->setFont(font);
    Twips::PlaceControl(lblMessage, 1050, 80, 1540, 300);
    // The file label stays hidden until ShowBatchError names a file.
    lblFileNo->hide();
    Twips::PlaceControl(lblFileNo, 1900, 80, 1800, 300);
    Twips::PlaceControl(cmdEnd, 1200, 1550, 1150, 430);
    Twips::PlaceControl(cmdRetry, 1200, 1550, 1150, 430);
    cmdRetry->setEnabled(false);
    cmdRetry->hide();
    // Right of 了　解, which keeps its place.
    Twips::PlaceControl(cmdNextPicture, 2450, 1550, 1250, 430);
    cmdNextPicture->hide();
    // Cleared here too, so a choice that was never taken cannot carry into a later message.
    nextPictureChosen_ = false;
    lblComent->setText(QStringLiteral("【ファイル(Ｆ)】等を選択して処理を指定して下さい。"));
    // Every text from the last message is cleared, so a message shows only what its caller sets.
    lblTime_s->clear();
    lblTime_e->clear();
    lblFileNo->clear();
    lblPlayTime->clear();
    lblBest->clear();
    lblNewBest->clear();
}

void frmEndMsg::ShowBest(const QString& play, const QString& best, bool newRecord)
{
    lblPlayTime->setText(play);
    lblBest->setText(best);
    // 新記録！ needs a best beside it: newRecord with an empty best shows no mark.
    lblNewBest->setText(newRecord && !best.isEmpty() ? PlayHistory::kNewRecordText : QString());
}

void frmEndMsg::PlaceOnBoard()
{
    const frmNono& board = NonoForm();
    // Before it is first shown the form has no frame yet; it will get the
    // one the board has, and its bottom right corner is placed with it.
    const QMargins frame = Twips::FrameMargins(this);
    Screen& screen = Platform::screen();
    // The outer size in twips is the client size plus the frame margins, times twips per pixel: a
    // 260-pixel-wide client with 4-pixel side frames at 15 twips per pixel gives (260 + 8) * 15 =
    // 4020 twips.
    const double outerWidth = (width() + frame.left() + frame.right()) * screen.TwipsPerPixelX();
    const double outerHeight = (height() + frame.top() + frame.bottom()) * screen.TwipsPerPixelY();
    // The form's bottom right corner goes 100 twips in from the board form's bottom right corner;
    // width and height are passed unchanged, so only the place moves.
    Twips::MoveWindow(this, board.FormLeft() + board.FormWidth() - outerWidth - 100,
                      board.FormTop() + board.FormHeight() - outerHeight - 100, Twips::Width(this),
                      Twips::Height(this));
}

void frmEndMsg::PointToEnd()
{
    // The callback works in screen twips: window left plus the button's left plus half its width,
    // and vertically the caption height as well, because control places are measured from the
    // client area.
    Platform::screen().MovePointerOnto(this, [this] {
        const double caption = Twips::CaptionHeight(this);
        return QPointF(Twips::Left(this) + Twips::ControlLeft(cmdEnd) + Twips::ControlWidth(cmdEnd) / 2,
                       Twips::Top(this) + caption + Twips::ControlTop(cmdEnd) + Twips::ControlHeight(cmdEnd) / 2);
    });
}

void frmEndMsg::SetHeading(const QString& text)
{
    lblMessage->setText(text);
}

void frmEndMsg::SetComment(const QString& text)
{
    lblComent->setText(text);
}

void frmEndMsg::OfferRetry()
{
    cmdRetry->setVisible(true);
    cmdRetry->setEnabled(true);
    Twips::MoveControl(cmdEnd, Twips::ControlLeft(lblTime_s) + 400, Twips::ControlTop(cmdEnd));
    Twips::MoveControl(cmdRetry, Twips::ControlLeft(lblTime_e) - 400, Twips::ControlTop(cmdRetry));
    lblComent->setText(QStringLiteral("【了　　解】か【再挑戦】を選択して処理を指定して下さい。"));
}

void frmEndMsg::WithdrawRetry()
{
    Twips::MoveControl(cmdEnd, 1200, Twips::ControlTop(cmdEnd));
    cmdRetry->hide();
    cmdRetry->setEnabled(false);
    lblComent->setText(QStringLiteral("【ファイル(Ｆ)】等を選択して処理を指定して下さい。"));
}

void frmEndMsg::OfferNextPicture()
{
    // Only made visible; ResetLayout hides it again for the next message.
    cmdNextPicture->setVisible(true);
}

void frmEndMsg::ShowBatchError(const QString& fileName)
{
    // The heading moves left, grows to 2000 by 460 twips and drops to 10 points, so an error text
    // fits beside the file name at 1900.
    Twips::PlaceControl(lblMessage, 50, 120, 2000, 460);
    QFont font = lblMessage->font();
    font.setPointSizeF(10);
    lblMessage->setFont(font);
    lblFileNo->setVisible(true);
    Twips::MoveControl(lblFileNo, 1900, Twips::ControlTop(lblFileNo));
    lblFileNo->setText(fileName);
}

void frmEndMsg::ShowBatchTimes(const QString& start, const QString& end)
{
    lblTime_s->setText(start);
    lblTime_e->setText(end);
}

void frmEndMsg::cmdEnd_Click()
{
    // The form is hidden first; then the board's wrong-answer state is cleared and, unless the
    // board is minimised, the pointer goes to its menu bar.
    hide();
    frmNono& board = NonoForm();
    board.Session().WrongAnswer = false;
    if (!board.isMinimized())
        board.PointToMenuBar();
}

void frmEndMsg::cmdNextPicture_Click()
{
    // The board opens the picture once the form is gone; the pointer stays
    // for its Start.
    nextPictureChosen_ = true;
    hide();
    NonoForm().Session().WrongAnswer = false;
}

void frmEndMsg::cmdRetry_Click()
{
    // The board prepares the retry before the form hides.
    NonoForm().ReadyForRetry();
    hide();
}

void frmEndMsg::closeEvent(QCloseEvent* event)
{
    // The window cannot be closed from its frame: that counts as 了　解.
    event->ignore();
    cmdEnd_Click();
}

} // namespace velin
