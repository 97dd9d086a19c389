#include "ui/authoring/frmGenerate.h"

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

const QString kFormTitle = QStringLiteral("問題の自動作成");

} // namespace

frmGenerate::frmGenerate(Settings& settings, const QString& questionFolder, QWidget* parent)
    : QWidget(parent, Qt::Dialog), settings_(settings), folder_(Paths::AddDirSep(questionFolder))
{
    setObjectName(QStringLiteral("frmGenerate"));
    setWindowTitle(kFormTitle);
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 10));

    const auto spin = [this](const char* name, int low, int high, int value) {
        auto* box = new QSpinBox(this);
        box->setObjectName(QString::fromUtf8(name));
        box->setRange(low, high);
        box->setValue(value);
        box->setAlignment(Qt::AlignRight);
        return box;
    };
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
    cboNando->setCurrentIndex(last.difficulty - kEasiest);
    lblNando = label("難 易 度(&D)", cboNando);
    lblReach = new QLabel(this);
    lblReach->setObjectName(QStringLiteral("lblReach"));
    lblReach->setWordWrap(true);

    fraKind = new QGroupBox(QStringLiteral("絵の種類"), this);
    const char* kinds[3] = {"形", "左右対称", "画像ファイル"};
    auto* kindRow = new QHBoxLayout(fraKind);
    for (size_t i = 0; i < optKind.size(); ++i) {
        optKind[i] = new QRadioButton(QString::fromUtf8(kinds[i]), fraKind);
        optKind[i]->setObjectName(QStringLiteral("optKind%1").arg(i));
        kindRow->addWidget(optKind[i]);
    }
    kindRow->addStretch();
    optKind[static_cast<size_t>(last.kind)]->setChecked(true);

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
    cboPrefix->setCurrentText(QStringLiteral("nono"));
    lblPrefix = label("ファイル名(&P)", cboPrefix);
    spnFirst = spin("spnFirst", 0, FileNames::kLastQuestionNumber, 1);
    lblFirst = label("開始番号(&O)", spnFirst);

    prgMade = new QProgressBar(this);
    prgMade->setObjectName(QStringLiteral("prgMade"));
    prgMade->setTextVisible(false);
    prgMade->setAccessibleName(QStringLiteral("進行状況"));
    // The bar shows only while a run works; its place stays, so the form
    // keeps its size.
    QSizePolicy keepPlace = prgMade->sizePolicy();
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
    grid->addWidget(lblLine, 0, 0);
    grid->addWidget(spnLine, 0, 1);
    grid->addWidget(lblColumn, 0, 2);
    grid->addWidget(spnColumn, 0, 3);
    grid->addWidget(lblNando, 1, 0);
    grid->addWidget(cboNando, 1, 1, 1, 3);
    grid->addWidget(lblReach, 2, 0, 1, 4);
    grid->addWidget(fraKind, 3, 0, 1, 4);
    grid->addWidget(lblImage, 4, 0);
    auto* imageRow = new QHBoxLayout;
    imageRow->setSpacing(Twips::ToPixelsX(100));
    imageRow->addWidget(txtImage, 1);
    imageRow->addWidget(cmdImage);
    grid->addLayout(imageRow, 4, 1, 1, 3);
    grid->addWidget(chkInvert, 5, 1, 1, 3);
    grid->addWidget(lblCount, 6, 0);
    grid->addWidget(spnCount, 6, 1);
    grid->addWidget(lblPrefix, 7, 0);
    grid->addWidget(cboPrefix, 7, 1);
    grid->addWidget(lblFirst, 7, 2);
    grid->addWidget(spnFirst, 7, 3);
    grid->addWidget(prgMade, 8, 0, 1, 4);
    grid->addWidget(lblMade, 9, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(Twips::ToPixelsX(150));
    buttons->addStretch();
    buttons->addWidget(cmdMake);
    buttons->addWidget(cmdStop);
    grid->addLayout(buttons, 10, 0, 1, 4);
    grid->setRowMinimumHeight(9, lblMade->sizeHint().height());
    // Two lines kept for what the size cannot reach, so that the form keeps
    // its size as the person chooses.
    grid->setRowMinimumHeight(2, 2 * lblReach->fontMetrics().lineSpacing());

    connect(cmdMake, &QPushButton::clicked, this, [this] { cmdMake_Click(); });
    connect(cmdStop, &QPushButton::clicked, this, [this] { cmdStop_Click(); });
    connect(cmdImage, &QPushButton::clicked, this, [this] { cmdImage_Click(); });
    connect(cboPrefix, &QComboBox::currentTextChanged, this, [this] { ProposeFirstNumber(); });
    for (QRadioButton* option : optKind)
        connect(option, &QRadioButton::toggled, this, [this] { ShowKind(); });
    for (QSpinBox* side : {spnLine, spnColumn})
        connect(side, &QSpinBox::valueChanged, this, [this] { ShowReach(); });
    connect(cboNando, &QComboBox::currentIndexChanged, this, [this] { ShowReach(); });

    ProposeFirstNumber();
    ShowKind();
    ShowRunning(false);
    DialogWindow::UseDialogKeys(this, cmdMake);
    adjustSize();
    DialogWindow::FixSize(this);
    // The person starts with the size; Return is "作　成" from any box.
    spnLine->setFocus();
}

frmGenerate::~frmGenerate() = default;

Kind frmGenerate::ChosenKind() const
{
    if (optKind[1]->isChecked())
        return Kind::Symmetric;
    if (optKind[2]->isChecked())
        return Kind::Image;
    return Kind::Shapes;
}

bool frmGenerate::Running() const
{
    return run_ && run_->Running();
}

void frmGenerate::ShowKind()
{
    // An image makes one puzzle at the difficulty it measures, and goes to
    // the drawing board rather than into a file.
    const bool image = ChosenKind() == Kind::Image;
    const bool idle = !Running();
    for (QWidget* w : std::initializer_list<QWidget*>{lblImage, txtImage, cmdImage, chkInvert})
        w->setEnabled(idle && image);
    for (QWidget* w : std::initializer_list<QWidget*>{lblNando, cboNando, lblCount, spnCount})
        w->setEnabled(idle && !image);
    ShowReach();
}

void frmGenerate::ShowReach()
{
    const GenerateChoices chosen = Chosen();
    lblReach->setText(ReachText(chosen.rows, chosen.columns, chosen.difficulty, chosen.kind));
}

void frmGenerate::ProposeFirstNumber()
{
    const int first = ProposedFirstNumber(folder_, cboPrefix->currentText());
    spnFirst->setValue(first < 0 ? 0 : first);
}

void frmGenerate::ShowRunning(bool running)
{
    for (QWidget* w : std::initializer_list<QWidget*>{lblLine, spnLine, lblColumn, spnColumn, fraKind, lblPrefix,
                                                      cboPrefix, lblFirst, spnFirst, cmdMake})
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
    const QString start = current.isEmpty() ? QDir::homePath() : QFileInfo(current).absolutePath();
    const std::optional<QString> chosen = Platform::dialogs().OpenFileName(
        QStringLiteral("画像ファイルの指定"), start,
        QStringLiteral("画像ファイル (*.png *.jpg *.jpeg *.bmp *.gif *.svg *.svgz);;全てのファイル (*)"));
    if (chosen) {
        txtImage->setText(QDir::toNativeSeparators(*chosen));
        cmdMake->setFocus();
    }
}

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
    // Only numbers the hint list shows are written: said before any work
    // when they are too few.
    const int wanted = chosen.kind == Kind::Image ? 1 : chosen.count;
    const int free = FileNames::FreeQuestionNumbers(folder_, cboPrefix->currentText(), spnFirst->value());
    if (free < wanted) {
        Refuse(TooFewNumbersText(cboPrefix->currentText(), spnFirst->value(), free));
        (free > 0 ? static_cast<QWidget*>(spnCount) : spnFirst)->setFocus();
        return;
    }
    if (chosen.kind == Kind::Image) {
        StartImage();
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
    request.seed = QRandomGenerator::system()->generate();
    request.folder = folder_;
    request.prefix = cboPrefix->currentText();
    request.first = spnFirst->value();
    request.historyPath = FileNames::PlayHistoryPath(settings_.HomeFolder);
    run_ = std::make_unique<GenerationRun>(request);
    connect(run_.get(), &GenerationRun::Progress, this, [this](int done, int count) { ShowProgress(done, count); });
    connect(run_.get(), &GenerationRun::Finished, this, [this] { RunFinished(); });
    prgMade->setRange(0, request.count);
    ShowProgress(0, request.count);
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
    return chosen;
}

void frmGenerate::StartImage()
{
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

void frmGenerate::ShowProgress(int done, int count)
{
    prgMade->setValue(done);
    const qsizetype written = run_ ? run_->Report().written.size() : 0;
    lblMade->setText(QStringLiteral("作成済み %1 / %2 問").arg(written).arg(count));
}

void frmGenerate::cmdStop_Click()
{
    if (!Running()) {
        hide();
        return;
    }
    run_->Stop();
    cmdStop->setEnabled(false);
    // An image is never saved by this form: its reading or making ends at
    // once.
    if (run_->Asked().kind != Kind::Image)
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
        const QString path = FileNames::NextFreeQuestionPath(folder_, cboPrefix->currentText(), next);
        if (path.isEmpty()) {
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
        made_.drawing = drawing;
        hide();
        return;
    }

    made_.written = result.written;
    if (result.failure != PuzzleWriter::Status::Written) {
        Sounds().PlayEvent(SoundError);
        Platform::dialogs().MsgBox(
            WriteFailureText(result, asked.prefix) + QStringLiteral("\n\n") + SummaryText(result, asked.count),
            Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation, QuestionWriter::WriteFailedTitle());
    } else {
        Sounds().PlayEvent(result.written.isEmpty() ? SoundError : SoundEntry);
        Platform::dialogs().MsgBox(SummaryText(result, asked.count), Dialogs::Buttons::Ok,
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
