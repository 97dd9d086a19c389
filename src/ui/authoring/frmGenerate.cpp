/*
 * Builds a dialog for making puzzles in bulk from one of four kinds (library pictures, shapes,
 * symmetric shapes or an image file) and runs the making in the background, either as a
 * GenerationRun or as a library::LibraryRun. cmdMake_Click saves the choices to settings_.Extra,
 * checks that enough free question numbers exist, then starts one run. Its Progress and Finished
 * signals drive ShowProgress and RunFinished or LibraryRunFinished, which report the outcome and
 * release the run. Running() reads run_ and libraryRun_, and ShowRunning and ShowKind enable the
 * controls from it. Puzzles made from an image are not written to a file; the picture is kept in
 * made_.drawing and the form hides.
 */
#include "ui/authoring/frmGenerate.h"

#include "generator/library/NextPicture.h"
#include "media/SoundPlayer.h"
#include "platform/DialogWindow.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Twips.h"
#include "puzzle/FileNames.h"
#include "puzzle/QuestionWriter.h"
#include "settings/Settings.h"
#include "ui/options/SettingsCommands.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>

namespace velin {

using namespace generator;

namespace {

// The caption, reused as the title of every message box the form shows.
const QString kFormTitle = frmGenerate::Title();

// The kinds in the order of their buttons: the library's pictures first.
constexpr Kind kKindOrder[] = {Kind::Library, Kind::Shapes, Kind::Symmetric, Kind::Image};
// Index i labels radio button i, whose kind is kKindOrder[i]; both tables must stay in step with
// optKind, since the constructor and ChosenKind index all three with the same i.
const char* const kKindWords[] = {"絵", "形", "左右対称", "画像ファイル"};

} // namespace

// folder_ always ends in a directory separator, and recordPath_ names the record of library
// pictures already given, under the home folder. An empty libraryPath means the library's default
// path beside the executable.
frmGenerate::frmGenerate(Settings& settings, const QString& questionFolder, QWidget* parent, const QString& libraryPath)
    : QWidget(parent, Qt::Dialog), settings_(settings), folder_(Paths::AddDirSep(questionFolder)),
      recordPath_(library::GivenPictures::PathFor(settings.HomeFolder))
{
    setObjectName(QStringLiteral("frmGenerate"));
    setWindowTitle(kFormTitle);
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 10));

    // The value is set after the range, so QSpinBox clamps a remembered value that lies outside
    // the range.
    const auto spin = [this](const char* name, int low, int high, int value) {
        auto* box = new QSpinBox(this);
        box->setObjectName(QString::fromUtf8(name));
        box->setRange(low, high);
        box->setValue(value);
        box->setAlignment(Qt::AlignRight);
        return box;
    };
    // The buddy lets the "&" shortcut letter in the label text move focus to its box.
    const auto label = [this](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setBuddy(buddy);
        return l;
    };

    // What the person chose the last time, or the defaults.
    const GenerateChoices last = GenerateChoices::From(settings_.Extra);
    spnLine = spin("spnLine", kSmallestSide, kLargestSide, last.rows);
    lblLine = label("行(縦方向)枠数", spnLine);
    spnColumn = spin("spnColumn", kSmallestSide, kLargestSide, last.columns);
    lblColumn = label("桁(横方向)枠数", spnColumn);

    cboNando = new QComboBox(this);
    cboNando->setObjectName(QStringLiteral("cboNando"));
    for (int d = kEasiest; d <= kHardest; ++d)
        cboNando->addItem(DifficultyText(d), d);
    // There is one item per difficulty from kEasiest up, each carrying the difficulty as data, so
    // difficulty d sits at index d − kEasiest; the third-easiest difficulty, for example, is index
    // 2.
    cboNando->setCurrentIndex(last.difficulty - kEasiest);
    lblNando = label("難 易 度(&D)", cboNando);
    lblReach = new QLabel(this);
    lblReach->setObjectName(QStringLiteral("lblReach"));
    lblReach->setWordWrap(true);

    // The library is read once, as the form opens: its pictures are
    // counted as the person chooses. Without it the other kinds still work.
    if (!library_.Load(libraryPath.isEmpty()
                           ? library::PictureLibrary::DefaultPath(QCoreApplication::applicationDirPath())
                           : libraryPath,
                       libraryError_))
        libraryError_ = library::LibraryUnreadableText(libraryError_);
    // The record decides which library pictures still remain; it is read again after each library
    // run, because that run writes it.
    given_.Load(recordPath_);

    fraKind = new QGroupBox(QStringLiteral("絵の種類"), this);
    auto* kindRow = new QHBoxLayout(fraKind);
    for (size_t i = 0; i < optKind.size(); ++i) {
        optKind[i] = new QRadioButton(QString::fromUtf8(kKindWords[i]), fraKind);
        optKind[i]->setObjectName(QStringLiteral("optKind%1").arg(i));
        kindRow->addWidget(optKind[i]);
        // When no kind matches the remembered one, no button is checked and ChosenKind falls back
        // to Shapes.
        optKind[i]->setChecked(kKindOrder[i] == last.kind);
    }
    kindRow->addStretch();
    // With the library unreadable, its button is disabled, and a remembered Library choice moves
    // to button 1, which kKindOrder makes Shapes.
    if (!libraryError_.isEmpty()) {
        optKind[0]->setEnabled(false);
        if (last.kind == Kind::Library)
            optKind[1]->setChecked(true);
    }

    // The library's sides are square; the rows and columns stay what the
    // generator's kinds had, so switching kinds loses neither.
    cboSide = new QComboBox(this);
    cboSide->setObjectName(QStringLiteral("cboSide"));
    for (const int side : library::kSides)
        cboSide->addItem(QStringLiteral("%1 × %1").arg(side), side);
    // The set chosen last, as "次の絵" on the board asks for it too.
    const library::PickRequest remembered = library::RememberedSet(last, library_);
    // The side is found by its item data, not by its position in the list.
    cboSide->setCurrentIndex(cboSide->findData(remembered.side));
    lblSide = label("大きさ(&S)", cboSide);
    cboCategory = new QComboBox(this);
    cboCategory->setObjectName(QStringLiteral("cboCategory"));
    // The "every category" entry carries an empty string as data, and that is the category
    // ChosenSet reports for it.
    cboCategory->addItem(library::kEveryCategory, QString());
    for (const QString& category : library_.Categories())
        cboCategory->addItem(category, category);
    // A remembered category that the library no longer lists is not found (-1), so the box falls
    // back to "every category" at index 0.
    cboCategory->setCurrentIndex(std::max(0, cboCategory->findData(remembered.category)));
    lblCategory = label("分類(&C)", cboCategory);
    cboRange = new QComboBox(this);
    cboRange->setObjectName(QStringLiteral("cboRange"));
    for (const library::NamedRange& named : library::kNamedRanges) {
        cboRange->addItem(QString::fromUtf8(named.words));
        // A range is selected only when both of its ends match the remembered ones; otherwise the
        // box stays on the first entry, which QComboBox selects when the first item is added.
        if (named.range.lo == remembered.range.lo && named.range.hi == remembered.range.hi)
            cboRange->setCurrentIndex(cboRange->count() - 1);
    }
    lblRange = label("難易度の範囲(&R)", cboRange);
    lblLibrary = new QLabel(this);
    lblLibrary->setObjectName(QStringLiteral("lblLibrary"));
    lblLibrary->setWordWrap(true);

    txtImage = new QLineEdit(this);
    txtImage->setObjectName(QStringLiteral("txtImage"));
    lblImage = label("画像ファイル名(&F)", txtImage);
    cmdImage = new QPushButton(QStringLiteral("参照(&B)..."), this);
    cmdImage->setObjectName(QStringLiteral("cmdImage"));
    cmdImage->setToolTip(QStringLiteral("PNG・JPEG・BMP・GIF・SVG の画像ファイルを選びます"));
    chkInvert = new QCheckBox(QStringLiteral("白黒反転(明るい所を塗る)(&V)"), this);
    chkInvert->setObjectName(QStringLiteral("chkInvert"));

    spnCount = spin("spnCount", 1, kMostPuzzlesARun, last.count);
    lblCount = label("作成する問題数(&N)", spnCount);

    cboPrefix = new QComboBox(this);
    cboPrefix->setObjectName(QStringLiteral("cboPrefix"));
    cboPrefix->addItems(FileNames::kFamilyPrefixes);
    cboPrefix->setCurrentText(kGeneratedPrefix);
    lblPrefix = label("ファイル名(&P)", cboPrefix);
    // The starting 1 is replaced at once by ProposeFirstNumber, further down.
    spnFirst = spin("spnFirst", 0, FileNames::kLastQuestionNumber, 1);
    lblFirst = label("開始番号(&O)", spnFirst);

    prgMade = new QProgressBar(this);
    prgMade->setObjectName(QStringLiteral("prgMade"));
    prgMade->setTextVisible(false);
    prgMade->setAccessibleName(QStringLiteral("進行状況"));
    // The bar shows only while a run works; its place stays, so the form
    // keeps its size.
    QSizePolicy keepPlace = prgMade->sizePolicy();
    // A hidden bar still holds its row, so showing it during a run does not resize the fixed-size
    // form.
    keepPlace.setRetainSizeWhenHidden(true);
    prgMade->setSizePolicy(keepPlace);
    prgMade->hide();
    lblMade = new QLabel(this);
    lblMade->setObjectName(QStringLiteral("lblMade"));

    cmdMake = new QPushButton(QStringLiteral("作　成"), this);
    cmdMake->setObjectName(QStringLiteral("cmdMake"));
    cmdMake->setToolTip(QStringLiteral("問題を作成して問題フォルダーに保存します"));
    cmdStop = new QPushButton(QStringLiteral("中　止"), this);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    cmdStop->setToolTip(QStringLiteral("作成中の問題を保存してから止めます"));

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(Twips::ToPixelsX(150));
    // The kind first, then the boxes of each kind in the order of the
    // buttons: the library's, the generator's, the image's.
    grid->addWidget(fraKind, 0, 0, 1, 4);
    grid->addWidget(lblSide, 1, 0);
    grid->addWidget(cboSide, 1, 1);
    grid->addWidget(lblCategory, 1, 2);
    grid->addWidget(cboCategory, 1, 3);
    grid->addWidget(lblRange, 2, 0);
    grid->addWidget(cboRange, 2, 1);
    grid->addWidget(lblLibrary, 3, 0, 1, 4);
    grid->addWidget(lblLine, 4, 0);
    grid->addWidget(spnLine, 4, 1);
    grid->addWidget(lblColumn, 4, 2);
    grid->addWidget(spnColumn, 4, 3);
    grid->addWidget(lblNando, 5, 0);
    grid->addWidget(cboNando, 5, 1, 1, 3);
    grid->addWidget(lblReach, 6, 0, 1, 4);
    grid->addWidget(lblImage, 7, 0);
    auto* imageRow = new QHBoxLayout;
    imageRow->setSpacing(Twips::ToPixelsX(100));
    imageRow->addWidget(txtImage, 1);
    imageRow->addWidget(cmdImage);
    grid->addLayout(imageRow, 7, 1, 1, 3);
    grid->addWidget(chkInvert, 8, 1, 1, 3);
    grid->addWidget(lblCount, 9, 0);
    grid->addWidget(spnCount, 9, 1);
    grid->addWidget(lblPrefix, 10, 0);
    grid->addWidget(cboPrefix, 10, 1);
    grid->addWidget(lblFirst, 10, 2);
    grid->addWidget(spnFirst, 10, 3);
    grid->addWidget(prgMade, 11, 0, 1, 4);
    grid->addWidget(lblMade, 12, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(Twips::ToPixelsX(150));
    buttons->addStretch();
    buttons->addWidget(cmdMake);
    buttons->addWidget(cmdStop);
    grid->addLayout(buttons, 13, 0, 1, 4);
    // The status row keeps one line of height even when it is empty, for the same reason.
    grid->setRowMinimumHeight(12, lblMade->sizeHint().height());
    // Two lines kept for what the size cannot reach and for what the library
    // has left, so that the form keeps its size as the person chooses.
    grid->setRowMinimumHeight(3, 2 * lblLibrary->fontMetrics().lineSpacing());
    grid->setRowMinimumHeight(6, 2 * lblReach->fontMetrics().lineSpacing());
    // Tab goes down the form as it is laid out.
    QWidget* previous = nullptr;
    // Each widget is chained after the one before, so Tab follows the rows of the grid.
    for (QWidget* next : std::initializer_list<QWidget*>{
             optKind[0], optKind[1], optKind[2], optKind[3], cboSide, cboCategory, cboRange, spnLine, spnColumn,
             cboNando, txtImage, cmdImage, chkInvert, spnCount, cboPrefix, spnFirst, cmdMake, cmdStop}) {
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }

    connect(cmdMake, &QPushButton::clicked, this, [this] { cmdMake_Click(); });
    connect(cmdStop, &QPushButton::clicked, this, [this] { cmdStop_Click(); });
    connect(cmdImage, &QPushButton::clicked, this, [this] { cmdImage_Click(); });
    // A different prefix has different used numbers, so the first number is proposed again.
    connect(cboPrefix, &QComboBox::currentTextChanged, this, [this] { ProposeFirstNumber(); });
    // toggled fires both for the button turning off and for the one turning on, so ShowKind runs
    // twice per switch; it only reads the buttons, so both runs give the same result.
    for (QRadioButton* option : optKind)
        connect(option, &QRadioButton::toggled, this, [this] { ShowKind(); });
    for (QSpinBox* side : {spnLine, spnColumn})
        connect(side, &QSpinBox::valueChanged, this, [this] { ShowReach(); });
    connect(cboNando, &QComboBox::currentIndexChanged, this, [this] { ShowReach(); });
    for (QComboBox* box : {cboSide, cboCategory, cboRange})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { ShowRemaining(); });

    // The texts and enabled states are set before adjustSize and FixSize, so the fixed size is
    // measured on a filled form.
    ProposeFirstNumber();
    ShowKind();
    ShowRunning(false);
    DialogWindow::UseDialogKeys(this, cmdMake);
    adjustSize();
    DialogWindow::FixSize(this);
    // The person starts with the size; Return is "作　成" from any box.
    (ChosenKind() == Kind::Library ? static_cast<QWidget*>(cboSide) : spnLine)->setFocus();
}

frmGenerate::~frmGenerate() = default;

// Returns the kind of the first checked button, in button order, or Shapes when none is checked.
Kind frmGenerate::ChosenKind() const
{
    for (size_t i = 0; i < optKind.size(); ++i)
        if (optKind[i]->isChecked())
            return kKindOrder[i];
    return Kind::Shapes;
}

library::PickRequest frmGenerate::ChosenSet() const
{
    library::PickRequest set;
    set.side = cboSide->currentData().toInt();
    // std::max guards the -1 index of a range box that has no current item.
    set.range = library::kNamedRanges[std::max(0, cboRange->currentIndex())].range;
    set.category = cboCategory->currentData().toString();
    return set;
}

bool frmGenerate::Running() const
{
    // A finished run's pointer is released, so a null pointer counts as not running.
    return (run_ && run_->Running()) || (libraryRun_ && libraryRun_->Running());
}

// While a run works, every kind-specific box is disabled. When idle, Library enables only its
// side, category and range boxes and the count. Image enables its file boxes and the row and
// column counts, which it passes to the run. Shapes and Symmetric enable rows, columns, difficulty
// and count.
void frmGenerate::ShowKind()
{
    // An image makes one puzzle at the difficulty it measures, and goes to
    // the drawing board rather than into a file. A library picture comes at
    // its own square sides and at the difficulty it measures, within the
    // range chosen.
    const bool image = ChosenKind() == Kind::Image;
    const bool picture = ChosenKind() == Kind::Library;
    const bool idle = !Running();
    for (QWidget* w : std::initializer_list<QWidget*>{lblImage, txtImage, cmdImage, chkInvert})
        w->setEnabled(idle && image);
    for (QWidget* w : std::initializer_list<QWidget*>{lblLine, spnLine, lblColumn, spnColumn})
        w->setEnabled(idle && !picture);
    for (QWidget* w : std::initializer_list<QWidget*>{lblNando, cboNando})
        w->setEnabled(idle && !image && !picture);
    for (QWidget* w : std::initializer_list<QWidget*>{lblCount, spnCount})
        w->setEnabled(idle && !image);
    for (QWidget* w : std::initializer_list<QWidget*>{lblSide, cboSide, lblCategory, cboCategory, lblRange, cboRange})
        w->setEnabled(idle && picture);
    ShowReach();
    ShowRemaining();
}

void frmGenerate::ShowRemaining()
{
    // Why there is no "絵" stays on view whatever kind is chosen.
    if (!libraryError_.isEmpty())
        lblLibrary->setText(libraryError_);
    else if (ChosenKind() == Kind::Library)
        lblLibrary->setText(library::RemainingText(library_, given_, ChosenSet()));
    else
        lblLibrary->clear();
}

void frmGenerate::ShowReach()
{
    const GenerateChoices chosen = Chosen();
    // The same text is the refusal that cmdMake_Click shows when the choices can never be reached.
    lblReach->setText(ReachText(chosen.rows, chosen.columns, chosen.difficulty, chosen.kind));
}

void frmGenerate::ProposeFirstNumber()
{
    const int first = ProposedFirstNumber(folder_, cboPrefix->currentText());
    // A negative proposal is shown as 0.
    spnFirst->setValue(first < 0 ? 0 : first);
}

// ShowKind decides from Running(), not from this argument, so callers start a run, or release it,
// before calling this.
void frmGenerate::ShowRunning(bool running)
{
    for (QWidget* w : std::initializer_list<QWidget*>{fraKind, lblPrefix, cboPrefix, lblFirst, spnFirst, cmdMake})
        w->setEnabled(!running);
    ShowKind();
    prgMade->setVisible(running);
    cmdStop->setEnabled(true);
    if (running)
        cmdStop->setFocus();
}

void frmGenerate::Refuse(const QString& text)
{
    Sounds().PlayEvent(SoundError);
    Platform::dialogs().MsgBox(text, Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation, kFormTitle);
}

void frmGenerate::cmdImage_Click()
{
    const QString current = txtImage->text().trimmed();
    // The picker opens in the folder of the file already typed, or in the home folder when the box
    // is empty.
    const QString start = current.isEmpty() ? QDir::homePath() : QFileInfo(current).absolutePath();
    const std::optional<QString> chosen = Platform::dialogs().OpenFileName(
        QStringLiteral("画像ファイルの指定"), start,
        QStringLiteral("画像ファイル (*.png *.jpg *.jpeg *.bmp *.gif *.svg *.svgz);;全てのファイル (*)"));
    if (chosen) {
        txtImage->setText(QDir::toNativeSeparators(*chosen));
        cmdMake->setFocus();
    }
}

// The order matters here: the choices are saved, then the library set is checked, then the free
// numbers, and only then does the run start. Each refusal returns before anything is written.
// made_ is cleared first, so a refused attempt leaves no earlier result behind.
void frmGenerate::cmdMake_Click()
{
    if (Running())
        return;
    made_ = Made{};
    const GenerateChoices chosen = Chosen();
    // A file that cannot be written is said once, as for every setting;
    // the choices still hold for this run.
    if (chosen.Into(settings_.Extra))
        WriteExtraSettings(settings_);
    const library::PickRequest set = ChosenSet();
    // An image always makes one puzzle. From the library, asking for 10 with 4 pictures left makes
    // wanted 4, so only 4 free numbers are needed.
    int wanted = chosen.kind == Kind::Image ? 1 : chosen.count;
    if (chosen.kind == Kind::Library) {
        if (!LibraryReady(set))
            return;
        // A set with fewer pictures left gives those.
        wanted = std::min(wanted, library::Remaining(library_, given_, set));
    }
    // Only numbers the hint list shows are written: said before any work
    // when they are too few.
    const int free = FileNames::FreeQuestionNumbers(folder_, cboPrefix->currentText(), spnFirst->value());
    // FreeQuestionNumbers counts from the first number shown. With none free, focus goes to that
    // number; otherwise the count is the thing to lower.
    if (free < wanted) {
        Refuse(TooFewNumbersText(cboPrefix->currentText(), spnFirst->value(), free));
        (free > 0 ? static_cast<QWidget*>(spnCount) : spnFirst)->setFocus();
        return;
    }
    if (chosen.kind == Kind::Image) {
        StartImage();
        return;
    }
    if (chosen.kind == Kind::Library) {
        StartLibrary(set, chosen.count);
        return;
    }
    // Said as it was chosen; not tried, since no picture would reach it.
    if (ReachOf(chosen.rows, chosen.columns, chosen.difficulty, chosen.kind) == Reach::Never) {
        Refuse(lblReach->text());
        cboNando->setFocus();
        return;
    }
    RunRequest request;
    request.rows = chosen.rows;
    request.columns = chosen.columns;
    request.difficulty = chosen.difficulty;
    request.kind = chosen.kind;
    request.count = chosen.count;
    // Each run gets a fresh seed from the system generator, so two runs with the same choices give
    // different puzzles.
    request.seed = QRandomGenerator::system()->generate();
    request.folder = folder_;
    request.prefix = cboPrefix->currentText();
    request.first = spnFirst->value();
    request.historyPath = FileNames::PlayHistoryPath(settings_.HomeFolder);
    run_ = std::make_unique<GenerationRun>(request);
    connect(run_.get(), &GenerationRun::Progress, this,
            [this](int done, int count) { ShowProgress(done, count, run_->Report().written.size()); });
    connect(run_.get(), &GenerationRun::Finished, this, [this] { RunFinished(); });
    prgMade->setRange(0, request.count);
    ShowProgress(0, request.count, 0);
    run_->Start();
    ShowRunning(true);
}

GenerateChoices frmGenerate::Chosen() const
{
    GenerateChoices chosen;
    chosen.rows = spnLine->value();
    chosen.columns = spnColumn->value();
    chosen.difficulty = cboNando->currentData().toInt();
    chosen.kind = ChosenKind();
    chosen.count = spnCount->value();
    const library::PickRequest set = ChosenSet();
    chosen.pictureSide = set.side;
    chosen.pictureLowest = set.range.lo;
    chosen.pictureHighest = set.range.hi;
    // Without the library its categories are unknown: the one chosen before
    // is kept for when it can be read again.
    chosen.pictureCategory =
        libraryError_.isEmpty() ? set.category : GenerateChoices::From(settings_.Extra).pictureCategory;
    return chosen;
}

// Returns true only when the set can be picked from. CheckSet may ask a yes/no question through
// the callback given here, and a "No" answer comes back as Declined.
bool frmGenerate::LibraryReady(const library::PickRequest& set)
{
    if (!libraryError_.isEmpty()) {
        Refuse(libraryError_);
        return false;
    }
    const library::SetCheck check = library::CheckSet(library_, given_, recordPath_, set, [](const QString& question) {
        Sounds().PlayEvent(SoundFunction);
        return Platform::dialogs().MsgBox(question, Dialogs::Buttons::YesNo, Dialogs::Icon::Question, kFormTitle) ==
               Dialogs::Answer::Yes;
    });
    switch (check.status) {
    case library::SetCheck::Status::Ready:
        // When the check reports startedAgain, the remaining count on view is refreshed.
        if (check.startedAgain)
            ShowRemaining();
        return true;
    case library::SetCheck::Status::Empty:
        Refuse(check.refusal);
        cboSide->setFocus();
        return false;
    case library::SetCheck::Status::Refused:
        Refuse(check.refusal);
        return false;
    // The person answered "No", so no message follows.
    case library::SetCheck::Status::Declined:
        return false;
    }
    // Reached only for a status that the switch does not list.
    return false;
}

void frmGenerate::StartLibrary(const library::PickRequest& set, int count)
{
    library::LibraryRunRequest request;
    request.pick = set;
    request.count = count;
    // A 64-bit seed, where the generator's run takes a 32-bit one.
    request.seed = QRandomGenerator::system()->generate64();
    request.folder = folder_;
    request.prefix = cboPrefix->currentText();
    request.first = spnFirst->value();
    request.historyPath = FileNames::PlayHistoryPath(settings_.HomeFolder);
    request.recordPath = recordPath_;
    libraryRun_ = std::make_unique<library::LibraryRun>(library_, request);
    connect(libraryRun_.get(), &library::LibraryRun::Progress, this,
            [this](int done, int total) { ShowProgress(done, total, done); });
    connect(libraryRun_.get(), &library::LibraryRun::Finished, this, [this] { LibraryRunFinished(); });
    prgMade->setRange(0, count);
    ShowProgress(0, count, 0);
    libraryRun_->Start();
    ShowRunning(true);
}

void frmGenerate::LibraryRunFinished()
{
    // The result and the request are copied before the run is released. deleteLater is used
    // because this runs inside the run's own Finished signal.
    const library::LibraryRun::Result result = libraryRun_->Report();
    const library::LibraryRunRequest asked = libraryRun_->Asked();
    libraryRun_.release()->deleteLater();
    ShowRunning(false);
    cmdMake->setFocus();
    // The run has added to the record of given pictures, so it is read again before the remaining
    // count is shown.
    given_.Load(recordPath_);
    ShowRemaining();
    ShowWritten(result.run, asked.count, asked.prefix,
                result.recordSaved ? QString() : library::RecordNotSavedText(asked.recordPath));
}

void frmGenerate::StartImage()
{
    // Only the path is checked here; reading and measuring the image happen in the run.
    const QString path = txtImage->text().trimmed();
    if (path.isEmpty()) {
        Refuse(QStringLiteral("画像ファイルを指定して下さい。"));
        txtImage->setFocus();
        return;
    }
    // The file is read beside the window, by a program of its own that
    // "中　止" ends at once, then made into cells and a puzzle.
    RunRequest request;
    request.kind = Kind::Image;
    request.imagePath = path;
    request.invert = chkInvert->isChecked();
    request.rows = spnLine->value();
    request.columns = spnColumn->value();
    run_ = std::make_unique<GenerationRun>(request);
    connect(run_.get(), &GenerationRun::Finished, this, [this] { RunFinished(); });
    // No steps to count: the bar only shows that it works.
    prgMade->setRange(0, 0);
    lblMade->setText(QStringLiteral("画像から作成中..."));
    run_->Start();
    ShowRunning(true);
}

void frmGenerate::ShowProgress(int done, int count, qsizetype written)
{
    prgMade->setValue(done);
    lblMade->setText(QStringLiteral("作成済み %1 / %2 問").arg(written).arg(count));
}

// When nothing runs, the form is hidden rather than closed, so it stays loaded. While a run works,
// the one run that exists is asked to stop, and the button stays disabled until ShowRunning
// re-enables it.
void frmGenerate::cmdStop_Click()
{
    if (!Running()) {
        hide();
        return;
    }
    if (libraryRun_)
        libraryRun_->Stop();
    else
        run_->Stop();
    cmdStop->setEnabled(false);
    // An image is never saved by this form: its reading or making ends at
    // once.
    if (libraryRun_ || run_->Asked().kind != Kind::Image)
        lblMade->setText(lblMade->text() + QStringLiteral("　作成中の問題を保存して中止します"));
}

void frmGenerate::RunFinished()
{
    // The run has ended; it is deleted once its signal has returned.
    const GenerationRun::Result result = run_->Report();
    const RunRequest asked = run_->Asked();
    run_.release()->deleteLater();
    // The count made stays on view beside the message; the next run
    // starts it afresh.
    ShowRunning(false);
    cmdMake->setFocus();

    // An image ends in one of four ways: stopped (silent), the file was unreadable, no picture
    // with a unique solution could be made, or a drawing is handed on.
    if (asked.kind == Kind::Image) {
        if (result.stopped) {
            lblMade->clear();
            return;
        }
        const QString imagePath = asked.imagePath;
        if (result.imageProblem) {
            Refuse(ImageProblemText(imagePath, *result.imageProblem, result.imageReason));
            txtImage->setFocus();
            return;
        }
        if (!result.image.made) {
            Refuse(QStringLiteral("画像ファイル[") + imagePath +
                   QStringLiteral("]は絵が一つに決まる問題にできませんでした。"));
            return;
        }
        int next = spnFirst->value();
        // next is passed so that the call can move it; the question then takes number next − 1. An
        // empty path means no number is free.
        const QString path = FileNames::NextFreeQuestionPath(folder_, cboPrefix->currentText(), next);
        if (path.isEmpty()) {
            // A blank result carrying only NoFreeNumber lets WriteFailureText word the message as
            // it does for the other runs.
            GenerationRun::Result full;
            full.failure = PuzzleWriter::Status::NoFreeNumber;
            Refuse(WriteFailureText(full, cboPrefix->currentText()));
            return;
        }
        ImageDrawing drawing;
        drawing.path = path;
        drawing.picture = result.image.picture;
        drawing.original = asked.image;
        drawing.changedCells = result.image.changedCells;
        drawing.question = QuestionOf(drawing.picture, result.image.difficulty, next - 1,
                                      CommentOfImage(imagePath, chkInvert->isChecked()));
        // With zero changed cells the picture had a unique solution as it was; otherwise the
        // message says how many cells were changed to reach one.
        const QString changed = drawing.changedCells == 0
                                    ? QStringLiteral("升目を変えずに絵が一つに決まりました。")
                                    : QStringLiteral("絵が一つに決まるよう %1 個の升目を変えました。\n"
                                                     "変えた升目は、だいだい色の印で示しています。")
                                          .arg(drawing.changedCells);
        Sounds().PlayEvent(SoundFunction);
        Platform::dialogs().MsgBox(QStringLiteral("画像から 縦 %1 × 横 %2 の問題を作りました(難易度 %3)。\n%4\n\n"
                                                  "問題作成の盤面で手直しをしてから「登 録」で登録して下さい。")
                                       .arg(drawing.picture.rows)
                                       .arg(drawing.picture.columns)
                                       .arg(result.image.difficulty)
                                       .arg(changed),
                                   Dialogs::Buttons::Ok, Dialogs::Icon::Information, kFormTitle);
        // The drawing is left in made_ for the drawing board, and the form hides without writing a
        // file.
        made_.drawing = drawing;
        hide();
        return;
    }

    ShowWritten(result, asked.count, asked.prefix, QString());
}

// made_.written records what was written, even after a failure. A write failure leads with its own
// text and title. A run that writes nothing gets the error sound and stays open, while a run that
// wrote puzzles hides the form.
void frmGenerate::ShowWritten(const GenerationRun::Result& result, int count, const QString& prefix,
                              const QString& note)
{
    made_.written = result.written;
    // A note, such as the record not being saved, follows the summary after an empty line.
    const QString summary = SummaryText(result, count) + (note.isEmpty() ? QString() : QStringLiteral("\n\n") + note);
    if (result.failure != PuzzleWriter::Status::Written) {
        Sounds().PlayEvent(SoundError);
        Platform::dialogs().MsgBox(WriteFailureText(result, prefix) + QStringLiteral("\n\n") + summary,
                                   Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation,
                                   QuestionWriter::WriteFailedTitle());
    } else {
        Sounds().PlayEvent(result.written.isEmpty() ? SoundError : SoundEntry);
        Platform::dialogs().MsgBox(summary, Dialogs::Buttons::Ok,
                                   result.written.isEmpty() ? Dialogs::Icon::Exclamation : Dialogs::Icon::Information,
                                   kFormTitle);
    }
    if (!result.written.isEmpty()) {
        hide();
        return;
    }
    // Nothing was written: the person may choose another size or
    // difficulty, and the numbers are proposed again.
    ProposeFirstNumber();
}

void frmGenerate::closeEvent(QCloseEvent* event)
{
    // The close box and Escape are "中　止".
    event->ignore();
    cmdStop_Click();
}

} // namespace velin
