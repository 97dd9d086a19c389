#include "ui/files/frmHintList.h"

#include "media/SoundPlayer.h"
#include "platform/DialogWindow.h"
#include "platform/Dialogs.h"
#include "platform/FormInstance.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Twips.h"
#include "puzzle/ClearRecord.h"
#include "puzzle/FileNames.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

namespace velin {

namespace {

// 0x800000 in the game's 0xBBGGRR notation: navy.
const QColor kBarColour(0x00, 0x00, 0x80);

} // namespace

frmHintList& HintListForm(const Settings& settings, PlaySession& session)
{
    return FormInstance<frmHintList>::Get(settings, session);
}

frmHintList* HintListFormIfLoaded()
{
    return FormInstance<frmHintList>::IfLoaded();
}

void UnloadHintListForm()
{
    FormInstance<frmHintList>::Unload();
}

frmHintList::frmHintList(const Settings& settings, PlaySession& session, QWidget* parent)
    : QWidget(parent, Qt::Dialog), settings_(settings), session_(session)
{
    setObjectName(QStringLiteral("frmHintList"));
    setWindowTitle(QStringLiteral("問題のヒントリスト"));
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 10));

    // Over the list's columns: the difficulty after two ideographic spaces,
    // the hint after five more.
    auto* lblList = new QLabel(QStringLiteral("　難易度　　　 ヒント（＊印はクリア済みの問題）"), this);
    lstHint = new QListWidget(this);
    lstHint->setObjectName(QStringLiteral("lstHint"));
    // Every line has the same height; without this the list measures all
    // 900 texts again at each refresh while it is being built.
    lstHint->setUniformItemSizes(true);
    lblList->setBuddy(lstHint);
    auto* lblFileTitle = new QLabel(QStringLiteral("ファイル名："), this);
    lblFileName = new QLabel(this);
    lblFileName->setObjectName(QStringLiteral("lblFileName"));
    auto* lblAdviceTitle = new QLabel(QStringLiteral("「一言」："), this);
    lblAdviceValue = new QLabel(this);
    lblAdviceValue->setObjectName(QStringLiteral("lblAdviceValue"));
    lblAdviceValue->setWordWrap(true);
    lblAdviceValue->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picStatus = new QLabel(this);
    picStatus->setObjectName(QStringLiteral("picStatus"));
    picStatus->setFrameShape(QFrame::Box);
    picStatus->setAccessibleName(QStringLiteral("進行状況"));
    cmdOpen = new QPushButton(QStringLiteral("問題を開く"), this);
    cmdOpen->setObjectName(QStringLiteral("cmdOpen"));
    cmdReturn = new QPushButton(QStringLiteral("閉じて戻る"), this);
    cmdReturn->setObjectName(QStringLiteral("cmdReturn"));

    Twips::MoveWindow(this, 0, 0, 9000, 6700);
    Twips::PlaceControl(lblList, 200, 150, 8400, 300);
    Twips::PlaceControl(lstHint, 200, 480, 8400, 3900);
    Twips::PlaceControl(lblFileTitle, 200, 4500, 1500, 300);
    Twips::PlaceControl(lblFileName, 1750, 4500, 3000, 300);
    Twips::PlaceControl(lblAdviceTitle, 200, 4880, 1500, 300);
    Twips::PlaceControl(lblAdviceValue, 1750, 4880, 6850, 600);
    Twips::PlaceControl(picStatus, 200, 5700, 4800, 360);
    Twips::PlaceControl(cmdOpen, 5300, 5600, 1550, 480);
    Twips::PlaceControl(cmdReturn, 7050, 5600, 1550, 480);

    tmrWait.setInterval(100);
    tmrWait.setSingleShot(true);
    connect(&tmrWait, &QTimer::timeout, this, [this] { tmrWait_Timer(); });
    connect(lstHint, &QListWidget::currentRowChanged, this, [this] { lstHint_Click(); });
    connect(lstHint, &QListWidget::itemDoubleClicked, this, [this] { cmdOpen_Click(); });
    connect(cmdOpen, &QPushButton::clicked, this, [this] { cmdOpen_Click(); });
    connect(cmdReturn, &QPushButton::clicked, this, [this] { cmdReturn_Click(); });
    // Return on the list opens the selected puzzle; Escape is 閉じて戻る.
    DialogWindow::UseDialogKeys(this, cmdOpen);
    DialogWindow::FixSize(this);
}

frmHintList::~frmHintList()
{
    FormInstance<frmHintList>::Forget(this);
}

bool frmHintList::Form_Load()
{
    lstHint->clear();
    lblFileName->clear();
    lblAdviceValue->clear();
    HintList& memory = Memory();
    if (session_.HintListResume) {
        lstHint->addItems(memory.ListLines(ClearRecord::ClearedNames(session_.ClearList), LoadBests()));
        HintLast = static_cast<int>(memory.Entries().size()) - 1;
        return true;
    }
    memory.Clear();
    HintLast = -1;
    UpdateStatus(0, true);
    Sounds().PlayEvent(SoundFunction);
    if (ClearRecord::Load(FileNames::ClearRecordPath(settings_.HomeFolder), session_.ClearList) ==
        ClearRecord::LoadResult::BadMagic) {
        Platform::dialogs().MsgBox(QStringLiteral("ファイルが不正です。確認してやり直してください。"),
                                   Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation,
                                   QStringLiteral("ファイル選択エラー"));
        return true;
    }
    if (settings_.QuestionFolder.isEmpty()) {
        Platform::dialogs().MsgBox(
            QStringLiteral("問題ファイルのフォルダが不明です。ヒントリストのフォームを閉じて戻ります。"),
            Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation, QStringLiteral("エラー情報"));
        return false;
    }
    tmrWait.start();
    return true;
}

void frmHintList::tmrWait_Timer()
{
    tmrWait.stop();
    lstHint->clear();
    HintList& memory = Memory();
    const ClearRecord::ClearedNames cleared(session_.ClearList);
    const PlayHistory bests = LoadBests();
    memory.Build(
        Paths::AddDirSep(settings_.QuestionFolder),
        [&](const HintEntry& entry) { lstHint->addItem(HintList::MarkedLine(entry, cleared)); },
        [&](int k) {
            if (k >= 1 && k % 50 == 0)
                lstHint->repaint();
            UpdateStatus(static_cast<double>(k) / HintList::kHintListMax, k == 0 || k == HintList::kHintListMax);
        },
        &bests);
    HintLast = static_cast<int>(memory.Entries().size()) - 1;
    session_.HintListResume = true;
    // With every entry known, the size and best columns line up.
    const QStringList lines = memory.ListLines(cleared, bests);
    for (int i = 0; i < lstHint->count() && i < lines.size(); ++i)
        lstHint->item(i)->setText(lines[i]);
}

std::optional<QString> frmHintList::ShowToOpen(QWidget* owner)
{
    chosen_.reset();
    if (Form_Load()) {
        Twips::CentreOn(this, owner);
        Platform::dialogs().ShowModal(this);
    }
    tmrWait.stop();
    return chosen_;
}

PlayHistory frmHintList::LoadBests()
{
    PlayHistory bests;
    if (bests.Load(FileNames::PlayHistoryPath(settings_.HomeFolder)) == PlayHistory::LoadResult::Damaged &&
        !session_.PlayHistoryDamageTold) {
        session_.PlayHistoryDamageTold = true;
        Platform::dialogs().MsgBox(
            QStringLiteral("自己ベストの記録ファイル[") + FileNames::kPlayHistoryName +
                QStringLiteral("]が壊れているため、読み飛ばします。次に正解した時に写しを残して作り直します。"),
            Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation, QStringLiteral("エラー情報"));
    }
    return bests;
}

void frmHintList::lstHint_Click()
{
    const int row = lstHint->currentRow();
    const auto& entries = Memory().Entries();
    if (row < 0 || row >= static_cast<int>(entries.size()))
        return;
    lblFileName->setText(entries[row].FileName);
    lblAdviceValue->setText(entries[row].Comment);
}

void frmHintList::cmdOpen_Click()
{
    const int row = lstHint->currentRow();
    const auto& entries = Memory().Entries();
    if (row < 0 || row >= static_cast<int>(entries.size()))
        return;
    chosen_ = settings_.QuestionFolder + entries[row].FileName;
    cmdReturn_Click();
}

void frmHintList::cmdReturn_Click()
{
    tmrWait.stop();
    hide();
}

void frmHintList::UpdateStatus(double fraction, bool allowEnds)
{
    const QSize size = picStatus->contentsRect().size().expandedTo(QSize(1, 1));
    // Most steps move neither the bar by a pixel nor the percentage; they
    // would paint the same picture again.
    const int barWidth = fraction > 0 ? static_cast<int>(fraction * size.width()) : -1;
    const QString text = HintList::PercentText(fraction, allowEnds);
    if (size == statusImage_.size() && barWidth == shownBarWidth_ && text == shownText_)
        return;
    shownBarWidth_ = barWidth;
    shownText_ = text;
    if (statusImage_.size() != size)
        statusImage_ = QImage(size, QImage::Format_RGB32);
    statusImage_.fill(Qt::white);
    if (fraction > 0) {
        QPainter painter(&statusImage_);
        // Crisp text, so that the bar turns each of its pixels into exactly the other colour.
        QFont crisp = font();
        crisp.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(crisp);
        painter.setPen(kBarColour);
        painter.drawText(statusImage_.rect(), Qt::AlignCenter, text);
        // The bar inverts what it covers, so the text stays readable on it.
        painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        painter.fillRect(QRect(0, 0, barWidth, size.height()), kBarColour);
    }
    picStatus->setPixmap(QPixmap::fromImage(statusImage_));
    // The pass's several hundred steps each change the bar; painting every
    // one on the screen at once cost more than the pass itself. A person
    // sees the bar move as well at some 50 pictures a second; the ends are
    // always shown, and the last picture is painted once the pass is over.
    if (allowEnds || !shownAt_.isValid() || shownAt_.elapsed() >= kStatusPaintMs) {
        picStatus->repaint();
        shownAt_.start();
    }
}

void frmHintList::closeEvent(QCloseEvent* event)
{
    event->ignore();
    cmdReturn_Click();
}

} // namespace velin
