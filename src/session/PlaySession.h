#pragma once
// A game in progress: the loaded question, who solves it and what the board
// is used for, whether cells take input, the clock, the history of the
// person's steps, the batch check's range and what the run has learnt about
// the records. No widgets: the session decides what Start, Stop, a cell
// press, the end of a play, suspend and restore do to the game, and returns
// what the board is to show; the board draws it and forwards its events.
// The app makes the one session of the run and passes it down by reference
// to the board and the forms it opens.
#include "play/CellInput.h"
#include "play/MemoMarks.h"
#include "play/MoveHistory.h"
#include "puzzle/BackupFile.h"
#include "puzzle/HintList.h"
#include "puzzle/QuestionFile.h"
#include "puzzle/QuestionValues.h"
#include "session/Modes.h"
#include "session/PlayClock.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace velin {

class BoardModel;

// Whether the person's clicks may reach the cells of the board (the other
// conditions are in PlaySession::InputLive).
enum class PlayInputState {
    // Not started: after a reset, on the fresh board of 再挑戦, on a drawing
    // board before its Start.
    Waiting,
    // Started: the clicks change cells.
    Live,
    // Stop was chosen during the play: no more input until a load or a
    // restore.
    Stopped,
};

// What the Start button does when pressed, which its caption says: start
// the play or the solver ("開 始"), begin drawing on the drawing board
// ("処 理"), register the drawing once every cell is decided ("登 録").
enum class StartRole { Start, Draw, Register };

// What a press of Start leads to.
enum class StartOutcome {
    Ignored,  // a run is in progress, or no mode starts anything
    Play,     // a person plays (Man): input is live, the clock counts
    Register, // a person's drawing is complete: it is registered
    RunPc,    // the solver solves the puzzle
    RunCheck, // the solver checks the batch's puzzles
};

// What the person's release on the board leads to.
struct CellRelease {
    CellInput::ReleaseResult Result;
    // After changed cells: the drawing job follows its input.
    bool DrawingInput = false;
    // After changed cells: every cell of a puzzle is decided, so the answer
    // is checked.
    bool CheckAnswer = false;
};

// What the end of a person's play decided.
struct PlayEnd {
    bool Correct = false;
    // The seconds the play took, for the personal best.
    int32_t PlayedSeconds = 0;
    // A correct play of an ordinary question goes into the personal best.
    bool RecordBest = false;
};

struct PlaySession {
    // The question on the board (or being registered).
    QuestionValues question;

    velin::SolveMode SolveMode = velin::SolveMode::Pc;
    // The mode to return to after a run or an authoring job.
    velin::SolveMode DefaultSolveMode = velin::SolveMode::Pc;
    // The mode that was active before a restore; the end message of the
    // restored puzzle returns to it.
    std::optional<velin::SolveMode> ResumeSolveMode;
    velin::JobMode JobMode = velin::JobMode::Play;

    // Cell input is allowed (besides the board's own PlayInput): off while
    // a question is chosen or an authoring job runs.
    bool InputSwitch = false;
    // A wrong answer's end message is open; 了解 clears it, 再挑戦 leaves
    // it set and the board is offered afresh.
    bool WrongAnswer = false;
    // The seconds a restored puzzle had been played before it was suspended.
    int32_t CarriedSeconds = 0;

    // The batch check's range, chosen in the file selection form.
    QString CheckPathPrefix;
    int16_t CheckFileNo = 0;
    int16_t CheckFirstNo = 0;
    int16_t CheckLastNo = 0;
    int16_t CheckNumberWidth = 3;
    int16_t CheckPickStep = 0;
    int16_t CheckCount = 0;

    // The hint list built in this run, kept for its later openings; it is
    // shown again as it is while HintListResume holds.
    HintList HintMemory;
    bool HintListResume = false;
    // A damaged play history has been said once in this run.
    bool PlayHistoryDamageTold = false;
    // The clear record's entries (at most 901), filled when first needed.
    QStringList ClearList;

    // The board's play state.
    PlayInputState PlayInput = PlayInputState::Waiting;
    // The person asked the solver to stop; it ends after the line it is on.
    bool StopRequest = false;
    // The press state of the cells: where the button went down, the File
    // menu opened as a popup, the click that closed it still to be skipped.
    int DownX = 0;
    int DownY = 0;
    bool PopupShown = false;
    bool SkipNextClick = false;
    // The lines the answer check found wrong ("" when right).
    QString WrongRow;
    QString WrongColumn;
    // InputSwitch and PlayInput as they were when an authoring job began.
    bool SavedInputSwitch = false;
    PlayInputState SavedPlayInput = PlayInputState::Waiting;
    // True while the board shows a question read from its file, played or
    // not, since the last reset: the form print prints it even once the end
    // of a play has cleared QuestionState.
    bool QuestionShown = false;
    // What Start does now; the board's caption follows it.
    velin::StartRole StartRole = velin::StartRole::Start;
    // The play clock (SolveStartTime, ElapsedSeconds, ClockStarted,
    // ClockBlink, ClockText).
    PlayClock Clock;
    // Undo and redo of the person's steps, and the memo marks kept for them.
    MoveHistory History;
    MemoMarks Memos;

    // A reset of the board: nothing loaded is in play, the modes go back to
    // the default, no authoring job, no batch in progress.
    void ResetPlay();
    // True while a person's clicks change cells.
    bool InputLive() const;
    // An authoring job keeps InputSwitch and PlayInput as they were, and
    // gives them back when it ends.
    void KeepInput()
    {
        SavedInputSwitch = InputSwitch;
        SavedPlayInput = PlayInput;
    }
    void GiveInputBack()
    {
        InputSwitch = SavedInputSwitch;
        PlayInput = SavedPlayInput;
    }
    // The clock's timer tick, and the time the play took at its end, at
    // `now` (seconds of the day): what the board prints.
    PlayClock::Display TickClock(int32_t now, bool minimised)
    {
        return Clock.Tick(now, CarriedSeconds, SolveMode, JobMode, minimised);
    }
    PlayClock::Display PlayTime(int32_t now, bool minimised)
    {
        return Clock.ShowPlayTime(now, CarriedSeconds, SolveMode, JobMode, minimised);
    }
    // The board is a drawing grid (JobMode::Private).
    bool DrawingJob() const { return JobMode == velin::JobMode::Private; }

    // True while a Pc or Check run is in progress. Nothing may start a
    // second run or load another question under the running solver: Start
    // and the commands that load a question do nothing until it has ended.
    bool SolverRunning() const { return solverRunning_; }
    void SetSolverRunning(bool running) { solverRunning_ = running; }

    // Start pressed at `now` (seconds of the day). A load inside a batch
    // shows Start again; pressed then, it would start a second solver inside
    // the first, which Stop could no longer end: it is ignored.
    StartOutcome Start(int32_t now);
    // Stop chosen: a person's play takes no more input (true: the clock
    // stops), a run is asked to end.
    bool Stop();
    // A stop during a reference solve asks the author about the picture
    // first.
    bool StopAsksReference() const { return JobMode == velin::JobMode::ReferenceOk; }
    // The button went down at (x, y) twips.
    void Press(int button, double x, double y);
    // The button came up: the cells change as CellInput says, one step of the
    // history is recorded, and what follows is decided.
    CellRelease Release(CellInput::Release release, BoardModel& model);
    // Every cell decided: the answer checked, the wrong lines kept, the
    // input closed. `playedSeconds` is the clock's count at the end.
    PlayEnd EndPlay(BoardModel& model, int32_t playedSeconds);
    // The end message has closed. True when 再挑戦 was chosen on a wrong
    // answer (了解 clears WrongAnswer): the board is to be loaded afresh,
    // then FreshBoardReady. Otherwise a restored puzzle gives back the mode
    // it interrupted.
    bool EndMessageClosed();
    // The fresh board after a wrong answer waits for Start.
    void FreshBoardReady();

    // What suspend keeps at `now`, with the clock running or not: the
    // question, its sizes, the seconds played and the cells. Nothing
    // without a question on the board.
    std::optional<BackupData> Backup(const BoardModel& model, int32_t now, bool clockRunning) const;
    // A restore may happen only while no run owns the board.
    bool MayRestore() const { return !solverRunning_; }
    // A sound backup is going onto the board: its seconds and question, the
    // play as Man, the mode before it kept for the end.
    void BeginRestore(const BackupData& data);
    // Why the cells of a sound backup cannot go onto the board: its question
    // file (`question`, empty when unread) has gone, cannot be read, or no
    // longer has the saved number of rows and columns. The message names the
    // file, so that the player knows what to put back; empty when the
    // question takes the cells.
    static QString RestoreProblem(const BackupData& data, const std::optional<QuestionData>& question);
    // The backup's question is loaded: the play goes on.
    void Restored();

private:
    bool solverRunning_ = false;
};

} // namespace velin
