/*
 * Creates the idle board's controls on the canvas: the opening picture, its hint and answer
 * labels, and the instruction label inside a box frame. Build must run first, because Place,
 * PlaceComment, Hide and Shown use the pointers it sets. Place lays them out from the grid's left
 * edge, scaled by the screen. PlaceComment moves the instruction label and its frame to a computed
 * layout.
 */
#include "ui/board/IdleBoard.h"

#include "platform/Twips.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPixmap>

namespace velin {

void IdleBoard::Build(QWidget* canvas, QObject* watcher)
{
    const QFont formFont(QStringLiteral("ＭＳ ゴシック"));

    imgSnake_ = new QLabel(canvas);
    imgSnake_->setObjectName(QStringLiteral("imgSnake"));
    imgSnake_->setScaledContents(true);
    imgSnake_->setPixmap(QPixmap(QStringLiteral(":/opening/snake.png")));

    lblIdleHint_ = new QLabel(QStringLiteral("ヒント　爬虫類"), canvas);
    lblIdleAnswer_ = new QLabel(QStringLiteral("答　え　へ　び"), canvas);
    QFont bold = formFont;
    bold.setBold(true);
    lblIdleAnswer_->setFont(bold);
    lblIdleHint_->setFont(formFont);

    shpComent_ = new QFrame(canvas);
    shpComent_->setFrameShape(QFrame::Box);
    lblComent_ = new QLabel(QStringLiteral("【ファイル(Ｆ)】等を選択して処理を指定して下さい。"), canvas);
    lblComent_->setObjectName(QStringLiteral("lblComent"));
    lblComent_->setWordWrap(true);
    lblComent_->setFont(formFont);
    // The watcher receives these two controls' events before they do.
    imgSnake_->installEventFilter(watcher);
    lblComent_->installEventFilter(watcher);

    // The designed layout of the idle board.
    Twips::PlaceControl(shpComent_, 2560, 380, 2200, 1100);
    // The label sits inside the frame: 40 twips in from the left, 70 from the top and 60 short of
    // the right edge.
    Twips::PlaceControl(lblComent_, 2600, 450, 2100, 950);
}

void IdleBoard::Place(const LayoutValues& sizes)
{
    // The opening picture at the top left, its hint and answer under it, the
    // instruction label and the Start button to the right.
    const double scale = sizes.ScreenScale;
    // With a ScreenScale of 1.5, the picture starts 225 twips right of GridLeft and 225 down, 1950
    // twips square, and the hint label starts at 2295.
    const double left = sizes.GridLeft + 150 * scale;
    const double top = 150 * scale;
    const double side = 1300 * scale;
    const double textHeight = 300 * scale;
    Twips::PlaceControl(imgSnake_, left, top, side, side);
    Twips::PlaceControl(lblIdleHint_, left, top + side + 80 * scale, 2000 * scale, textHeight);
    Twips::PlaceControl(lblIdleAnswer_, left, top + side + 80 * scale + textHeight, 2000 * scale, textHeight);
    for (QLabel* label : {lblIdleHint_, lblIdleAnswer_}) {
        QFont font = label->font();
        font.setPointSizeF(sizes.FormFontSize);
        label->setFont(font);
    }
    QFont small = lblComent_->font();
    small.setPointSizeF(sizes.SmallLabelFontSize * 1.5);
    lblComent_->setFont(small);
    Twips::FitLabelFont(lblComent_);
}

void IdleBoard::PlaceComment(const IdleBoardLayout& idle)
{
    // The label keeps its current height, so only its position and width change.
    Twips::PlaceControl(lblComent_, idle.Comment.Left, idle.Comment.Top, idle.Comment.Width,
                        Twips::ControlHeight(lblComent_));
    const TwipsBox frame = idle.CommentFrame;
    Twips::PlaceControl(shpComent_, frame.Left, frame.Top, frame.Width, frame.Height);
}

void IdleBoard::Hide()
{
    for (QWidget* w : std::initializer_list<QWidget*>{imgSnake_, lblIdleHint_, lblIdleAnswer_, lblComent_, shpComent_})
        w->hide();
}

bool IdleBoard::Shown() const
{
    // Judged from the picture alone; Hide hides all five controls together.
    return !imgSnake_->isHidden();
}

} // namespace velin
