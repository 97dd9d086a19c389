// The sound module's entry (see SoundModuleEntry.h); everything else in the
// module is hidden.
#include "media/SoundModuleEntry.h"

#include "media/QtMci.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT velin::Mci* velin_sound_create_mci()
{
    return new velin::QtMci;
}
