#pragma once
// The two modes the forms hand each other: who solves the loaded question,
// and what the board is being used for. They live only in memory and are
// never written to a file. The session holds the run's (session/PlaySession.h);
// the authoring jobs' moves are in session/AuthoringJob.h.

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

} // namespace velin
