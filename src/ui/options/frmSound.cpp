/*
 * Builds the sound form in code and runs it in one of two modes, chosen by whether a picker is
 * given: one row per sound event, plus one last option that only leads to OK. Loading copies the
 * settings' files and switches into FileEdit and SwitchEdit. Clicks change only those copies, and
 * only OK writes them back into the settings and saves. In file mode the constructor hooks the
 * picker's onSoundChosen so each chosen file lands in the row editIndex_ names and the pointer
 * moves on. Form_Unload and the destructor unhook it again, and Form_Unload hands the picker back
 * to its question setup.
 */
#include "ui/options/frmSound.h"

#include "media/SoundNames.h"
#include "media/SoundPlayer.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Screen.h"
#include "platform/Twips.h"
#include "settings/SettingsFile.h"
#include "ui/files/frmFileSel.h"
#include "ui/options/SettingsCommands.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace velin {

namespace {

// The designed layout, in twips.
constexpr double kRowTop = 900;
constexpr double kRowHeight = 360;
constexpr double kOptionLeft = 300;
constexpr double kOptionWidth = 2900;
constexpr double kCaseLeft = 3300;
// The scroll bar stands 100 twips right of the file name label, and the form ends 350 twips past
// the bar.
constexpr double kBarLeft = kCaseLeft + SoundNames::kLabelWidthTwips + 100;
constexpr double kBarWidth = 1300;
constexpr double kFormWidth = kBarLeft + kBarWidth + 350;

const QString kSwitchTitle = QStringLiteral("サウンド[On/Off]設定");

} // namespace

frmSound::frmSound(Settings& settings, frmFileSel* soundPicker, std::function<void()> pointBack)
    : QWidget(nullptr, Qt::Dialog), settings_(settings), picker_(soundPicker), pointBack_(std::move(pointBack)),
      fileMode_(soundPicker != nullptr)
{
    setObjectName(QStringLiteral("frmSound"));
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));

    fraSoundChange = new QGroupBox(this);
    lblTitle1 = new QLabel(QStringLiteral("サウンド種類"), this);
    lblTitle2 = new QLabel(this);
    // Each option takes one row of kRowHeight, so the frame and the buttons below it grow with
    // kOptions.
    const double rowsBottom = kRowTop + kRowHeight * kOptions;
    Twips::PlaceControl(fraSoundChange, 120, 100, kFormWidth - 240, rowsBottom + 100);
    Twips::PlaceControl(lblTitle1, kOptionLeft, 500, kOptionWidth, 330);
    Twips::PlaceControl(lblTitle2, kCaseLeft, 500, SoundNames::kLabelWidthTwips + kBarWidth, 330);

    for (int i = 0; i < kOptions; ++i) {
        const double top = kRowTop + kRowHeight * i;
        optKind[i] = new QRadioButton(SoundNames::kOptionCaptions[static_cast<size_t>(i)], this);
        optKind[i]->setObjectName(QStringLiteral("optKind%1").arg(i));
        Twips::PlaceControl(optKind[i], kOptionLeft, top, kOptionWidth, kRowHeight - 30);
        connect(optKind[i], &QRadioButton::clicked, this, [this, i] { optKind_Click(i); });
        // The loop stops at the dummy option, which gets only its radio button; lblCase and
        // hsbScroll hold kSoundEvents slots.
        if (i == SoundNames::kDummyOption)
            break;
        lblCase[i] = new QLabel(this);
        lblCase[i]->setObjectName(QStringLiteral("lblCase%1").arg(i));
        Twips::PlaceControl(lblCase[i], kCaseLeft, top, SoundNames::kLabelWidthTwips, kRowHeight - 30);
        hsbScroll[i] = new QScrollBar(Qt::Horizontal, this);
        hsbScroll[i]->setObjectName(QStringLiteral("hsbScroll%1").arg(i));
        hsbScroll[i]->setAccessibleName(SoundNames::kOptionCaptions[static_cast<size_t>(i)] +
                                        QStringLiteral("のファイル名スクロール"));
        // The bars start empty, disabled and hidden. File mode shows them, and ShowFileName
        // enables only those whose name needs scrolling.
        hsbScroll[i]->setRange(0, 0);
        hsbScroll[i]->setEnabled(false);
        hsbScroll[i]->setVisible(false);
        Twips::PlaceControl(hsbScroll[i], kBarLeft, top + 40, kBarWidth, kRowHeight - 110);
        connect(hsbScroll[i], &QScrollBar::valueChanged, this, [this, i] { hsbScroll_Change(i); });
    }

    cmdSoundOk = new QPushButton(QStringLiteral("登　録"), this);
    cmdSoundOk->setObjectName(QStringLiteral("cmdSoundOk"));
    cmdSoundCancel = new QPushButton(QStringLiteral("中　止"), this);
    cmdSoundCancel->setObjectName(QStringLiteral("cmdSoundCancel"));
    const double buttonsTop = rowsBottom + 350;
    Twips::PlaceControl(cmdSoundOk, kFormWidth / 2 - 1500, buttonsTop, 1300, 450);
    Twips::PlaceControl(cmdSoundCancel, kFormWidth / 2 + 200, buttonsTop, 1300, 450);
    connect(cmdSoundOk, &QPushButton::clicked, this, [this] { cmdSoundOk_Click(); });
    connect(cmdSoundCancel, &QPushButton::clicked, this, [this] { cmdSoundCancel_Click(); });
    setFixedSize(Twips::ToPixelsX(kFormWidth), Twips::ToPixelsY(buttonsTop + 700));

    // Form_Load.
    for (size_t i = 0; i < kSoundEvents; ++i) {
        FileEdit[i] = settings_.SoundFile[i];
        SwitchEdit[i] = settings_.SoundSwitch[i];
    }
    // Switch mode needs no picker, so the file-mode setup below is skipped.
    if (!fileMode_) {
        ShowSwitchMode();
        return;
    }
    EventCaption = SoundNames::kEventCaptions;
    frmFileSel& picker = *picker_;
    picker.ConfigureForSound();
    // The picker calls this during PickFile's modal run, writing into the row PickFile set in
    // editIndex_. After the last event the pointer goes to OK; otherwise it goes to the next
    // option.
    picker.onSoundChosen = [this](const QString& file) {
        FileEdit[static_cast<size_t>(editIndex_)] = file;
        const int next = editIndex_ + 1;
        if (next >= kOptions)
            PointToOk();
        else
            PointToOption(next);
    };
    setWindowTitle(QStringLiteral("サウンドファイル設定・変更"));
    fraSoundChange->setTitle(QStringLiteral("サウンドファイル設定"));
    lblTitle2->setText(QStringLiteral("ファイル名"));
    for (int i = 0; i < kSoundEvents; ++i) {
        hsbScroll[i]->setVisible(true);
        ShowFileName(i);
    }
}

frmSound::~frmSound()
{
    // Unhooks the callback so the picker cannot call into a destroyed form; this is done only when
    // FileSelFormIfLoaded gives a form.
    if (frmFileSel* picker = FileSelFormIfLoaded())
        picker->onSoundChosen = nullptr;
}

void frmSound::ShowSwitchMode()
{
    setWindowTitle(QStringLiteral("サウンド接続切換[On/Off]"));
    fraSoundChange->setTitle(QStringLiteral("サウンドOn/Off変更"));
    lblTitle2->setText(QStringLiteral("　状　態"));
    for (size_t i = 0; i < kSoundEvents; ++i) {
        // In file mode this shows the settings' own switches, since SwitchEdit was never edited
        // there; in switch mode it shows the edits.
        lblCase[i]->setText(fileMode_ ? settings_.SoundSwitch[i] : SwitchEdit[i]);
        hsbScroll[i]->setVisible(false);
    }
}

double frmSound::TextWidth(const QString& text) const
{
    // The label font's advance in pixels times twips per pixel, so it compares with the twip
    // widths SoundNames works in.
    return QFontMetrics(lblCase[0]->font()).horizontalAdvance(text) * Platform::screen().TwipsPerPixelX();
}

void frmSound::ShowFileName(int index)
{
    const auto i = static_cast<size_t>(index);
    const QString name = SoundNames::ShownName(FileEdit[i]);
    // FitName measures with TextWidth and decides both the shown text and whether the row scrolls.
    const SoundNames::Fit fit = SoundNames::FitName(name, [this](const QString& t) { return TextWidth(t); });
    lblCase[i]->setText(fit.shown);
    lblCase[i]->setToolTip(name);
    // A name that fits clears LongName, which makes hsbScroll_Change ignore the bar.
    if (!fit.scrolls) {
        LongName[i].clear();
        return;
    }
    LongName[i] = name;
    QScrollBar* bar = hsbScroll[i];
    // Blocking signals keeps setValue(0) from calling hsbScroll_Change while the range is being
    // reset, so the label keeps fit.shown.
    const QSignalBlocker quiet(bar);
    bar->setRange(0, fit.barMaximum);
    bar->setValue(0);
    bar->setEnabled(true);
}

void frmSound::hsbScroll_Change(int index)
{
    const auto i = static_cast<size_t>(index);
    // An empty LongName means the name fits, so bar moves leave the label as it is.
    if (LongName[i].isEmpty())
        return;
    lblCase[i]->setText(SoundNames::ScrolledPart(LongName[i], hsbScroll[i]->value(),
                                                 [this](const QString& t) { return TextWidth(t); }));
}

void frmSound::optKind_Click(int index)
{
    // The eleventh option only leads on to OK.
    if (index >= kSoundEvents) {
        cmdSoundOk->setFocus();
        PointToOk();
        return;
    }
    if (fileMode_) {
        PickFile(index);
        return;
    }
    const auto i = static_cast<size_t>(index);
    // The flip is judged on the shown text and the settings' file, not FileEdit. No result means
    // the event has no file, so the switch stays as it is and the person is warned.
    const std::optional<QString> flipped = SoundNames::FlipSwitch(lblCase[i]->text(), settings_.SoundFile[i]);
    if (!flipped) {
        Sounds().PlayEvent(SoundError);
        Platform::dialogs().MsgBox(QStringLiteral("SoundFileが設定されてません。無効にします。"), Dialogs::Buttons::Ok,
                                   Dialogs::Icon::Exclamation, kSwitchTitle);
        return;
    }
    SwitchEdit[i] = *flipped;
    lblCase[i]->setText(*flipped);
}

void frmSound::PickFile(int index)
{
    const auto i = static_cast<size_t>(index);
    frmFileSel& picker = *picker_;
    // The folder last used; the first time, the folder of the event's own
    // file when there is one, rather than the question folder.
    QString folder = LastSoundFolder;
    if (folder.isEmpty()) {
        const QFileInfo current(settings_.SoundFile[i]);
        // Only a stored path with a separator whose folder exists is used; otherwise the folder
        // stays empty for the picker to decide.
        if (settings_.SoundFile[i].contains(Paths::Separator) && current.absoluteDir().exists())
            folder = Paths::AddDirSep(current.absolutePath());
    }
    // Set before the modal run, because onSoundChosen reads it to know which row to fill.
    editIndex_ = index;
    picker.PickSoundFor(EventCaption[i], settings_.SoundFile[i], folder, this);
    // Captured before the modal run, since the callback may replace FileEdit[i] during it; a
    // refused choice goes back to this value.
    const QString before = FileEdit[i];
    Platform::dialogs().ShowModal(&picker);
    // The folder is remembered even when nothing was chosen or the choice is refused below.
    LastSoundFolder = picker.DirPath();

    // A path the settings file cannot hold would come back as some other
    // file after the next start: refuse it here, keeping the earlier choice.
    if (!SettingsFile::SoundFileWritable(FileEdit[i])) {
        const QString refused = FileEdit[i];
        FileEdit[i] = before;
        Sounds().PlayEvent(SoundError);
        Platform::dialogs().MsgBox(QStringLiteral("[%1]は設定ファイルに保存できない文字を含むため、設定できません。\n"
                                                  "別のフォルダまたはファイル名のサウンドを選択して下さい。")
                                       .arg(refused),
                                   Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation,
                                   QStringLiteral("サウンドファイル設定"));
    }
    ShowFileName(index);
}

void frmSound::cmdSoundOk_Click()
{
    Sounds().PlayEvent(SoundEntry);
    // The BGM file and switch as they were, so any change can be reported to the player after the
    // copy.
    const QString bgmFile = settings_.SoundFile[SoundBGM];
    const QString bgmSwitch = settings_.SoundSwitch[SoundBGM];
    if (!fileMode_) {
        // Switch mode copies only switches and asks before saving; file mode copies only files and
        // saves without asking.
        for (size_t i = 0; i < kSoundEvents; ++i)
            settings_.SoundSwitch[i] = SwitchEdit[i];
        if (Platform::dialogs().MsgBox(QStringLiteral("変更内容をファイルに保存しますか？"
                                                      "(保存しないと終了時に変更内容は失われます。)"),
                                       Dialogs::Buttons::YesNo, Dialogs::Icon::Question,
                                       QStringLiteral("サウンド[On/Off]変更結果保存")) == Dialogs::Answer::Yes)
            WriteSettings(settings_);
    } else {
        for (size_t i = 0; i < kSoundEvents; ++i)
            settings_.SoundFile[i] = FileEdit[i];
        WriteSettings(settings_);
    }
    const bool fileChanged = settings_.SoundFile[SoundBGM] != bgmFile;
    // The player hears of a BGM change once, told whether the file changed or only the switch.
    if (fileChanged || settings_.SoundSwitch[SoundBGM] != bgmSwitch)
        Sounds().BgmSettingsChanged(fileChanged);
    Form_Unload();
}

void frmSound::cmdSoundCancel_Click()
{
    Form_Unload();
}

void frmSound::closeEvent(QCloseEvent* event)
{
    // Closing the window is refused and treated as Cancel, which discards the edits and only hides
    // the form.
    event->ignore();
    cmdSoundCancel_Click();
}

void frmSound::Form_Unload()
{
    // Guard against a second run, because both OK and Cancel end here and a close can follow them.
    if (unloaded_)
        return;
    unloaded_ = true;
    Sounds().PlayEvent(SoundStop);
    // The picker is unhooked here as well as in the destructor, so a hidden but living form is not
    // called. It is then set back up for questions.
    if (fileMode_) {
        if (frmFileSel* picker = FileSelFormIfLoaded()) {
            picker->onSoundChosen = nullptr;
            picker->ConfigureBackForQuestion();
        }
        ShowSwitchMode();
    }
    if (pointBack_)
        pointBack_();
    hide();
}

void frmSound::PointToOption(int index)
{
    QRadioButton* option = optKind[static_cast<size_t>(index)];
    // The caption height is added because control tops count from inside the window, while
    // Top(this) is the outer top.
    const double caption = Twips::CaptionHeight(this);
    Platform::screen().MovePointerTo(Twips::Left(this) + Twips::ControlLeft(option) + Twips::ControlWidth(option) / 2,
                                     Twips::Top(this) + caption + Twips::ControlTop(option) +
                                         Twips::ControlHeight(option) / 2);
}

void frmSound::PointToOk()
{
    const double caption = Twips::CaptionHeight(this);
    Platform::screen().MovePointerTo(
        Twips::Left(this) + Twips::ControlLeft(cmdSoundOk) + Twips::ControlWidth(cmdSoundOk) / 2,
        Twips::Top(this) + caption + Twips::ControlTop(cmdSoundOk) + Twips::ControlHeight(cmdSoundOk) / 2);
}

} // namespace velin
