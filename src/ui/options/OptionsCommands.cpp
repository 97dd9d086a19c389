/*
 * Carries out the Options menu through the settings_, session_, board_ and sizes_ members. The
 * sound and colour commands play the function sound and open a modal form at the board's top-left
 * corner. The on/off items store index 0 as "on" and have the board mirror the settings in its
 * menus. The end message is saved at once; the cross-line choice goes through AskSaveCrossLine.
 */
#include "ui/options/OptionsCommands.h"

#include "media/SoundPlayer.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "platform/Twips.h"
#include "ui/files/frmFileSel.h"
#include "ui/options/SettingsCommands.h"
#include "ui/options/frmColor.h"
#include "ui/options/frmSound.h"

namespace velin {

namespace {

void PlaceOver(QWidget* form, QPointF corner)
{
    // Only the form's top-left corner changes; its own width and height in twips are passed back
    // unchanged.
    Twips::MoveWindow(form, corner.x(), corner.y(), Twips::Width(form), Twips::Height(form));
}

} // namespace

void OptionsCommands::ShowSoundForm(bool fileMode)
{
    Sounds().PlayEvent(SoundFunction);
    // In file mode the file picker is handed to the form so sound files can be chosen through it.
    // The callback moves the pointer onto the board's menu bar.
    frmFileSel* picker = fileMode ? &FileSelForm(settings_, session_, sizes_) : nullptr;
    frmSound form(settings_, picker, [this] { board_.PointerOntoMenuBar(); });
    PlaceOver(&form, board_.TopLeftTwips());
    form.PointToOption(0);
    Platform::dialogs().ShowModal(&form);
    if (fileMode) {
        // However the form was left, the picker lists question files again.
        if (frmFileSel* picker = FileSelFormIfLoaded())
            if (picker->SoundConfiguration)
                picker->ConfigureBackForQuestion();
    }
}

void OptionsCommands::SoundFiles()
{
    ShowSoundForm(true);
}

void OptionsCommands::SoundSwitches()
{
    // Without an opening sound file set, the command does nothing.
    if (settings_.SoundFile[SoundOpening].isEmpty())
        return;
    ShowSoundForm(false);
}

void OptionsCommands::BackgroundColor()
{
    Sounds().PlayEvent(SoundFunction);
    frmColor form(settings_, [this] { board_.PointerOntoMenuBar(); });
    PlaceOver(&form, board_.TopLeftTwips());
    // The warning comes before the palette, since the colour only applies from the next question
    // chosen.
    Platform::dialogs().MsgBox(QStringLiteral("変更色は次の問題選択時から有効になります！"), Dialogs::Buttons::Ok,
                               Dialogs::Icon::Exclamation, QStringLiteral("背景色変更"));
    // A cancelled choice then changes nothing.
    settings_.FormColor = board_.BoardBackColor();
    form.PointToPalette();
    Platform::dialogs().ShowModal(&form);
    // The flag is set however the form was left.
    ColorChangePending = true;
}

void OptionsCommands::CrossLines(int index)
{
    // Index 0 is "on". Lines appear at once only during live input in Man mode with a question in
    // play; otherwise they wait.
    settings_.LineMarkMode = index == 0;
    if (!settings_.LineMarkMode)
        board_.ShowPointerLines(false);
    else if (session_.PlayInput == PlayInputState::Live && session_.SolveMode == SolveMode::Man &&
             session_.question.QuestionState)
        board_.ShowPointerLines(true);
    // The item chosen carries the check mark, whichever was checked before.
    board_.MirrorSettingsInMenus();
    AskSaveCrossLine(settings_);
}

void OptionsCommands::EndMessage(int index)
{
    Sounds().PlayEvent(SoundFunction);
    settings_.EndMessageDisplay = index == 0;
    board_.MirrorSettingsInMenus();
    WriteSettings(settings_);
}

void OptionsCommands::LineStyle()
{
    LineStyleCommand(settings_);
}

void OptionsCommands::Bgm(int index)
{
    // The menu index is passed to the sound player as it stands.
    Sounds().BGM_On_Off_Click(index);
}

} // namespace velin
