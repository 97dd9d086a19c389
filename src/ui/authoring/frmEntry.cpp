/*
 * The question registration form: boxes for the title, answer, comment, difficulty and grid size,
 * a two-column clue grid with its one-line editor, a preview, and the file-number controls. Each
 * box writes into session_.question as it changes; the grid model `grid` holds the clues, and
 * ShowGrid copies it into the table and schedules UpdatePreview. Form_Load chooses the compact
 * layout when JobMode is Private and the full layout otherwise. Register checks the entry with
 * Registration and, in Append mode, checks the clues and writes the file; in the other modes it
 * only closes the form. Cancel and Reference also close it, after setting JobMode for the caller.
 */
#include "ui/authoring/frmEntry.h"

#include "authoring/ExistingQuestion.h"
#include "media/SoundPlayer.h"
#include "platform/DialogWindow.h"
#include "platform/Dialogs.h"
#include "platform/FormInstance.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Screen.h"
#include "platform/Twips.h"
#include "puzzle/FileNames.h"
#include "puzzle/QuestionFile.h"
#include "session/AuthoringJob.h"
#include "ui/authoring/CheckBeforeWriting.h"
#include "ui/authoring/PreviewPicture.h"
#include "ui/files/frmFileSel.h"
#include "ui/help/Help.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace velin {

// All three go through FormInstance<frmEntry>; the destructor calls Forget, so a deleted form does
// not stay registered there.
frmEntry& EntryForm(Settings& settings, PlaySession& session, const LayoutValues& sizes)
{
    return FormInstance<frmEntry>::Get(settings, session, sizes);
}

frmEntry* EntryFormIfLoaded()
{
    return FormInstance<frmEntry>::IfLoaded();
}

void UnloadEntryForm()
{
    FormInstance<frmEntry>::Unload();
}

namespace {

// The grid control: hands presses and releases to the form, and leaves the
// right button's selection to the form's hit test.
class ClueTable final : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    std::function<void(Qt::MouseButton, QPoint)> onPress;
    std::function<void(Qt::MouseButton, QPoint)> onRelease;

protected:
    // Every button is reported to the form before the table sees it; only the left button reaches
    // QTableWidget, so the right button never moves the table's selection.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (onPress)
            onPress(event->button(), event->position().toPoint());
        if (event->button() == Qt::LeftButton)
            QTableWidget::mousePressEvent(event);
    }
    // The base handles the left release first, so selectedRanges already holds the finished drag
    // when grdData_MouseUp reads it.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            QTableWidget::mouseReleaseEvent(event);
        if (onRelease)
            onRelease(event->button(), event->position().toPoint());
    }
};

// The designed client-area positions, in twips.
constexpr double kFormWidth = 7800;
// Left edge of the Register and Cancel column in the compact layout, in twips.
constexpr double kButtonLeft = 5950;
constexpr double kNandoHintLeft = 1850;
// The full layout is wider (Registration::FullAcrossLayout): the preview
// stands beside the clue grid, and Register and Cancel above it, which
// leaves the difficulty's row room for the measured difficulty beside the
// box.
constexpr double kFullNandoHintLeft = 3200;
// The preview's left edge is the compact form's width, so the preview shows only in the wider full
// layout.
constexpr double kPreviewLeft = 7800;
constexpr double kPreviewTop = 2160;
constexpr double kFullTop = 420, kFullHeight = 6420;
constexpr double kCompactTop = 1302, kCompactHeight = 4360;
// Top of the attention note; the compact layout moves it 240 twips higher.
constexpr double kAttentionTop = 2400;
// Width of the grid's row-number header.
constexpr double kNumberColumn = 500;

// True when `box` is one of `boxes`, compared by pointer.
bool IsTextBox(const QLineEdit* box, std::initializer_list<const QLineEdit*> boxes)
{
    return std::find(boxes.begin(), boxes.end(), box) != boxes.end();
}

} // namespace

// The menus and controls must exist before Form_Load, which moves, shows and hides them.
frmEntry::frmEntry(Settings& settings, PlaySession& session, const LayoutValues& sizes, QWidget* parent)
    : QMainWindow(parent), settings_(settings), session_(session), sizes_(sizes)
{
    setObjectName(QStringLiteral("frmEntry"));
    setWindowTitle(QStringLiteral("問題ファイル登録"));
    setWindowModality(Qt::ApplicationModal);
    BuildMenus();
    BuildControls();
    // Form_Load sizes the form for its layout.
    DialogWindow::FixSize(this);
    // An error reported by the grid model only plays the error sound.
    grid.onError = [] { Sounds().PlayEvent(SoundError); };
    Form_Load();
}

frmEntry::~frmEntry()
{
    FormInstance<frmEntry>::Forget(this);
}

void frmEntry::BuildMenus()
{
    // Each menu item gets its caption, an object name and its shortcut; an empty key sequence
    // leaves it without one.
    const auto item = [this](QMenu* menu, const char* name, const char* caption, const QKeySequence& key) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromUtf8(name));
        action->setShortcut(key);
        return action;
    };
    menuFile = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    MenuFileLoad = item(menuFile, "MenuFileLoad", "既存の問題を読込(&L)...", QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(MenuFileLoad, &QAction::triggered, this, [this] { MenuFileLoad_Click(); });
    menuGrid = menuBar()->addMenu(QStringLiteral("グリッド編集(&M)"));
    Menu_Cut = item(menuGrid, "Menu_Cut", "切り取り(&T)", QKeySequence(Qt::Key_F7));
    menuGrid->addSeparator();
    Menu_Copy = item(menuGrid, "Menu_Copy", "コピー(&C)", QKeySequence(Qt::Key_F8));
    menuGrid->addSeparator();
    Menu_Insert = item(menuGrid, "Menu_Insert", "貼り付け(&I)", QKeySequence(Qt::Key_F9));
    Menu_Paste = item(menuGrid, "Menu_Paste", "上書貼り付け(&P)", QKeySequence(Qt::SHIFT | Qt::Key_F9));
    menuGrid->addSeparator();
    Menu_Coment = item(menuGrid, "Menu_Coment", "編集機能解説(&R)", QKeySequence(Qt::CTRL | Qt::Key_R));
    menuHelp = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    MenuHelp_velin = item(menuHelp, "MenuHelp_velin", "べりんﾍﾙﾌﾟ(&M)", QKeySequence());
    MenuHelp_Ver = item(menuHelp, "MenuHelp_Ver", "ﾊﾞｰｼﾞｮﾝ情報(&A)", QKeySequence());

    connect(Menu_Cut, &QAction::triggered, this, [this] { Menu_Cut_Click(); });
    connect(Menu_Copy, &QAction::triggered, this, [this] { Menu_Copy_Click(); });
    connect(Menu_Insert, &QAction::triggered, this, [this] { Menu_Insert_Click(); });
    connect(Menu_Paste, &QAction::triggered, this, [this] { Menu_Paste_Click(); });
    connect(Menu_Coment, &QAction::triggered, this, [this] { Menu_Coment_Click(); });
    // The same help and about box as the board's help menu.
    connect(MenuHelp_velin, &QAction::triggered, this, [this] { Help::ShowManual(this); });
    connect(MenuHelp_Ver, &QAction::triggered, this, [this] { Help::ShowAbout(settings_.VersionBanner, this); });
}

void frmEntry::BuildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    // The client area is filtered so that a click on its empty space can hide the file list.
    client->installEventFilter(this);
    const QFont formFont(QStringLiteral("ＭＳ ゴシック"), 9);
    QFont smallFont = formFont;
    smallFont.setPointSizeF(8);

    const auto label = [&](const QString& text, double left, double top, double width, double height) {
        auto* l = new QLabel(text, client);
        l->setFont(formFont);
        Twips::PlaceControl(l, left, top, width, height);
        return l;
    };
    // Every text box is 330 twips high and goes through eventFilter for Enter and focus handling.
    const auto box = [&](const char* name, QLabel* buddy, double left, double top, double width) {
        auto* b = new QLineEdit(client);
        b->setObjectName(QString::fromUtf8(name));
        b->setFont(formFont);
        Twips::PlaceControl(b, left, top, width, 330);
        if (buddy)
            buddy->setBuddy(b);
        b->installEventFilter(this);
        return b;
    };

    lblTitle = label(QStringLiteral("ヒ ン ト"), 150, 120, 1100, 270);
    txtTitle = box("txtTitle", lblTitle, 1300, 90, 3400);
    lblAnswer = label(QStringLiteral("答  　え"), 150, 480, 1100, 270);
    txtAnswer = box("txtAnswer", lblAnswer, 1300, 450, 3400);
    lblAnswerTail = label(QStringLiteral("でした。"), 4780, 480, 1000, 270);
    lblComment = label(QStringLiteral("コメント"), 150, 840, 1100, 270);
    txtComment = box("txtComment", lblComment, 1300, 810, 4400);
    lblNando = label(QStringLiteral("難 易 度"), 150, 1200, 1100, 270);
    txtNando = box("txtNando", lblNando, 1300, 1170, 450);
    lblNandoHint = label(QStringLiteral("[１：初級 ～ ７：プロフェッショナル級]"), kNandoHintLeft, 1200, 3900, 270);
    // The measured difficulty stands where the hint starts in the compact layout; the full layout
    // moves the hint to the right to leave it room, and the compact one hides this label.
    lblMeasured = label(QString(), 1850, 1200, 1300, 270);
    lblMeasured->setObjectName(QStringLiteral("lblMeasured"));
    lblMeasured->setStyleSheet(QStringLiteral("color: #0000c0"));
    lblLine = label(QStringLiteral("縦方向枠数(50以内)"), 150, 1560, 2050, 270);
    txtLine = box("txtLine", lblLine, 2250, 1530, 600);
    lblColumn = label(QStringLiteral("横方向枠数(50以内)"), 3050, 1560, 2050, 270);
    txtColumn = box("txtColumn", lblColumn, 5150, 1530, 600);
    lblAdvice = label(QStringLiteral("ヒント・答えは全角で１５文字以内　コメントは省略可能！"), 150, 1900, 5800, 240);
    lblAdvice->setFont(smallFont);

    lblGridTitle = label(QStringLiteral("縦・横方向データ"), 150, 2190, 1800, 270);
    lblExample = label(QStringLiteral("例) 1/2/3"), 1950, 2190, 1300, 270);
    // The editor for the grid's current cell; the table itself is never edited.
    txtData = box("txtData", lblGridTitle, 3300, 2160, 4350);
    txtData->setAccessibleName(QStringLiteral("縦・横方向データ"));

    auto* table = new ClueTable(client);
    grdData = table;
    grdData->setObjectName(QStringLiteral("grdData"));
    grdData->setFont(formFont);
    grdData->setColumnCount(2);
    // No edit triggers: a cell changes only through txtData and the grid model.
    grdData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Contiguous selection keeps the selection a single rectangle, the shape grid.Selected
    // describes.
    grdData->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grdData->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grdData->setToolTip(QStringLiteral("マウスの右ボタンを押すとグリッド編集メニューを表示します"));
    grdData->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grdData->horizontalHeader()->setHighlightSections(false);
    grdData->verticalHeader()->setHighlightSections(false);
    grdData->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The fixed row height is also what the viewport's Resize filter divides by to count visible
    // rows.
    grdData->verticalHeader()->setDefaultSectionSize(Twips::ToPixelsY(240));
    grdData->verticalHeader()->setFixedWidth(Twips::ToPixelsX(kNumberColumn));
    grdData->setCornerButtonEnabled(false);
    // The table never takes the keyboard, so keys stay in txtData.
    grdData->setFocusPolicy(Qt::NoFocus);
    Twips::PlaceControl(grdData, 150, 2520, 7500, 2280);
    // The corner button is disabled and covered by a label with the grid's corner heading;
    // ShowGrid sizes it to the headers.
    cornerLabel_ = new QLabel(ClueGrid::HeaderText(0), grdData);
    cornerLabel_->setAlignment(Qt::AlignCenter);
    table->onPress = [this](Qt::MouseButton b, QPoint p) { grdData_MouseDown(b, p); };
    table->onRelease = [this](Qt::MouseButton b, QPoint p) { grdData_MouseUp(b, p); };
    // The grid keeps the typed cell in view by the rows the window really
    // shows, and from where the person scrolled to.
    grdData->viewport()->installEventFilter(this);
    // A scroll by the person tells the grid its new top row (grid rows count from 1, the bar from
    // 0). Scrolls made by ShowGrid are skipped through showingGrid_.
    connect(grdData->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!showingGrid_)
            grid.SetTopRow(value + 1);
    });

    picPreview = new PreviewPicture(client);
    // A width from FullAcrossLayout for an unbounded screen; Form_Load places the preview again
    // for the real screen.
    Twips::PlaceControl(picPreview, kPreviewLeft, kPreviewTop, Registration::FullAcrossLayout(1e9, 15).previewWidth,
                        2640);
    // Single-shot with no interval: each start restarts it, so several ShowGrid calls in one run
    // of events give one UpdatePreview once control is back in the event loop.
    previewTimer_ = new QTimer(this);
    previewTimer_->setSingleShot(true);
    previewTimer_->setInterval(0);
    connect(previewTimer_, &QTimer::timeout, this, [this] { UpdatePreview(); });

    // The attention note is shown only in the compact layout.
    lblAttention = label(QStringLiteral("【注　意】　ここで問題が作成可能でも推測が必要な場合は作成問題は解けません。"
                                        "これは、問題を作成する面白味と云えるでしょう...！"),
                         150, kAttentionTop, 7500, 540);
    lblAttention->setWordWrap(true);
    lblAttention->setStyleSheet(QStringLiteral("color: #c00000"));
    lblAttention->installEventFilter(this);

    fraFolder = new QFrame(client);
    fraFolder->setFrameShape(QFrame::Box);
    lblFolder = label(Registration::FolderNote(), 200, 4900, 7400, 480);
    lblFolder->setFont(smallFont);
    lblFolder->setWordWrap(true);
    lblFolder->installEventFilter(this);
    // The label ends short of the file box, so that no rounding of twips to
    // pixels lays it over the box.
    lblFile = label(QString(), 150, 5430, 5040, 270);
    lblFile->installEventFilter(this);
    txtFile = box("txtFile", lblFile, 5200, 5390, 650);
    txtFile->setAccessibleName(QStringLiteral("ファイル番号"));
    // Shown whenever the file list is hidden, and hidden while the list shows.
    cmdFile = new QPushButton(QStringLiteral("ファイル参照 "), client);
    cmdFile->setObjectName(QStringLiteral("cmdFile"));
    cmdFile->setToolTip(QStringLiteral("既に存在する番号(ファイル)を確認します"));
    cmdFile->setFont(formFont);
    Twips::PlaceControl(cmdFile, 5950, 5360, 1650, 390);

    // All three buttons share one column and size; Form_Load moves Register and Cancel for each
    // layout.
    const auto button = [&](const char* name, const char* caption, const char* tip, double top) {
        auto* b = new QPushButton(QString::fromUtf8(caption), client);
        b->setObjectName(QString::fromUtf8(name));
        b->setToolTip(QString::fromUtf8(tip));
        b->setFont(formFont);
        Twips::PlaceControl(b, 5950, top, 1650, 450);
        return b;
    };
    cmdSet = button("cmdSet", "登　　録", "設定したデータを登録します", 100);
    cmdReset = button("cmdReset", "中　　止", "今までの処理をキャンセルします", 760);
    cmdReference = button("cmdReference", "問題 参照", "既存の問題を利用します", 1300);

    // The list of question files, hidden until cmdFile is pressed.
    filFile = new QListWidget(client);
    filFile->setObjectName(QStringLiteral("filFile"));
    filFile->setToolTip(QStringLiteral("ダブル･クリックで１を加えた番号のファイルを作成"));
    filFile->setFont(formFont);
    filFile->hide();

    // Number boxes take digits only (difficulty one digit, 1 to 7), typed or
    // pasted.
    const auto digits = [this](QLineEdit* b, const char* pattern) {
        // Input methods are switched off, so no composition can bypass the digit pattern.
        b->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(pattern)), b));
        b->setAttribute(Qt::WA_InputMethodEnabled, false);
    };
    // Difficulty takes one digit from 1 to 7 or nothing; the sizes take up to three digits; the
    // file number any count of digits.
    digits(txtNando, "[1-7]?");
    digits(txtLine, "[0-9]{0,3}");
    digits(txtColumn, "[0-9]{0,3}");
    digits(txtFile, "[0-9]*");
    // The clue editor takes its text without an input method too.
    txtData->setAttribute(Qt::WA_InputMethodEnabled, false);

    // Every change of a box is a change of the question's values.
    connect(txtTitle, &QLineEdit::textChanged, this,
            [this](const QString& t) { session_.question.QuestionTitle = t + titleTail_; });
    connect(txtAnswer, &QLineEdit::textChanged, this,
            [this](const QString& t) { session_.question.AnswerName = t + answerTail_; });
    connect(txtComment, &QLineEdit::textChanged, this, [this](const QString& t) { session_.question.CommentText = t; });
    connect(txtNando, &QLineEdit::textChanged, this, [this](const QString& t) {
        session_.question.Difficulty = static_cast<int16_t>(Registration::BoxValue(t));
    });
    connect(txtLine, &QLineEdit::textChanged, this,
            [this](const QString& t) { session_.question.RowCount = static_cast<int16_t>(Registration::BoxValue(t)); });
    connect(txtColumn, &QLineEdit::textChanged, this, [this](const QString& t) {
        session_.question.ColumnCount = static_cast<int16_t>(Registration::BoxValue(t));
    });
    // textEdited fires only for the person's edits, so ShowGrid's own setText on txtData does not
    // feed back into the grid. ShowGrid(false) leaves the editor's text, and its caret, alone.
    connect(txtData, &QLineEdit::textEdited, this, [this](const QString& t) {
        grid.EditorChanged(t);
        ShowGrid(false);
    });

    // Register, Cancel and Reference each end by hiding the form with ClosingByProgram set.
    connect(cmdSet, &QPushButton::clicked, this, [this] { cmdSet_Click(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(cmdReference, &QPushButton::clicked, this, [this] { cmdReference_Click(); });
    connect(cmdFile, &QPushButton::clicked, this, [this] { cmdFile_Click(); });
    connect(filFile, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { filFile_DblClick(item->text()); });

    // Tab follows the order of the Enter moves.
    setTabOrder(txtTitle, txtAnswer);
    setTabOrder(txtAnswer, txtComment);
    setTabOrder(txtComment, txtNando);
    setTabOrder(txtNando, txtLine);
    setTabOrder(txtLine, txtColumn);
    setTabOrder(txtColumn, txtData);
    setTabOrder(txtData, txtFile);
    setTabOrder(txtFile, cmdSet);
}

// Lays the form out for the current JobMode each time it loads, resetting what an earlier showing
// may have moved or hidden.
void frmEntry::Form_Load()
{
    Screen& screen = Platform::screen();
    lblAttention->hide();
    // Until a button sets it, closing the window is taken as Cancel.
    ClosingByProgram = false;
    // The file list is 2000 twips high in the full layout and 1800 in the compact one.
    double listHeight = 2000;
    Twips::PlaceControl(filFile, 5700, 0, 1700, listHeight);
    Twips::MoveControl(cmdSet, kButtonLeft, 100);
    cmdReference->show();

    // Reference accepted: the sizes are the picture's and stay locked, and no second reference can
    // be asked for.
    if (session_.JobMode == JobMode::ReferenceOk) {
        Twips::MoveControl(cmdSet, kButtonLeft, 240);
        cmdReference->hide();
        txtLine->setText(QString::number(session_.question.RowCount));
        txtColumn->setText(QString::number(session_.question.ColumnCount));
        txtLine->setEnabled(false);
        txtColumn->setEnabled(false);
        AuthoringJob::SizesLocked(session_.JobMode);
    }

    double formTop = 0;
    double formHeight = 0;
    // The compact layout is only for Private; every other mode, a reference included, gets the
    // full layout with the clue grid.
    const bool full = session_.JobMode != JobMode::Private;
    for (QWidget* w : std::initializer_list<QWidget*>{lblGridTitle, lblExample, txtData, grdData})
        w->setVisible(full);
    // A disabled grid also stops txtCount_LostFocus from rebuilding it and lets EnterMovesFocus
    // skip the editor.
    grdData->setEnabled(full);
    menuGrid->setEnabled(full);
    // Loading an existing question and the preview serve typed clues.
    MenuFileLoad->setEnabled(full);
    picPreview->setVisible(full);
    lblMeasured->setVisible(full);
    const Registration::FullAcross across =
        Registration::FullAcrossLayout(screen.WidthTwips(), screen.TwipsPerPixelX());
    const double formWidth = full ? across.formWidth : kFormWidth;
    Twips::MoveControl(cmdReset, full ? across.buttonLeft : kButtonLeft, Twips::ControlTop(cmdReset));
    Twips::MoveControl(lblNandoHint, full ? kFullNandoHintLeft : kNandoHintLeft, Twips::ControlTop(lblNandoHint));
    if (full) {
        formTop = kFullTop;
        formHeight = kFullHeight;
        // In the full layout Register sits at 240 twips, beside Cancel in the column
        // FullAcrossLayout gives.
        Twips::MoveControl(cmdSet, across.buttonLeft, 240);
        cmdReference->hide();
        // The grid, folder frame and file controls are placed by the screen's height.
        const Registration::LowerLayout lower =
            Registration::FullLowerLayout(screen.HeightTwips(), screen.TwipsPerPixelY());
        Twips::PlaceControl(grdData, Twips::ControlLeft(grdData), lower.gridTop, Twips::ControlWidth(grdData),
                            lower.gridHeight);
        // The preview's height runs from its top down to the grid's bottom edge.
        Twips::PlaceControl(picPreview, kPreviewLeft, kPreviewTop, across.previewWidth,
                            lower.gridTop + lower.gridHeight - kPreviewTop);
        Twips::PlaceControl(fraFolder, 150, lower.frameTop, 7500, lower.frameHeight);
        Twips::PlaceControl(lblFolder, Twips::ControlLeft(lblFolder), lower.folderTop, Twips::ControlWidth(lblFolder),
                            lower.folderHeight);
        Twips::MoveControl(lblFile, Twips::ControlLeft(lblFile), lower.fileLabelTop);
        Twips::MoveControl(txtFile, Twips::ControlLeft(txtFile), lower.fileBoxTop);
        Twips::MoveControl(cmdFile, Twips::ControlLeft(cmdFile), lower.fileButtonTop);
    } else {
        lblAttention->show();
        formTop = kCompactTop;
        formHeight = kCompactHeight;
        listHeight = 1800;
        // The compact layout places everything from the note's top, 2160 twips: the frame at 2730,
        // the folder note at 2770, the file box at 3350.
        const double top = kAttentionTop - 240;
        Twips::MoveControl(lblAttention, Twips::ControlLeft(lblAttention), top);
        Twips::MoveControl(lblFolder, Twips::ControlLeft(lblFolder), top + 610);
        Twips::PlaceControl(fraFolder, 150, top + 570, 7500, 530);
        Twips::MoveControl(lblFile, Twips::ControlLeft(lblFile), top + 1240);
        Twips::MoveControl(txtFile, Twips::ControlLeft(txtFile), top + 1190);
        Twips::MoveControl(cmdFile, Twips::ControlLeft(cmdFile), top + 1160);
    }

    const Registration::CaptionFit fit = Registration::CaptionAdjust(screen.CaptionHeightPixels());
    // The form's height is scaled for the screen's caption height; both data columns get the same
    // width.
    formHeight *= fit.factor;
    grdData->setColumnWidth(0, Twips::ToPixelsX(fit.dataColumnWidth));
    grdData->setColumnWidth(1, Twips::ToPixelsX(fit.dataColumnWidth));
    // The note's two lines fit its frame whatever the substituted font's
    // line spacing.
    Twips::FitLabelFont(lblFolder);
    // Centred across the screen, but never left of its edge when the form is wider than the
    // screen.
    Twips::MoveWindow(this, std::max(0.0, (screen.WidthTwips() - formWidth) / 2), formTop, formWidth, formHeight);

    // The grid model is set up, then shown in the table.
    grid.SetUp();
    ShowGrid();

    // Placed after MoveWindow, since ClientHeight depends on the window's final height; the list
    // ends 40 twips above the client area's bottom.
    Twips::PlaceControl(filFile, 5700, ClientHeight() - (listHeight + 40), 1700, listHeight);
    ShowFileLabel();
    txtTitle->setFocus();
    // The baseline for MenuFileLoad_Click's question about replacing work.
    untouched_ = WorkShown();
}

double frmEntry::ClientHeight() const
{
    // The client area lies under the menu bar; before the window is shown
    // the bar's own height stands for its place.
    const double outer = Twips::Height(this);
    // The frame's height is the window frame minus the client geometry, turned from pixels into
    // twips.
    const double frame = (frameGeometry().height() - geometry().height()) * Platform::screen().TwipsPerPixelY();
    const double bar = menuBar()->sizeHint().height() * Platform::screen().TwipsPerPixelY();
    return outer - frame - bar;
}

void frmEntry::ShowFileLabel()
{
    lblFile->setText(Registration::FileLabel(settings_.QuestionPrefix));
}

// Copies the grid model into the table: its size, row numbers, cell texts, current cell, selection
// and top row. With editorToo it also puts the current cell's text in the editor.
void frmEntry::ShowGrid(bool editorToo)
{
    // This blocks the table's own signals only; the scroll bar's valueChanged still fires, which
    // showingGrid_ covers.
    QSignalBlocker block(grdData);
    // The view's own scrolling to its current cell is not the person's.
    const QScopedValueRollback<bool> showing(showingGrid_, true);
    // Row 0 of the grid model is its heading row, so the table has one row fewer.
    const int rows = grid.Rows() - 1;
    if (grdData->rowCount() != rows)
        grdData->setRowCount(rows);
    grdData->setHorizontalHeaderLabels({ClueGrid::HeaderText(1), ClueGrid::HeaderText(2)});
    QStringList numbers;
    // Column 0 of the grid model holds the row numbers, shown as the vertical header.
    for (int row = 1; row <= rows; ++row)
        numbers << grid.Cell(row, 0);
    grdData->setVerticalHeaderLabels(numbers);
    for (int row = 1; row <= rows; ++row) {
        for (int col = 1; col <= 2; ++col) {
            QTableWidgetItem* item = grdData->item(row - 1, col - 1);
            if (!item) {
                item = new QTableWidgetItem;
                grdData->setItem(row - 1, col - 1, item);
            }
            // Only texts that differ are set again, which keeps a large grid quick to refresh.
            if (item->text() != grid.Cell(row, col))
                item->setText(grid.Cell(row, col));
        }
    }
    QItemSelectionModel* selection = grdData->selectionModel();
    if (rows > 0) {
        const ClueGrid::Selection sel = grid.Selected();
        // Grid positions clamped into the table's 1..rows, 1..2 range before they become model
        // indexes, so a selection past the last row still lands on a real cell.
        const auto index = [this, rows](int row, int col) {
            return grdData->model()->index(std::clamp(row, 1, rows) - 1, std::clamp(col, 1, 2) - 1);
        };
        selection->setCurrentIndex(index(grid.CurrentRow(), grid.CurrentCol()), QItemSelectionModel::NoUpdate);
        selection->select(QItemSelection(index(sel.firstRow, sel.firstCol), index(sel.lastRow, sel.lastCol)),
                          QItemSelectionModel::ClearAndSelect);
        // The view shows the grid's top row: the person's own scrolling has
        // been handed to the grid as it happened.
        grdData->verticalScrollBar()->setValue(grid.TopRow() - 1);
    }
    cornerLabel_->setGeometry(grdData->frameWidth(), grdData->frameWidth(), grdData->verticalHeader()->width(),
                              grdData->horizontalHeader()->height());
    if (editorToo && txtData->text() != grid.CurrentText())
        txtData->setText(grid.CurrentText());
    // Every change of the grid shows here; the preview follows once the
    // events of the change have run.
    previewTimer_->start();
}

// --- the preview and the measured difficulty ---

void frmEntry::UpdatePreview()
{
    // In the compact layout the preview is hidden and nothing is computed.
    if (picPreview->isHidden())
        return;
    const QStringList rowClues = grid.RowClues();
    const QStringList columnClues = grid.ColumnClues();
    preview_ = ClueCheck::PreviewOf(grid.RowCount(), grid.ColumnCount(), rowClues, columnClues);
    // What Register found stands while the clues it analysed do.
    if (rowClues + columnClues != checkedClues_) {
        checkedClues_.clear();
        checkedDifficulty_ = 0;
        redCells_.clear();
    }
    picPreview->Show(preview_, redCells_);
    ShowMeasured();
}

void frmEntry::ShowMeasured()
{
    const int live = preview_.MeasuredDifficulty();
    // The live measured difficulty, when the preview yields one above zero; otherwise the one
    // Register's analysis found.
    lblMeasured->setText(ClueCheck::MeasuredText(live > 0 ? live : checkedDifficulty_));
}

// Analyses the typed clues, shows the result in the preview and asks the author; true when the
// file may be written.
bool frmEntry::CheckClueSet(const QStringList& rowClues, const QStringList& columnClues)
{
    const ClueCheck::Outcome outcome = CheckBeforeWriting::AnalyseTyped(rowClues, columnClues);
    checkedClues_ = rowClues + columnClues;
    checkedDifficulty_ = ClueCheck::ShownDifficulty(outcome);
    redCells_ = outcome.differing;
    // The pending preview update is stopped and run now, so the red cells show before the box
    // appears.
    previewTimer_->stop();
    UpdatePreview();
    // The box stands beside the preview, whose red cells it speaks of.
    const QRect preview(picPreview->mapToGlobal(QPoint(0, 0)), picPreview->size());
    if (CheckBeforeWriting::Ask(outcome, preview, frameGeometry()))
        return true;
    // Everything typed stays; the line in contradiction is the cell to
    // put right.
    if (outcome.contradiction) {
        // Row lines are in the grid's first column and column lines in its second.
        grid.MakeCurrent(outcome.contradiction->line, outcome.contradiction->row ? 1 : 2);
        ShowGrid();
        txtData->setFocus();
        txtData_GotFocus();
    }
    return false;
}

// --- loading an existing question ---

QStringList frmEntry::WorkShown() const
{
    // What a load replaces and a person types; the file number aside, which
    // its box's focus may clear by itself.
    return QStringList{txtTitle->text(), txtAnswer->text(), txtComment->text(),
                       txtNando->text(), txtLine->text(),   txtColumn->text()} +
           grid.RowClues() + grid.ColumnClues();
}

void frmEntry::MenuFileLoad_Click()
{
    // Loading replaces the typed values, so the file list is put away first.
    HideFileList();
    // Work typed since the form opened, or since the last load, is not
    // replaced without a question, whose Return keeps it.
    if (WorkShown() != untouched_) {
        Dialogs::BoxOptions keep;
        // No is the default, so Enter keeps the typed work.
        keep.defaultButton = Dialogs::Answer::No;
        if (Platform::dialogs().MsgBox(ExistingQuestion::ReplaceWorkText(), Dialogs::Buttons::YesNo,
                                       Dialogs::Icon::Exclamation, ExistingQuestion::Title(),
                                       keep) != Dialogs::Answer::Yes)
            return;
    }
    const std::optional<QString> path =
        FileSelForm(settings_, session_, sizes_).PickQuestion(settings_.QuestionFolder, this);
    if (path)
        LoadQuestionFile(*path);
}

bool frmEntry::LoadQuestionFile(const QString& path)
{
    const std::optional<ExistingQuestion::Loaded> loaded = ExistingQuestion::Read(path);
    // An unreadable file leaves every box and the grid as they were; the error sound plays and a
    // box names the file.
    if (!loaded) {
        Sounds().PlayEvent(SoundError);
        Platform::dialogs().MsgBox(ExistingQuestion::UnreadableText(path), Dialogs::Buttons::Ok,
                                   Dialogs::Icon::Exclamation, ExistingQuestion::Title());
        return false;
    }
    const Registration::Entry& entry = loaded->entry;
    titleTail_ = entry.titleTail;
    answerTail_ = entry.answerTail;
    commentLine_ = entry.commentLine;
    txtTitle->setText(entry.title);
    txtAnswer->setText(entry.answer);
    txtComment->setText(entry.comment);
    txtNando->setText(QString::number(entry.difficulty));
    txtLine->setText(QString::number(entry.rows));
    txtColumn->setText(QString::number(entry.columns));
    // The grid is rebuilt to the file's size before its clues are put in, row clues in column 1
    // and column clues in column 2, each from row 1.
    grid.Rebuild(entry.rows, entry.columns);
    for (int r = 0; r < loaded->rowClues.size(); ++r)
        grid.SetCell(r + 1, 1, loaded->rowClues.at(r));
    for (int c = 0; c < loaded->columnClues.size(); ++c)
        grid.SetCell(c + 1, 2, loaded->columnClues.at(c));
    grid.MakeCurrent(1, 1);
    ShowGrid();
    // Register writes it back where it was, after the overwrite question:
    // the question folder follows the file, as it does for a file opened
    // from another folder. Cancel puts the folder and prefix back.
    if (!beforeLoad_)
        beforeLoad_ = FolderAndPrefix{settings_.QuestionFolder, settings_.QuestionPrefix};
    settings_.QuestionFolder = loaded->folder;
    // A file with no prefix keeps the current prefix and its label.
    if (!loaded->prefix.isEmpty()) {
        settings_.QuestionPrefix = loaded->prefix;
        ShowFileLabel();
    }
    txtFile->setText(entry.fileNumber);
    txtTitle->setFocus();
    // The loaded values become the new baseline, so loading again asks nothing until something is
    // typed.
    untouched_ = WorkShown();
    return true;
}

// --- the number boxes and the file number ---

void frmEntry::txtCount_LostFocus()
{
    // With the grid disabled (the compact layout) the sizes do not touch it.
    if (!grdData->isEnabled())
        return;
    grid.Rebuild(session_.question.RowCount, session_.question.ColumnCount);
    ShowGrid();
}

void frmEntry::txtData_GotFocus()
{
    // A size under 2 sends focus back to its box, emptied; the row count is checked last, so when
    // both are short the row box ends with the focus.
    if (session_.question.ColumnCount < 2) {
        txtColumn->clear();
        txtColumn->setFocus();
    }
    if (session_.question.RowCount < 2) {
        txtLine->clear();
        txtLine->setFocus();
    }
    HideFileList();
}

void frmEntry::txtFile_GotFocus()
{
    if (txtFile->text() == QLatin1String("???"))
        txtFile->clear();
    // The list shows the question folder's files.
    filFile->clear();
    const QDir folder(Paths::Resolve(settings_.QuestionFolder));
    // The question folder's .dat files, sorted by name regardless of letter case.
    filFile->addItems(folder.entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    cmdFile->setVisible(filFile->isHidden());
}

void frmEntry::cmdFile_Click()
{
    filFile->setEnabled(true);
    filFile->show();
    filFile->raise();
    txtFile->setFocus();
    // Called directly, since setFocus on an already focused box raises no FocusIn, and the list
    // must be filled either way.
    txtFile_GotFocus();
}

void frmEntry::filFile_DblClick(const QString& fileName)
{
    const QString number = Registration::NextFileNumber(fileName, settings_.QuestionFolder, settings_.QuestionPrefix);
    // An empty number means no free one was found: the box is emptied and the author told.
    if (number.isEmpty()) {
        txtFile->clear();
        Platform::dialogs().MsgBox(FileNames::NoFreeNumberText(settings_.QuestionPrefix), Dialogs::Buttons::Ok,
                                   Dialogs::Icon::Exclamation, Registration::RefusalTitle());
        txtFile->setFocus();
        return;
    }
    txtFile->setText(number);
    // With a number chosen, the pointer goes onto Register.
    PointToSet();
    txtFile->setFocus();
}

void frmEntry::txtFile_F12()
{
    // F12 in the file box moves to the next prefix, and the label follows.
    settings_.QuestionPrefix = Registration::NextPrefix(settings_.QuestionPrefix);
    ShowFileLabel();
}

void frmEntry::HideFileList()
{
    if (filFile->isHidden())
        return;
    filFile->hide();
    cmdFile->show();
}

void frmEntry::PointToSet()
{
    // Register's point on the screen: its horizontal centre and a third of its height, below the
    // caption and the menu bar. Worked out inside the call, when the pointer moves.
    Platform::screen().MovePointerOnto(this, [this] {
        const double captionAndBar = Twips::CaptionHeight(this, centralWidget());
        return QPointF(Twips::Left(this) + Twips::ControlLeft(cmdSet) + Twips::ControlWidth(cmdSet) / 2,
                       Twips::Top(this) + captionAndBar + Twips::ControlTop(cmdSet) + Twips::ControlHeight(cmdSet) / 3);
    });
}

// --- Register, Cancel, Reference ---

QLineEdit* frmEntry::BoxOf(Registration::Box box) const
{
    switch (box) {
    case Registration::Box::File:
        return txtFile;
    case Registration::Box::Title:
        return txtTitle;
    case Registration::Box::Answer:
        return txtAnswer;
    case Registration::Box::Comment:
        return txtComment;
    case Registration::Box::Nando:
        return txtNando;
    case Registration::Box::Line:
        return txtLine;
    case Registration::Box::Column:
        return txtColumn;
    case Registration::Box::Data:
        return txtData;
    }
    // A value outside the enumeration falls back to the file box.
    return txtFile;
}

void frmEntry::Refuse(const Registration::Refusal& refusal)
{
    Platform::dialogs().MsgBox(refusal.text, Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation,
                               Registration::RefusalTitle());
    cmdFile->show();
    if (refusal.box == Registration::Box::File)
        txtFile->clear();
    // A clue refusal naming a row makes that cell the grid's current one, so the editor shows it.
    if (refusal.box == Registration::Box::Data && refusal.row > 0) {
        grid.MakeCurrent(refusal.row, refusal.col);
        ShowGrid();
    }
    QLineEdit* box = BoxOf(refusal.box);
    box->setFocus();
    // Called directly, so a size too small for clues sends the focus to its box.
    if (box == txtData)
        txtData_GotFocus();
}

void frmEntry::cmdSet_Click()
{
    filFile->hide();
    filFile->setEnabled(false);
    // The comment is stored from the box once more before the checks.
    session_.question.CommentText = txtComment->text();

    Registration::Entry entry;
    entry.fileNumber = txtFile->text();
    entry.title = txtTitle->text();
    entry.answer = txtAnswer->text();
    entry.comment = txtComment->text();
    entry.difficulty = session_.question.Difficulty;
    entry.rows = session_.question.RowCount;
    entry.columns = session_.question.ColumnCount;
    entry.titleTail = titleTail_;
    entry.answerTail = answerTail_;
    entry.commentLine = commentLine_;
    const auto refusal = Registration::CheckEntry(entry);
    // A refusal of the file number is shown before QuestionPath is rebuilt from that number; other
    // refusals come after it is recorded.
    if (refusal && refusal->box == Registration::Box::File)
        return Refuse(*refusal);
    session_.question.QuestionPath =
        Registration::QuestionFileName(settings_.QuestionFolder, settings_.QuestionPrefix, entry.fileNumber);
    if (refusal)
        return Refuse(*refusal);

    // A file whose name differs only in letter case is the same question to
    // the game: it is asked about and replaced, never doubled.
    if (Paths::FileExists(session_.question.QuestionPath)) {
        const Dialogs::Answer answer =
            Platform::dialogs().MsgBox(Registration::OverwriteText(), Dialogs::Buttons::YesNo,
                                       Dialogs::Icon::Exclamation, Registration::OverwriteTitle());
        if (answer != Dialogs::Answer::Yes) {
            txtFile->setFocus();
            return;
        }
        session_.question.QuestionPath = Paths::Resolve(session_.question.QuestionPath);
    }

    // Only Append writes here: rebuild the grid to the sizes, refuse an empty clue, check the clue
    // texts, analyse and ask, then write. A failed write keeps the form open with the focus in the
    // file box.
    if (session_.JobMode == JobMode::Append) {
        grid.Rebuild(session_.question.RowCount, session_.question.ColumnCount);
        if (grid.FirstEmptyClue())
            return Refuse(Registration::MissingClues());
        const QStringList rowClues = grid.RowClues();
        const QStringList columnClues = grid.ColumnClues();
        if (const auto clueRefusal = Registration::CheckClues(rowClues, columnClues))
            return Refuse(*clueRefusal);
        if (!CheckClueSet(rowClues, columnClues))
            return;
        if (!QuestionWriter::Write(session_.question.QuestionPath, Registration::Question(entry, rowClues, columnClues),
                                   FileNames::PlayHistoryPath(settings_.HomeFolder))) {
            Sounds().PlayEvent(SoundError);
            Platform::dialogs().MsgBox(QuestionWriter::WriteFailedText(session_.question.QuestionPath),
                                       Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation,
                                       QuestionWriter::WriteFailedTitle());
            cmdFile->show();
            txtFile->setFocus();
            return;
        }
        QuestionFilesWritten(session_);
    } else {
        // Other modes write nothing here; the board gets the difficulty mark, and the drawing job
        // writes the file from the board.
        session_.question.DifficultyMark = QuestionFile::DifficultyMarkOf(session_.question.Difficulty);
    }
    // ClosingByProgram makes closeEvent treat this hide as the program's own.
    ClosingByProgram = true;
    hide();
}

void frmEntry::cmdReset_Click()
{
    filFile->hide();
    filFile->setEnabled(false);
    // A cancelled registration of a loaded question leaves the folder and
    // the prefix later registrations go to as they were.
    if (beforeLoad_) {
        settings_.QuestionFolder = beforeLoad_->folder;
        settings_.QuestionPrefix = beforeLoad_->prefix;
        beforeLoad_.reset();
    }
    // JobMode is ended, so the caller sees the registration as cancelled.
    AuthoringJob::End(session_.JobMode);
    ClosingByProgram = true;
    hide();
}

void frmEntry::ShowReferenceTexts()
{
    // The boxes hold the texts without the endings Register adds. A picture
    // from another set may lack them, and then keeps all of its text.
    const auto withoutEnding = [](const QString& text, const QString& ending) {
        // "ねこ！" shows as "ねこ"; "ねこ" without the ending stays whole.
        return text.endsWith(ending) ? text.chopped(ending.size()) : text;
    };
    txtTitle->setText(withoutEnding(session_.question.QuestionTitle, QStringLiteral("！")));
    txtAnswer->setText(withoutEnding(session_.question.AnswerName, QStringLiteral("でした。")));
    // The board shows "コメントはありません！" for a picture without a
    // comment: that stands for no comment, and is none of the new question's.
    const QString& comment = session_.question.CommentText;
    txtComment->setText(comment == QuestionFile::kNoComment ? QString() : comment);
    txtNando->setText(QString::number(session_.question.Difficulty));
}

void frmEntry::cmdReference_Click()
{
    // JobMode now asks for a reference picture; the caller opens the picker once the form is
    // hidden.
    AuthoringJob::AskForReference(session_.JobMode);
    ClosingByProgram = true;
    hide();
}

void frmEntry::closeEvent(QCloseEvent* event)
{
    // The window is never destroyed by its close box, only hidden: a close by the person runs
    // Cancel, one by the program just hides.
    event->ignore();
    if (!ClosingByProgram)
        cmdReset_Click();
    else
        hide();
}

// --- the clue editor and the grid ---

bool frmEntry::txtData_KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    ClueGrid::Key k = ClueGrid::Key::Other;
    switch (key) {
    case Qt::Key_Left:
        k = ClueGrid::Key::Left;
        break;
    case Qt::Key_Right:
        k = ClueGrid::Key::Right;
        break;
    case Qt::Key_Up:
        k = ClueGrid::Key::Up;
        break;
    case Qt::Key_Down:
        k = ClueGrid::Key::Down;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        k = ClueGrid::Key::Enter;
        break;
    case Qt::Key_F6:
        k = ClueGrid::Key::F6;
        break;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        k = ClueGrid::Key::Modifier;
        break;
    default:
        break;
    }
    // With Shift or Ctrl, Left and Right go to the editor and are not moves.
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier) &&
        (k == ClueGrid::Key::Left || k == ClueGrid::Key::Right))
        k = ClueGrid::Key::Other; // a selection of the editor's text, not a move
    const int caret = txtData->cursorPosition();
    // The grid decides from the key, whether the caret is at either end of the text, and the text
    // itself; a key it uses is consumed and the grid shown with its new editor text.
    const bool used = grid.KeyDown(k, caret == 0, caret >= txtData->text().size(), txtData->text());
    ShowGrid(used);
    return used;
}

void frmEntry::grdData_MouseDown(Qt::MouseButton button, QPoint pos)
{
    // The press is kept so the release can tell a click on one cell from a drag.
    pressButton_ = button;
    pressPos_ = pos;
    grid.MousePress(pos.x(), pos.y());
}

void frmEntry::grdData_MouseUp(Qt::MouseButton button, QPoint pos)
{
    if (button == Qt::LeftButton) {
        const QList<QTableWidgetSelectionRange> ranges = grdData->selectedRanges();
        ClueGrid::Selection dragged = grid.Selected();
        // The table's selection, turned into the grid's 1-based columns and rows; with none, the
        // grid keeps its own.
        if (!ranges.isEmpty()) {
            const QTableWidgetSelectionRange& r = ranges.first();
            dragged = {r.leftColumn() + 1, r.topRow() + 1, r.rightColumn() + 1, r.bottomRow() + 1};
        }
        grid.LeftRelease(dragged);
        const QModelIndex pressed = grdData->indexAt(pressPos_);
        const QModelIndex released = grdData->indexAt(pos);
        // Press and release on the same valid cell is a click: that cell becomes current and the
        // editor takes the focus.
        if (pressed.isValid() && pressed == released) {
            grid.CellClicked(pressed.row() + 1, pressed.column() + 1);
            ShowGrid();
            txtData->setFocus();
            txtData_GotFocus();
            return;
        }
        ShowGrid();
        return;
    }
    // The right button: the grid hit-tests the release against the viewport positions of the first
    // two columns and rows, and only when it accepts does the menu pop up at the pointer.
    ClueGrid::Geometry geometry;
    geometry.col1Left = grdData->columnViewportPosition(0);
    geometry.col2Left = grdData->columnViewportPosition(1);
    geometry.row1Top = grdData->rowViewportPosition(0);
    geometry.row2Top = geometry.row1Top + grdData->rowHeight(0);
    if (grid.RightRelease(pos.x(), pos.y(), geometry)) {
        ShowGrid();
        menuGrid->popup(grdData->viewport()->mapToGlobal(pos));
    }
}

// Each edit command works on the grid model and then shows the result.
void frmEntry::Menu_Cut_Click()
{
    grid.Cut();
    ShowGrid();
}

void frmEntry::Menu_Copy_Click()
{
    grid.Copy();
    ShowGrid();
}

void frmEntry::Menu_Insert_Click()
{
    grid.InsertPaste();
    ShowGrid();
}

void frmEntry::Menu_Paste_Click()
{
    grid.OverwritePaste();
    ShowGrid();
}

void frmEntry::Menu_Coment_Click()
{
    Platform::dialogs().MsgBox(ClueGrid::HelpText(), Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation,
                               QStringLiteral("編集機能解説"));
}

// --- keys and focus of the boxes ---

void frmEntry::EnterMovesFocus(QObject* box)
{
    // Enter moves down the boxes; locked sizes (txtLine disabled) are skipped to the file box, and
    // so is the clue editor when the grid is disabled.
    QWidget* next = nullptr;
    if (box == txtTitle)
        next = txtAnswer;
    else if (box == txtAnswer)
        next = txtComment;
    else if (box == txtComment)
        next = txtNando;
    else if (box == txtNando)
        next = txtLine->isEnabled() ? static_cast<QWidget*>(txtLine) : txtFile;
    else if (box == txtLine)
        next = txtColumn;
    else if (box == txtColumn)
        next = grdData->isEnabledTo(this) ? static_cast<QWidget*>(txtData) : txtFile;
    else if (box == txtFile)
        next = cmdSet;
    if (!next)
        return;
    next->setFocus();
    if (next == txtData)
        txtData_GotFocus();
    // Reaching Register also moves the pointer onto it.
    if (next == cmdSet)
        PointToSet();
}

bool frmEntry::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // For the editor the grid's answer decides: a key it does not use goes on to the line
        // edit.
        if (watched == txtData)
            return txtData_KeyDown(key->key(), key->modifiers());
        // Enter in any other box moves the focus and is consumed.
        if (box && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            EnterMovesFocus(box);
            return true;
        }
        break;
    }
    case QEvent::KeyRelease:
        // F12 is handled on release, in the file box only.
        if (watched == txtFile && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F12)
            txtFile_F12();
        break;
    case QEvent::FocusIn:
        if (box == txtFile) {
            txtFile_GotFocus();
        } else if (box == txtData) {
            txtData_GotFocus();
        } else if (box) {
            HideFileList();
            if (IsTextBox(box, {txtTitle, txtAnswer, txtComment, txtNando}))
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
        break;
    case QEvent::FocusOut:
        if (box == txtLine || box == txtColumn)
            txtCount_LostFocus();
        break;
    case QEvent::MouseButtonPress:
        // A click on the client area or on the three labels puts the file list away.
        if (watched == centralWidget() || watched == lblAttention || watched == lblFile || watched == lblFolder)
            HideFileList();
        break;
    case QEvent::Resize:
        // The rows the viewport shows, whole rows only: 228 pixels over 16-pixel rows gives 14.
        if (watched == grdData->viewport())
            grid.SetVisibleRows(grdData->viewport()->height() / grdData->verticalHeader()->defaultSectionSize());
        break;
    default:
        break;
    }
    // Every event still goes on to the base filter, so none is consumed here.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace velin
