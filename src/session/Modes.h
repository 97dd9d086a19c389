#pragma once
// The two modes the forms hand each other: who solves the loaded question,
// and what the board is being used for. They live only in memory and are
// never written to a file. The one set of the run is part of Shared
// (session/Shared.h); the authoring jobs' moves are in session/AuthoringJob.h.
#include <optional>

namespace velin {

// A person fills the cells against the clock, the computer solves the
// question, or the computer solves a numbered range of question files one
// after the other (the batch check).
enum class SolveMode { Man, Pc, Check };

// Play: the board plays or solves questions. The others are the authoring
// jobs: Append, a question typed into the registration form, test-solved on
// the board; Private, a question drawn on the board; Reference, ReferenceOk
// and ReferenceCancel, an existing picture being chosen as the starting
// drawing.
enum class JobMode { Play, Append, Private, Reference, ReferenceOk, ReferenceCancel };

struct ModeValues {
    velin::SolveMode SolveMode = velin::SolveMode::Pc;
    // The mode to return to after a run or an authoring job.
    velin::SolveMode DefaultSolveMode = velin::SolveMode::Pc;
    // The mode that was active before a restore; the end message of the
    // restored puzzle returns to it.
    std::optional<velin::SolveMode> ResumeSolveMode;
    velin::JobMode JobMode = velin::JobMode::Play;
};

} // namespace velin
