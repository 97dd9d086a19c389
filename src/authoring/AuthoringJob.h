#pragma once
// The authoring jobs' moves. JobMode (board/Modes.h) says what the board is
// being used for, and every change of it is one of the functions below:
//
//   from         on                                                  to
//   any          the board's reset; Cancel in the registration form  Play
//   Play         registering a typed question (File menu)            Append
//   Append       the file written cannot be read back for the test   Play
//   Play         making a question from a drawing (File menu)        Private
//   Private      the registration form's Reference button            Reference
//   Reference    the picker's OK on a question file                  ReferenceOk
//   any          the picker's suspended-puzzle button                ReferenceOk
//   ReferenceOk  the picker's Cancel, a picture on the board         ReferenceCancel
//   any          the picture on the board is kept or shown again     ReferenceOk
//   ReferenceOk  the registration form opens with the sizes locked   Private
//
// A registration form that closes with the job unchanged has registered;
// a Private job goes on to the drawing board, which stays Private however
// often the drawing is registered. A picture that cannot be shown puts the
// job back as it was before the picker (frmNono_Make.cpp).
#include "board/Modes.h"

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

} // namespace velin::AuthoringJob
