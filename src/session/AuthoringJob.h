#pragma once
// The authoring jobs' moves. JobMode (session/Modes.h) says what the board is
// being used for, and every change of it is one of the functions below:
//
//   move                  from         on                                                  to
//   End                   any          the board's reset; Cancel in the registration form  Play
//   RegisterTyped         Play         registering a typed question (File menu)            Append
//   End                   Append       the file written cannot be read back for the test   Play
//   RegisterDrawn         Play         making a question from a drawing (File menu)        Private
//   DrawImage             Play         an image made into a picture (問題の自動作成)        Private
//   AskForReference       Private      the registration form's Reference button            Reference
//   ReferenceChosen       Reference    the picker's OK on a question file                  ReferenceOk
//   SuspendedPuzzleChosen any          the picker's suspended-puzzle button                ReferenceOk
//   PickerCancelled       ReferenceOk  the picker's Cancel, a picture on the board         ReferenceCancel
//   PictureOnBoard        any          the picture on the board is kept or shown again     ReferenceOk
//   SizesLocked           ReferenceOk  the registration form opens with the sizes locked   Private
//   PictureRefused        ReferenceOk  the chosen picture cannot be shown                  as before the picker
//
// A registration form that closes with the job unchanged has registered;
// a Private job goes on to the drawing board, which stays Private however
// often the drawing is registered.
#include "session/Modes.h"

namespace velin::AuthoringJob {

inline void End(JobMode& job)
{
    job = JobMode::Play;
}
inline void RegisterTyped(JobMode& job)
{
    job = JobMode::Append;
}
inline void RegisterDrawn(JobMode& job)
{
    job = JobMode::Private;
}
inline void DrawImage(JobMode& job)
{
    job = JobMode::Private;
}
inline void AskForReference(JobMode& job)
{
    job = JobMode::Reference;
}
inline void ReferenceChosen(JobMode& job)
{
    if (job == JobMode::Reference)
        job = JobMode::ReferenceOk;
}
inline void SuspendedPuzzleChosen(JobMode& job)
{
    job = JobMode::ReferenceOk;
}
inline void PickerCancelled(JobMode& job)
{
    if (job == JobMode::ReferenceOk)
        job = JobMode::ReferenceCancel;
}
inline void PictureOnBoard(JobMode& job)
{
    job = JobMode::ReferenceOk;
}
inline void SizesLocked(JobMode& job)
{
    job = JobMode::Private;
}
// The picker comes back for another choice, the job as it was when it opened.
inline void PictureRefused(JobMode& job, JobMode beforePicker)
{
    job = beforePicker;
}

} // namespace velin::AuthoringJob
