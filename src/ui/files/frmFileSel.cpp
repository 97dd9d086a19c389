/*
 * A modal file selection window with three uses: opening a question file with a solve-mode choice
 * and a hint preview, picking a reference question, and, while SoundConfiguration is set, picking
 * a sound file. A drive combo, a folder list and a file list filtered by wildcard patterns are
 * kept in step through dirPath_ and driveRoot_. Clicks write the full path into txtFileName[0],
 * which OK reads. Each Show call clears the result, configures the controls, centres the form on
 * its owner and moves the pointer. The result in chosen_ or picked_ is read once OK, Cancel or
 * close has hidden the form. In Check mode OK is pressed twice, for the first and the last file of
 * a numbered range.
 */
#include "ui/files/frmFileSel.h"

#include "media/SoundPlayer.h"
#include "platform/Dialogs.h"
#include "platform/FormInstance.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Screen.h"
#include "platform/Twips.h"
#include "puzzle/BackupFile.h"
#include "puzzle/FileNames.h"
#include "puzzle/QuestionFile.h"
#include "session/AuthoringJob.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStorageInfo>
#include <algorithm>
#include <utility>

namespace velin {

namespace {

void setLabelColour(QLabel* label, const char* rgb)
{
    // The colour is applied as a style sheet on the label alone.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QString::fromLatin1(rgb)));
}

void setUnderline(QLabel* label, bool on)
{
    QFont f = label->font();
    f.setUnderline(on);
    label->setFont(f);
}

// The captions of the three mode options, in option order 0 to 2.
const QString kModeMan = QStringLiteral(" 人");
const QString kModePc = QStringLiteral("パソコン");
const QString kModeCheck = QStringLiteral("確　認");

} // namespace

// The form is reached through FormInstance. FileSelFormIfLoaded gives null when it is not loaded,
// as QuestionFilesWritten relies on.
frmFileSel& FileSelForm(Settings& settings, PlaySession& session, const LayoutValues& sizes)
{
    return FormInstance<frmFileSel>::Get(settings, session, sizes);
}

frmFileSel* FileSelFormIfLoaded()
{
    return FormInstance<frmFileSel>::IfLoaded();
}

// After question files are written, the cached listings are dropped and the hint list's resume
// flag is cleared. A loaded form also relists its folder so the new files appear.
void QuestionFilesWritten(PlaySession& session)
{
    Paths::ForgetListings();
    session.HintListResume = false;
    if (frmFileSel* fileSel = FileSelFormIfLoaded())
        fileSel->Relist();
}

void UnloadFileSelForm()
{
    FormInstance<frmFileSel>::Unload();
}

frmFileSel::frmFileSel(Settings& settings, PlaySession& session, const LayoutValues& sizes, QWidget* parent)
    : QWidget(parent, Qt::Dialog), settings_(settings), session_(session), sizes_(sizes)
{
    setObjectName(QStringLiteral("frmFileSel"));
    setWindowTitle(QStringLiteral("ファイルの選択"));
    const QFont font(QStringLiteral("ＭＳ ゴシック"));
    setFont(font);

    lblTitle = new QLabel(QStringLiteral("ヒ　ン　ト"), this);
    lblTitleName = new QLabel(this);
    lblTitleName->setObjectName(QStringLiteral("lblTitleName"));
    lblNandoMark = new QLabel(QStringLiteral("★ 初級－下"), this);
    setLabelColour(lblNandoMark, "#0000ff");
    DrvFile = new QComboBox(this);
    DirFile = new QListWidget(this);
    lblFileList = new QLabel(QStringLiteral("ファイル名"), this);
    filFile = new QListWidget(this);
    filFile->setObjectName(QStringLiteral("filFile"));
    lstFile = new QListWidget(this);
    // lstFile takes filFile's place only for sound picks, where it adds a no-sound entry ahead of
    // the files.
    lstFile->hide();
    for (auto*& t : txtFileName)
        t = new QLineEdit(this);
    // txtFileName[1] is a hidden copy of txtFileName[0], set equal after each change.
    txtFileName[1]->hide();
    fraMode = new QGroupBox(QStringLiteral("解答モード"), this);
    const QString captions[3] = {kModeMan, kModePc, kModeCheck};
    for (int i = 0; i < 3; ++i) {
        optMode[i] = new QRadioButton(captions[i], fraMode);
        // PlaceControl takes left, top, width and height in twips. The options stand 380 twips
        // apart, at tops 330, 710 and 1090 inside the frame.
        Twips::PlaceControl(optMode[i], 150, 330 + 380 * i, 1150, 330);
        connect(optMode[i], &QRadioButton::clicked, this, [this, i] { optMode_Click(i); });
    }
    cmdOk = new QPushButton(QStringLiteral("選　択"), this);
    CmdCancel = new QPushButton(QStringLiteral("中　止"), this);
    cmdHalt = new QPushButton(QStringLiteral("中断パズル"), this);
    cmdHalt->hide();
    // The button stays hidden and disabled until OfferSuspendedPuzzle is called with a backup
    // available.
    cmdHalt->setEnabled(false);
    cmdTest = new QPushButton(QStringLiteral("テスト"), this);
    picTest = new QLabel(QStringLiteral("♪"), this);
    picTest->setAlignment(Qt::AlignCenter);
    cmdSoundStop = new QPushButton(QStringLiteral("テスト中止"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdTest, picTest, cmdSoundStop})
        w->hide();

    Twips::MoveWindow(this, 0, 0, 7400, 5300);
    Twips::PlaceControl(lblTitle, 240, 150, 1100, 330);
    Twips::PlaceControl(lblTitleName, 1400, 150, 5700, 330);
    Twips::PlaceControl(lblNandoMark, 1400, 520, 3000, 330);
    Twips::PlaceControl(DrvFile, 240, 1000, 2900, 340);
    Twips::PlaceControl(DirFile, 240, 1420, 2900, 2450);
    Twips::PlaceControl(lblFileList, 3300, 1000, 2200, 330);
    Twips::PlaceControl(filFile, 3300, 1420, 2200, 2450);
    Twips::PlaceControl(lstFile, 3300, 1420, 2200, 2450);
    Twips::PlaceControl(txtFileName[0], 240, 4050, 5260, 340);
    Twips::PlaceControl(fraMode, 5700, 900, 1450, 1550);
    Twips::PlaceControl(cmdOk, 5700, 2650, 1450, 450);
    Twips::PlaceControl(CmdCancel, 5700, 3200, 1450, 450);
    Twips::PlaceControl(cmdHalt, 5700, 3750, 1450, 450);
    Twips::PlaceControl(cmdTest, 5700, 1000, 1450, 450);
    Twips::PlaceControl(picTest, 5700, 1550, 1450, 450);
    Twips::PlaceControl(cmdSoundStop, 5700, 2100, 1450, 450);

    connect(DrvFile, &QComboBox::activated, this, [this] { DrvFile_Change(); });
    connect(DirFile, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // Each folder item holds its full path in UserRole, and activating it makes that path the
        // current folder.
        dirPath_ = item->data(Qt::UserRole).toString();
        DirFile_Change();
    });
    connect(filFile, &QListWidget::itemClicked, this, [this] { filFile_Click(); });
    // A double click on a file acts as OK.
    connect(filFile, &QListWidget::itemDoubleClicked, this, [this] { cmdOk_Click(); });
    connect(lstFile, &QListWidget::itemClicked, this, [this] { lstFile_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
    connect(cmdHalt, &QPushButton::clicked, this, [this] { cmdHalt_Click(); });

    // Patterns are separated by semicolons and matched case-insensitively by FillFileList.
    pattern_ = QStringLiteral("nono*.dat;velin*.dat;kabQue*.dat");
    // Drives are listed here so that SetFolder can select the current one.
    FillDriveList();

    // Setting the initial option counts as the first click of the run, which
    // the mode handler lets pass.
    const int initial = session_.SolveMode == SolveMode::Man ? 0 : session_.SolveMode == SolveMode::Check ? 2 : 1;
    optMode[initial]->setChecked(true);
    optMode_Click(initial);
    WireSoundTest();
}

void frmFileSel::SetPattern(const QString& pattern)
{
    pattern_ = pattern;
    FillFileList();
}

void frmFileSel::SetFolder(const QString& folder)
{
    // An empty folder means the process's current folder. Any other goes through Paths::Resolve;
    // both are made absolute and end with a separator.
    QString path = folder.isEmpty() ? QDir::currentPath() : Paths::Resolve(folder);
    path = QFileInfo(path).absoluteFilePath();
    dirPath_ = Paths::AddDirSep(path);
    driveRoot_ = DriveOf(dirPath_);
    // When the folder's volume is not among the listed roots, the combo keeps its selection.
    const int index = DrvFile->findData(driveRoot_);
    if (index >= 0)
        DrvFile->setCurrentIndex(index);
    FillFolderList();
    FillFileList();
}

QString frmFileSel::DriveOf(const QString& folder) const
{
    // The mounted volume holding the folder stands for its drive.
    const QStorageInfo storage(folder);
    // An invalid storage falls back to the root "/".
    return storage.isValid() ? Paths::AddDirSep(storage.rootPath()) : QStringLiteral("/");
}

void frmFileSel::FillDriveList()
{
    DrvFile->clear();
    // "/" always comes first, and a root already listed is skipped.
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = Paths::AddDirSep(volume.rootPath());
        if (!volume.isValid() || roots.contains(root))
            continue;
        // Only the places a person keeps files on: the home folder's volume
        // and removable or extra disks, not the system's own mounts.
        if (root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/mnt/")) ||
            root.startsWith(QLatin1String("/run/media/")) || root.startsWith(QLatin1String("/home")))
            roots << root;
    }
    for (const QString& root : roots)
        DrvFile->addItem(root, root);
    // The game's own question folder usually lies under a hidden folder
    // (~/.local/share); once a person has climbed above it, this entry
    // leads straight back.
    if (const QString home = Paths::ExistingFolder(settings_.HomeFolder); !home.isEmpty()) {
        DrvFile->addItem(QStringLiteral("べりんの問題フォルダー"), home);
        // The tooltip shows the full path behind the entry's caption.
        DrvFile->setItemData(DrvFile->count() - 1, home, Qt::ToolTipRole);
    }
}

void frmFileSel::FillFolderList()
{
    DirFile->clear();
    // The way down from the drive's root, then the folders inside the current one.
    QStringList parts = dirPath_.split(Paths::Separator, Qt::SkipEmptyParts);
    QString path = QStringLiteral("/");
    auto* rootItem = new QListWidgetItem(QStringLiteral("/"), DirFile);
    rootItem->setData(Qt::UserRole, path);
    int depth = 1;
    for (const QString& part : parts) {
        path += part + Paths::Separator;
        auto* item = new QListWidgetItem(QString(depth * 2, u' ') + part, DirFile);
        item->setData(Qt::UserRole, path);
        ++depth;
    }
    // The current folder, the last path item, is selected before its children are added.
    DirFile->setCurrentRow(DirFile->count() - 1);
    const QStringList children =
        QDir(dirPath_).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& child : children) {
        auto* item = new QListWidgetItem(QString(depth * 2, u' ') + child, DirFile);
        item->setData(Qt::UserRole, dirPath_ + child + Paths::Separator);
    }
}

void frmFileSel::FillFileList()
{
    filFile->clear();
    // Without a folder the list stays empty.
    if (dirPath_.isEmpty())
        return;
    QList<QRegularExpression> patterns;
    // Because case is ignored, NONO001.DAT matches "nono*.dat". The break adds a file only once
    // even when several patterns match it.
    for (const QString& p : pattern_.split(u';', Qt::SkipEmptyParts))
        patterns << QRegularExpression(QRegularExpression::wildcardToRegularExpression(p.trimmed()),
                                       QRegularExpression::CaseInsensitiveOption);
    const QStringList files = QDir(dirPath_).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : files) {
        for (const QRegularExpression& re : patterns) {
            if (re.match(name).hasMatch()) {
                filFile->addItem(name);
                break;
            }
        }
    }
}

void frmFileSel::ConfigureForQuestion()
{
    // Puts the form back in question mode, undoing the sound and batch captions. The default
    // pattern is restored because SetPattern may have replaced it.
    SoundConfiguration = false;
    lblTitle->setVisible(true);
    lblTitle->setText(QStringLiteral("ヒ　ン　ト"));
    setUnderline(lblTitleName, true);
    setLabelColour(lblTitleName, "#000000");
    lblTitleName->clear();
    fraMode->setVisible(true);
    QFont f = lblTitleName->font();
    f.setPointSizeF(sizes_.TitleFontSize);
    lblTitleName->setFont(f);
    lblFileList->setText(QStringLiteral("ファイル名"));
    pattern_ = QStringLiteral("nono*.dat;velin*.dat;kabQue*.dat");
    FillFileList();
    filFile->setVisible(true);
    lstFile->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdTest, picTest, cmdSoundStop})
        w->hide();
    setWindowTitle(QStringLiteral("問題ファイルを指定"));
}

void frmFileSel::ConfigureForBatchFirst()
{
    // The first-file caption of a range: title hidden, name label in green with no underline.
    lblTitle->setVisible(false);
    setUnderline(lblTitleName, false);
    setLabelColour(lblTitleName, "#008000");
    lblTitleName->setText(QStringLiteral("開始ファイル名の指定"));
}

void frmFileSel::PrepareForOpen(const QString& folder)
{
    // The folder is set first so that filFile is filled before ConfigureForOpen reads its first
    // name.
    SetFolder(folder);
    lblNandoMark->setText(QStringLiteral("★ 初級－下"));
}

void frmFileSel::ConfigureForOpen(bool batchFirst, const QWidget* owner)
{
    ConfigureForQuestion();
    if (batchFirst)
        ConfigureForBatchFirst();
    CentreOn(owner);
    // The pointer is placed last, after the form is centred, since its position depends on the
    // form's place.
    PointToFirstList(Qt::CaseInsensitive);
}

std::optional<QString> frmFileSel::ShowToOpen(bool batchFirst, const QWidget* owner)
{
    // chosen_ is cleared first, so a form closed without a choice returns no value.
    chosen_.reset();
    ConfigureForOpen(batchFirst, owner);
    Platform::dialogs().ShowModal(this);
    return chosen_;
}

std::optional<QString> frmFileSel::ShowForReference(const QString& folder, const QWidget* owner)
{
    chosen_.reset();
    ConfigureForReference(folder, owner);
    Platform::dialogs().ShowModal(this);
    return chosen_;
}

void frmFileSel::ConfigureForReference(const QString& folder, const QWidget* owner)
{
    // The suspended-puzzle flag is reset here and set again only by cmdHalt_Click.
    suspendedChosen_ = false;
    SetFolder(folder);
    ConfigureForQuestion();
    fraMode->hide();
    lstFile->hide();
    CentreOn(owner);
    // This pick has always told a "nono" set by its lower-case o alone.
    PointToFirstList(Qt::CaseSensitive);
}

namespace {

// A name without the question files' extension is refused with the Error
// sound and a box; the form stays open.
bool RefusedName(const QString& path)
{
    if (FileNames::HasQuestionExtension(path))
        return false;
    Sounds().PlayEvent(SoundError);
    Platform::dialogs().MsgBox(QStringLiteral("ファイル名の指定が違います。\n再度ファイル名を設定して下さい。！"),
                               Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation, QStringLiteral("問題ファイル指定"));
    return true;
}

} // namespace

std::optional<QString> frmFileSel::PickQuestion(const QString& folder, const QWidget* owner)
{
    // The reference layout is reused, but the result comes back through picked_. While picking_ is
    // set, OK checks the extension and stores the path, and Cancel only hides the form.
    ConfigureForReference(folder, owner);
    // A click on a file shows its hint and stars in the form's own labels,
    // so the question the registration form holds is left as it is.
    picking_ = true;
    picked_.reset();
    Platform::dialogs().ShowModal(this);
    picking_ = false;
    // The mode frame hidden by ConfigureForReference is shown again for the form's other uses.
    fraMode->show();
    // exchange returns the pick and leaves picked_ empty for the next call.
    return std::exchange(picked_, std::nullopt);
}

void frmFileSel::ReferenceShown()
{
    fraMode->show();
}

void frmFileSel::ClearHint()
{
    lblTitle->setText(QStringLiteral("ヒ　ン　ト"));
    lblTitleName->clear();
}

void frmFileSel::OfferSuspendedPuzzle(bool available)
{
    if (!available) {
        cmdHalt->setEnabled(false);
        return;
    }
    // Right under Cancel: the place the game first had for it (left 5500,
    // top 3240) lies on this form's Cancel button.
    Twips::MoveControl(cmdHalt, Twips::ControlLeft(CmdCancel),
                       Twips::ControlTop(CmdCancel) + Twips::ControlHeight(CmdCancel) + 100);
    cmdHalt->setEnabled(true);
    cmdHalt->show();
}

void frmFileSel::WithdrawSuspendedPuzzle()
{
    cmdHalt->setEnabled(false);
    cmdHalt->hide();
}

void frmFileSel::Relist()
{
    // The same folder is set again, so both lists are read afresh.
    SetFolder(DirPath());
}

void frmFileSel::SelectMode(SolveMode mode)
{
    // Pc maps to option 1, and Check or any other mode to 2. setChecked emits no clicked signal,
    // so optMode_Click does not run and the session's mode is left as it is.
    const size_t option = mode == SolveMode::Man ? 0 : mode == SolveMode::Pc ? 1 : 2;
    optMode[option]->setChecked(true);
}

void frmFileSel::CentreOn(const QWidget* owner)
{
    const Screen& screen = Platform::screen();
    const double w = Twips::Width(this);
    const double h = Twips::Height(this);
    // Centres the form on its owner, clamped to the screen. For example, an owner at left 1000 and
    // 12000 wide gives 1000 + (12000 − 7400) / 2 = 3300, kept between 0 and the screen width minus
    // 7400.
    const double left =
        std::clamp(Twips::Left(owner) + (Twips::Width(owner) - w) / 2, 0.0, std::max(0.0, screen.WidthTwips() - w));
    const double top =
        std::clamp(Twips::Top(owner) + (Twips::Height(owner) - h) / 2, 0.0, std::max(0.0, screen.HeightTwips() - h));
    Twips::MoveWindow(this, left, top, w, h);
}

void frmFileSel::PointToFirstList(Qt::CaseSensitivity letterCase)
{
    const QListWidgetItem* first = filFile->item(0);
    const QString name = first ? first->text() : QString();
    // Looks at the fourth character of the first file name. An "o" sends the pointer to the file
    // list. Any other character, a shorter name, or an empty list sends it to the folder list.
    if (name.size() >= 4 && QStringView(name).mid(3, 1).compare(u"o", letterCase) == 0)
        PointToList(filFile);
    else
        PointToFolders();
}

void frmFileSel::PointToList(QWidget* list)
{
    Platform::screen().MovePointerOnto(this, [this, list] {
        const double caption = Twips::CaptionHeight(this);
        // A screen position in twips: the list's horizontal centre at its top edge, lowered by the
        // caption height.
        return QPointF(Twips::ControlLeft(list) + Twips::Left(this) + Twips::ControlWidth(list) / 2,
                       Twips::ControlTop(list) + Twips::Top(this) + caption);
    });
}

void frmFileSel::PointToOk()
{
    Platform::screen().MovePointerOnto(this, [this] {
        const double caption = Twips::CaptionHeight(this);
        // caption × 8/7 sets the point slightly lower than the caption height alone would.
        return QPointF(Twips::ControlLeft(cmdOk) + Twips::Left(this) + Twips::ControlWidth(cmdOk) / 2,
                       Twips::ControlTop(cmdOk) + Twips::Top(this) + caption * 8 / 7);
    });
}

void frmFileSel::PointToFolders()
{
    Platform::screen().MovePointerOnto(this, [this] {
        const double caption = Twips::CaptionHeight(this);
        return QPointF(Twips::ControlLeft(DirFile) + Twips::Left(this) + Twips::ControlWidth(DirFile) / 2,
                       Twips::ControlTop(DirFile) + Twips::Top(this) + caption * 8 / 7);
    });
}

void frmFileSel::DrvFile_Change()
{
    const QString previous = driveRoot_;
    // Loops until the chosen root is readable or the person declines to retry. Declining selects
    // the previous drive again when it is still listed.
    for (;;) {
        const QString drive = DrvFile->currentData().toString();
        const QDir dir(drive);
        if (dir.exists() && dir.isReadable()) {
            driveRoot_ = drive;
            dirPath_ = Paths::AddDirSep(drive);
            DirFile_Change();
            return;
        }
        Sounds().PlayEvent(SoundError);
        const auto answer = Platform::dialogs().MsgBox(
            QStringLiteral("ドライブ[%1]に準備ができていません。再試行しますか？").arg(drive),
            Dialogs::Buttons::RetryCancel, Dialogs::Icon::Question, QStringLiteral("エラー"));
        if (answer != Dialogs::Answer::Retry) {
            const int index = DrvFile->findData(previous);
            if (index >= 0)
                DrvFile->setCurrentIndex(index);
            return;
        }
    }
}

void frmFileSel::DirFile_Change()
{
    // Both name boxes hold the folder path with its separator until a file is clicked.
    txtFileName[0]->setText(Paths::AddDirSep(dirPath_));
    txtFileName[1]->setText(txtFileName[0]->text());
    FillFolderList();
    FillFileList();
    // In sound mode filFile is copied into lstFile after a no-sound entry and the pointer goes
    // there; in question mode it goes to filFile.
    if (!SoundConfiguration) {
        PointToList(filFile);
        return;
    }
    lstFile->clear();
    lstFile->addItem(QStringLiteral("Soundなし"));
    for (int i = 0; i < filFile->count(); ++i)
        lstFile->addItem(filFile->item(i)->text());
    PointToList(lstFile);
}

void frmFileSel::filFile_Click()
{
    const QListWidgetItem* item = filFile->currentItem();
    const QString name = item ? item->text() : QString();
    txtFileName[0]->setText(Paths::AddDirSep(dirPath_) + name);
    txtFileName[1]->setText(txtFileName[0]->text());
    // Only question mode previews the file. Check mode also moves the pointer to OK, ready for the
    // next pick of the range.
    if (!SoundConfiguration && !name.isEmpty())
        PreviewQuestion(txtFileName[0]->text());
    cmdOk->setFocus();
    if (session_.SolveMode == SolveMode::Check)
        PointToOk();
}

void frmFileSel::PreviewQuestion(const QString& path)
{
    // A file that is being written by another program may fail once; try again.
    std::optional<QuestionHead> head = QuestionFile::ReadHead(path);
    // A single retry; a second failure shows the error sound and a box naming the file, and the
    // labels keep their text.
    if (!head)
        head = QuestionFile::ReadHead(path);
    if (!head) {
        Sounds().PlayEvent(SoundError);
        Platform::dialogs().MsgBox(QStringLiteral("[%1]を読めません。").arg(txtFileName[0]->text()),
                                   Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation, QStringLiteral("ファイル読込"));
        return;
    }
    // The file's title goes into the name label in blue, and its difficulty mark into the mark
    // label.
    lblTitleName->setText(head->Title);
    setLabelColour(lblTitleName, "#0000ff");
    lblTitle->setVisible(true);
    lblTitle->setText(QStringLiteral("ヒ　ン　ト"));
    lblNandoMark->setText(head->DifficultyMark);
}

void frmFileSel::lstFile_Click()
{
    const QListWidgetItem* item = lstFile->currentItem();
    const QString name = item ? item->text() : QString();
    // The no-sound entry is stored as its caption rather than as a path.
    if (name == QStringLiteral("Soundなし"))
        txtFileName[0]->setText(name);
    else
        txtFileName[0]->setText(Paths::AddDirSep(dirPath_) + name);
    txtFileName[1]->setText(txtFileName[0]->text());
    cmdOk->setFocus();
    PointToOk();
}

void frmFileSel::optMode_Click(int index)
{
    // The first call only sets the flag, so the constructor's initial selection changes no session
    // state.
    if (!firstModeClickSeen_) {
        firstModeClickSeen_ = true;
        return;
    }
    lblTitle->setVisible(true);
    lblTitle->setText(QStringLiteral("ヒ　ン　ト"));
    setUnderline(lblTitleName, true);
    setLabelColour(lblTitleName, "#000000");
    lblTitleName->clear();
    // The options in their order: 人, パソコン, 確認.
    if (index == 0) {
        session_.SolveMode = SolveMode::Man;
    } else if (index == 1) {
        session_.SolveMode = SolveMode::Pc;
    } else if (index == 2) {
        session_.SolveMode = SolveMode::Check;
        setWindowTitle(QStringLiteral("ファイル名の指定"));
        lblTitle->setText(QString());
        // Choosing Check shows the first-file caption for the range.
        ConfigureForBatchFirst();
        lblTitle->setVisible(true);
    }
    // The default and resume modes follow every later choice.
    session_.DefaultSolveMode = session_.SolveMode;
    session_.ResumeSolveMode = session_.SolveMode;
    PointToList(filFile);
}

void frmFileSel::SoundHousekeeping()
{
    SoundPlayer& sounds = Sounds();
    // Acts only after a sound test while BGM is switched on and the sound timer is stopped. It
    // then either restarts BGM through cmdSoundStop_Click or closes all sound.
    if (sounds.SwitchOn(SoundBGM) && !sounds.tmrSound.isActive() && soundTestActive_) {
        if (sounds.BgmOnChecked())
            cmdSoundStop_Click();
        else
            sounds.Send(QStringLiteral("close all"));
    }
}

void frmFileSel::cmdSoundStop_Click()
{
    soundTestActive_ = false;
    SoundPlayer& sounds = Sounds();
    if (sounds.SwitchOn(SoundBGM) && sounds.BgmOnChecked()) {
        // BGM restarts and its timer runs again when both its switch and its menu check are on;
        // otherwise all sound is closed.
        sounds.RestartBgm();
        sounds.tmrSound.start();
    } else {
        sounds.Send(QStringLiteral("close all"));
    }
}

void frmFileSel::cmdOk_Click()
{
    SoundHousekeeping();
    Sounds().PlayEvent(SoundEntry);
    // A pick for PickQuestion ends here; the session and settings are not touched.
    if (picking_) {
        const QString path = txtFileName[0]->text();
        if (RefusedName(path))
            return;
        picked_ = path;
        hide();
        return;
    }
    AuthoringJob::ReferenceChosen(session_.JobMode);

    // A sound pick hides the form first, then hands the name, or the no-sound entry, to
    // onSoundChosen when one is set.
    if (SoundConfiguration) {
        const QString chosen = txtFileName[0]->text();
        txtFileName[1]->setText(chosen);
        hide();
        if (onSoundChosen)
            onSoundChosen(chosen);
        return;
    }

    const QString folder = Paths::AddDirSep(dirPath_);
    // Picking outside the home folder turns off the hint list's resume. Both paths are lowercased
    // and each loses its last character before they are compared.
    if (settings_.HomeFolder.toLower().chopped(settings_.HomeFolder.isEmpty() ? 0 : 1) != folder.toLower().chopped(1))
        session_.HintListResume = false;

    chosen_.reset();
    QString path = txtFileName[0]->text();
    txtFileName[1]->setText(path);
    if (RefusedName(path))
        return;

    // In Check mode, the first OK, with CheckPickStep at most 1, stores the picked number as first
    // and current, keeps the prefix, shows a second green caption and sets the step to 2. With
    // CheckCount at 1 the form stays open. The second OK stores the last number and returns the
    // name rebuilt from the prefix and the first number. For example, picks numbered 3 and then 9
    // return file 3, with a range of 3 to 9.
    if (session_.SolveMode == SolveMode::Check) {
        ++session_.CheckCount;
        const FileNames::BatchPick pick = FileNames::PickBatch(path);
        session_.CheckNumberWidth = static_cast<int16_t>(pick.NumberWidth);
        if (session_.CheckPickStep > 1) {
            session_.CheckLastNo = static_cast<int16_t>(pick.Number);
            path = FileNames::BatchFileName(session_.CheckPathPrefix, session_.CheckFirstNo, pick.NumberWidth);
        } else {
            session_.CheckFirstNo = static_cast<int16_t>(pick.Number);
            session_.CheckFileNo = session_.CheckFirstNo;
            session_.CheckPathPrefix = pick.PathPrefix;
            lblTitle->setText(QString());
            setLabelColour(lblTitleName, "#008000");
            lblTitleName->setText(QStringLiteral("終了ファイル名の指定"));
            session_.CheckPickStep = 2;
            PointToList(filFile);
            // The process's current folder follows the range's folder.
            QDir::setCurrent(dirPath_);
            if (session_.CheckCount < 2)
                return;
        }
    }
    // The folder is remembered in settings for the next open.
    settings_.QuestionFolder = dirPath_.isEmpty() ? QString() : Paths::AddDirSep(dirPath_);
    chosen_ = path;
    hide();
}

void frmFileSel::CmdCancel_Click()
{
    SoundHousekeeping();
    if (!Sounds().tmrSound.isActive())
        Sounds().PlayEvent(SoundStop);
    // Cancel resets the range, so the next open starts it again and OpenQuestion sees a CheckCount
    // of 0.
    session_.CheckPickStep = 0;
    session_.CheckCount = 0;
    if (SoundConfiguration || picking_) {
        hide();
        return;
    }
    // Nothing is chosen, not even the first file of a batch range.
    chosen_.reset();
    hide();
    AuthoringJob::PickerCancelled(session_.JobMode);
}

void frmFileSel::closeEvent(QCloseEvent* event)
{
    // Closing the window is ignored and handled as Cancel, so the form is hidden rather than
    // closed.
    event->ignore();
    CmdCancel_Click();
}

void frmFileSel::cmdHalt_Click()
{
    // The suspended puzzle's backup serves as the reference picture of the
    // make-from-a-drawing job, which restores it.
    switch (BackupFile::CheckFirstLine(FileNames::HaltDataPath(settings_.HomeFolder))) {
    case BackupFile::Status::Ok:
        break;
    // A missing backup and any other bad status each show their own box, and the form stays open.
    case BackupFile::Status::Missing:
        Platform::dialogs().MsgBox(QStringLiteral("中断情報ファイルが見つかりません。"), Dialogs::Buttons::Ok,
                                   Dialogs::Icon::Exclamation, QStringLiteral("ファイルエラー"));
        return;
    default:
        Platform::dialogs().MsgBox(QStringLiteral("ファイルが不正です。確認してください。"), Dialogs::Buttons::Ok,
                                   Dialogs::Icon::Exclamation, QStringLiteral("ファイル選択エラー"));
        return;
    }
    suspendedChosen_ = true;
    // The returned path is the backup file in the home folder, and suspendedChosen_ tells the
    // caller it is a backup.
    chosen_ = settings_.HomeFolder + QStringLiteral("HaltData.bak");
    AuthoringJob::SuspendedPuzzleChosen(session_.JobMode);
    hide();
}

} // namespace velin
