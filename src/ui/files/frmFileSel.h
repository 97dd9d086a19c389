#pragma once
// The one file chooser of the game: drive, folder and file lists, a preview
// of the clicked question's hint and difficulty, the play mode, the two-step
// pick of a batch-check range, and (for the sound settings) a list of sound
// files with a test button. Callers configure and show it through the
// methods below, which return what was chosen; it works on the settings and
// the play session it was loaded with (the question folder, the play mode,
// the batch range, the authoring job).
#include "play/LayoutValues.h"
#include "session/Modes.h"
#include "session/PlaySession.h"
#include "settings/Settings.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace velin {

class frmFileSel : public QWidget {
    Q_OBJECT
    // First, so that everything built in the constructor may read them.
    Settings& settings_;
    PlaySession& session_;
    const LayoutValues& sizes_;

public:
    frmFileSel(Settings& settings, PlaySession& session, const LayoutValues& sizes, QWidget* parent = nullptr);

    QComboBox* DrvFile = nullptr;
    QListWidget* DirFile = nullptr;
    QListWidget* filFile = nullptr;
    QListWidget* lstFile = nullptr;
    std::array<QLineEdit*, 2> txtFileName{};
    QGroupBox* fraMode = nullptr;
    std::array<QRadioButton*, 3> optMode{};
    QLabel* lblTitle = nullptr;
    QLabel* lblTitleName = nullptr;
    QLabel* lblNandoMark = nullptr;
    QLabel* lblFileList = nullptr; // the title above the file list
    QPushButton* cmdOk = nullptr;
    QPushButton* CmdCancel = nullptr;
    QPushButton* cmdHalt = nullptr;
    QPushButton* cmdTest = nullptr;
    QLabel* picTest = nullptr;
    QPushButton* cmdSoundStop = nullptr;

    // The folder the folder list shows (ends with the separator) and the
    // file list's patterns ("nono*.dat;velin*.dat;kabQue*.dat").
    QString DirPath() const { return dirPath_; }
    QString Pattern() const { return pattern_; }
    void SetPattern(const QString& pattern);
    // Points the folder and file lists at a folder (no events run).
    void SetFolder(const QString& folder);
    // True while the form serves the sound settings.
    bool SoundConfiguration = false;

    // Configurations applied by callers.
    void ConfigureForQuestion();
    void ConfigureForBatchFirst();
    // The File menu's open command: PrepareForOpen points the lists at the
    // question folder and puts back the difficulty's default text (also
    // when the batch check goes on without asking); ConfigureForOpen makes
    // the form the question picker, headed for the first file of a batch
    // check range when asked, centred on `owner`, the pointer on the list to
    // use first.
    void PrepareForOpen(const QString& folder);
    void ConfigureForOpen(bool batchFirst, const QWidget* owner);
    // ConfigureForOpen, then the form shown modally; returns the question
    // chosen (in a batch check, the first file of the range chosen), or
    // nothing. The batch check's range goes into the session as it is picked.
    std::optional<QString> ShowToOpen(bool batchFirst, const QWidget* owner);
    // The picker of a reference picture for a drawing: the question picker
    // without the play mode; ReferenceShown brings the mode group back once
    // a picture is on the board. ClearHint empties the hint preview.
    void ConfigureForReference(const QString& folder, const QWidget* owner);
    // ConfigureForReference, then the form shown modally; returns the file
    // chosen (the backup's when SuspendedPuzzleChosen), or nothing. The job
    // moves as the buttons say (session/AuthoringJob.h).
    std::optional<QString> ShowForReference(const QString& folder, const QWidget* owner);
    // What the last OK chose (the suspended-puzzle button's backup too);
    // nothing after a cancel or a refused name.
    const std::optional<QString>& Chosen() const { return chosen_; }
    // The question picker of the registration form's load command: the
    // question picker without the play mode, over `owner`, shown modally.
    // The path of the question file chosen, or nothing when cancelled; no
    // mode, job, folder or question value of the game changes.
    std::optional<QString> PickQuestion(const QString& folder, const QWidget* owner);
    void ReferenceShown();
    void ClearHint();
    // The suspended-puzzle button: offered under Cancel when a backup
    // exists (disabled otherwise), withdrawn when the board is reset.
    void OfferSuspendedPuzzle(bool available);
    void WithdrawSuspendedPuzzle();
    // The reference pick ended with the suspended-puzzle button: the backup
    // is to be restored as the reference picture. Cleared by the next
    // ConfigureForReference.
    bool SuspendedPuzzleChosen() const { return suspendedChosen_; }
    // Lists the folder shown again, after a question was written into it.
    void Relist();
    // Marks `mode` in the play mode group, without running its click.
    void SelectMode(SolveMode mode);
    // The sound picker for one event: headed by its caption, showing its
    // file, listing `folder` when given, over the top left corner of `over`.
    void PickSoundFor(const QString& caption, const QString& file, const QString& folder, const QWidget* over);
    // The sound picker of the sound settings (frmFileSel_Sound.cpp), and the
    // way back to the question configuration, pointed at the question folder.
    void ConfigureForSound();
    void ConfigureBackForQuestion();
    // Called with the chosen file when OK picked a sound file.
    std::function<void(const QString&)> onSoundChosen;
    // A sound is being tried with the test button (the music waits for it).
    bool SoundTestActive() const { return soundTestActive_; }

    // Events.
    void DrvFile_Change();
    void DirFile_Change();
    void filFile_Click();
    void lstFile_Click();
    void optMode_Click(int index);
    void cmdOk_Click();
    void CmdCancel_Click();
    void cmdHalt_Click();
    void cmdSoundStop_Click();
    void cmdTest_Click();
    void picTest_Click();

    // Puts the form in the middle of `owner`, inside the screen.
    void CentreOn(const QWidget* owner);
    // Pointer guidance onto the control to be used next.
    void PointToList(QWidget* list);
    void PointToOk();
    void PointToFolders();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Onto the file list when the folder holds a "nono" set, onto the
    // folder list otherwise.
    void PointToFirstList(Qt::CaseSensitivity letterCase);
    void FillFolderList();
    void FillFileList();
    void FillDriveList();
    void FillSoundList();
    void WireSoundTest();
    void SoundHousekeeping();
    void PreviewQuestion(const QString& path);
    QString DriveOf(const QString& folder) const;

    QString dirPath_;
    QString pattern_;
    QString driveRoot_;
    // While PickQuestion runs: OK only hands the path back.
    bool picking_ = false;
    bool suspendedChosen_ = false;
    std::optional<QString> picked_;
    std::optional<QString> chosen_;
    bool soundTestActive_ = false;
    // The first mode click, which comes from setting the initial option, has
    // been let pass.
    bool firstModeClickSeen_ = false;
};

// The one file selection form of the run.
// Loaded with the run's objects (the board's) when it is not.
frmFileSel& FileSelForm(Settings& settings, PlaySession& session, const LayoutValues& sizes);
frmFileSel* FileSelFormIfLoaded();
void UnloadFileSelForm();

// The game wrote a question file into the question folder: the file picker
// lists it at once (when it is loaded) and the hint list is built afresh at
// its next opening, so that the new puzzle is in both.
void QuestionFilesWritten(PlaySession& session);

} // namespace velin
