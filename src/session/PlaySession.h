#pragma once
// A game in progress: the loaded question, who solves it and what the board
// is used for, whether cells take input, the batch check's range and what
// the run has learnt about the records. No widgets: the forms show it and
// change it through their commands. The app makes the one session of the
// run and passes it down by reference to the board and the forms it opens.
#include "puzzle/HintList.h"
#include "puzzle/QuestionValues.h"
#include "session/Modes.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace velin {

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
};

} // namespace velin
