#pragma once
// The registration form "問題ファイル登録": the hint, answer, comment,
// difficulty and sizes of a new question, its file number, and (in the full
// layout of the Append job) the clue grid with its editor box and grid
// menu. The compact layout serves the drawing job (Private, and
// ReferenceOk with the sizes locked). Register checks the values and, in
// the full layout, writes the question file; the caller reads JobMode and
// the question values after the form has closed.
#include "authoring/ClueCheck.h"
#include "authoring/ClueGrid.h"
#include "authoring/Registration.h"
#include "play/LayoutValues.h"
#include "session/PlaySession.h"
#include "settings/Settings.h"

#include <QMainWindow>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTableWidget;
class QTimer;

namespace velin {

class PreviewPicture;

class frmEntry : public QMainWindow {
    Q_OBJECT
    // First, so that everything built in the constructor may read them.
    Settings& settings_;
    PlaySession& session_;
    // For the file picker it opens.
    const LayoutValues& sizes_;

public:
    frmEntry(Settings& settings, PlaySession& session, const LayoutValues& sizes, QWidget* parent = nullptr);
    ~frmEntry() override;

    QLabel* lblTitle = nullptr;
    QLineEdit* txtTitle = nullptr;
    QLabel* lblAnswer = nullptr;
    QLineEdit* txtAnswer = nullptr;
    QLabel* lblAnswerTail = nullptr; // "でした。"
    QLabel* lblComment = nullptr;
    QLineEdit* txtComment = nullptr;
    QLabel* lblNando = nullptr;
    QLineEdit* txtNando = nullptr;
    QLabel* lblNandoHint = nullptr;
    QLabel* lblLine = nullptr;
    QLineEdit* txtLine = nullptr;
    QLabel* lblColumn = nullptr;
    QLineEdit* txtColumn = nullptr;
    QLabel* lblAdvice = nullptr;
    QLabel* lblGridTitle = nullptr;
    QLabel* lblExample = nullptr;
    QLineEdit* txtData = nullptr;
    QTableWidget* grdData = nullptr;
    QLabel* lblAttention = nullptr;
    QFrame* fraFolder = nullptr;
    QLabel* lblFolder = nullptr;
    QLabel* lblFile = nullptr;
    QLineEdit* txtFile = nullptr;
    QPushButton* cmdFile = nullptr;
    QListWidget* filFile = nullptr;
    QPushButton* cmdSet = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdReference = nullptr;
    // Beside the clue grid: the clues typed so far as line logic sees them.
    PreviewPicture* picPreview = nullptr;
    // Beside the difficulty box: "計測難易度 N", the difficulty the analysis
    // measured (known as the last clue is typed when line logic finishes
    // the picture, otherwise once Register has analysed it).
    QLabel* lblMeasured = nullptr;

    QMenu* menuFile = nullptr;
    QAction* MenuFileLoad = nullptr;
    QMenu* menuGrid = nullptr;
    QAction* Menu_Cut = nullptr;
    QAction* Menu_Copy = nullptr;
    QAction* Menu_Insert = nullptr;
    QAction* Menu_Paste = nullptr;
    QAction* Menu_Coment = nullptr;
    QMenu* menuHelp = nullptr;
    QAction* MenuHelp_velin = nullptr;
    QAction* MenuHelp_Ver = nullptr;

    // The clue grid's cells and editing state; grdData shows it.
    ClueGrid grid;
    // True once Register or Reference has decided the outcome.
    bool ClosingByProgram = false;

    // Lays the form out for JobMode and the caption height (runs on load).
    void Form_Load();
    // Opened on a reference picture: its hint, answer, comment and
    // difficulty, as the question values hold them, in the boxes.
    void ShowReferenceTexts();

    // "既存の問題を読込(&L)...": a question file chosen with the file picker
    // fills the form.
    void MenuFileLoad_Click();
    // Fills the boxes, the grid and the file number from a question file;
    // a file the reader refuses is reported and changes nothing.
    bool LoadQuestionFile(const QString& path);
    // Works the preview out from the clues in the grid and shows it (the
    // form asks for it after every change, once the events of the change
    // have run, so that typing never waits for it).
    void UpdatePreview();

    void cmdSet_Click();
    void cmdReset_Click();
    void cmdReference_Click();
    void cmdFile_Click();
    // A double click on the file named `fileName` in the file list.
    void filFile_DblClick(const QString& fileName);
    // F12 released in the file box.
    void txtFile_F12();
    void txtFile_GotFocus();
    // Leaving the row- or column-count box rebuilds the clue grid.
    void txtCount_LostFocus();
    void txtData_GotFocus();
    // A key down in the editor; true when it was used up.
    bool txtData_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void HideFileList();

    void Menu_Cut_Click();
    void Menu_Copy_Click();
    void Menu_Insert_Click();
    void Menu_Paste_Click();
    void Menu_Coment_Click();

    // Grid mouse events, in the grid viewport's pixels.
    void grdData_MouseDown(Qt::MouseButton button, QPoint pos);
    void grdData_MouseUp(Qt::MouseButton button, QPoint pos);

    // Shows the grid's cells, current cell, selection and top row; with
    // `editorToo` the editor shows the current cell's text.
    void ShowGrid(bool editorToo = true);
    // The form's client (inner) height in twips, below the menu bar.
    double ClientHeight() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildControls();
    void ShowFileLabel();
    void Refuse(const Registration::Refusal& refusal);
    void PointToSet();
    void EnterMovesFocus(QObject* box);
    QString textOfBox(Registration::Box box) const;
    QLineEdit* BoxOf(Registration::Box box) const;

    void ShowMeasured();
    // The boxes' texts and the clues, as a load replaces them.
    QStringList WorkShown() const;
    // Register's check of the typed clues: true when the file may be written.
    bool CheckClueSet(const QStringList& rowClues, const QStringList& columnClues);

    QLabel* cornerLabel_ = nullptr;
    QTimer* previewTimer_ = nullptr;
    ClueCheck::Preview preview_;
    // The clues Register analysed last, what it measured and the cells
    // where a second picture differs; they stand while the clues do.
    QStringList checkedClues_;
    int checkedDifficulty_ = 0;
    std::vector<ClueCheck::Cell> redCells_;
    // What the file's lines add to the boxes: "！", "でした。" and a comment
    // line, or what a loaded question file had.
    QString titleTail_ = QStringLiteral("！");
    QString answerTail_ = QStringLiteral("でした。");
    bool commentLine_ = true;
    // The work shown as the form opened or a file filled it: anything else
    // is typed work that a load asks before replacing.
    QStringList untouched_;
    // The question folder and prefix before a load changed them.
    struct FolderAndPrefix {
        QString folder;
        QString prefix;
    };
    std::optional<FolderAndPrefix> beforeLoad_;
    bool showingGrid_ = false;
    QPoint pressPos_;
    Qt::MouseButton pressButton_ = Qt::NoButton;
};

// The registration form, loaded fresh for every job.
// Loaded with the run's objects (the board's) when it is not.
frmEntry& EntryForm(Settings& settings, PlaySession& session, const LayoutValues& sizes);
frmEntry* EntryFormIfLoaded();
void UnloadEntryForm();

} // namespace velin
