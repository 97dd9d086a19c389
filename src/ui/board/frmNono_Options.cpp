// The board's Options menu and the settings it mirrors: the sound settings
// form in its two modes and the background colour form, each placed over the
// board's top left corner, where the pointer guidance measures them; the
// background music, cross-line, grid line style and end message switches.
#include "media/SoundPlayer.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "platform/Screen.h"
#include "platform/Surface.h"
#include "platform/Twips.h"
#include "ui/board/frmNono.h"
#include "ui/files/frmFileSel.h"
#include "ui/options/SettingsCommands.h"
#include "ui/options/frmColor.h"
#include "ui/options/frmSound.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QRadioButton>

namespace velin {

namespace {

void PlaceOverBoard(QWidget* form, const frmNono& board)
{
    Twips::MoveWindow(form, board.FormLeft(), board.FormTop(), Twips::Width(form), Twips::Height(form));
}

void ShowSoundForm(frmNono& board, bool fileMode)
{
    Sounds().PlayEvent(SoundFunction);
    frmFileSel* picker = fileMode ? &FileSelForm(board.GameSettings(), board.Session(), board.Sizes()) : nullptr;
    frmSound form(board.GameSettings(), picker, [&board] { board.PointToMenuBar(); });
    PlaceOverBoard(&form, board);
    form.PointToOption(0);
    Platform::dialogs().ShowModal(&form);
    if (fileMode) {
        // However the form was left, the picker lists question files again.
        if (frmFileSel* picker = FileSelFormIfLoaded())
            if (picker->SoundConfiguration)
                picker->ConfigureBackForQuestion();
    }
}

} // namespace

void frmNono::MenuOptionSound_Click()
{
    ShowSoundForm(*this, true);
}

void frmNono::MenuOptionSoundChange_Click()
{
    if (settings_.SoundFile[SoundOpening].isEmpty())
        return;
    ShowSoundForm(*this, false);
}

void frmNono::MenuOptionColor_Click()
{
    Sounds().PlayEvent(SoundFunction);
    frmColor form(settings_, [this] { PointToMenuBar(); });
    PlaceOverBoard(&form, *this);
    Platform::dialogs().MsgBox(QStringLiteral("変更色は次の問題選択時から有効になります！"), Dialogs::Buttons::Ok,
                               Dialogs::Icon::Exclamation, QStringLiteral("背景色変更"));
    // A cancelled choice then changes nothing.
    settings_.FormColor = surface.BackColor;
    form.PointToPalette();
    Platform::dialogs().ShowModal(&form);
    ColorChangePending = true;
}

void frmNono::ShowSettingsInMenus()
{
    MarkOn_Off[0]->setChecked(settings_.LineMarkMode);
    MarkOn_Off[1]->setChecked(!settings_.LineMarkMode);
    On_Off[0]->setChecked(settings_.EndMessageDisplay);
    On_Off[1]->setChecked(!settings_.EndMessageDisplay);
    ClueGrey_On_Off[0]->setChecked(settings_.Extra.ClueGreying());
    ClueGrey_On_Off[1]->setChecked(!settings_.Extra.ClueGreying());
}

void frmNono::ShowBgmMenu()
{
    const SoundPlayer& sounds = Sounds();
    BGM_On_Off[0]->setChecked(sounds.BgmOnChecked());
    BGM_On_Off[1]->setChecked(!sounds.BgmOnChecked());
    menuBgm->setEnabled(sounds.BgmMenuEnabled());
}

void frmNono::MarkOn_Off_Click(int index)
{
    settings_.LineMarkMode = index == 0;
    if (!settings_.LineMarkMode)
        ShowCrossLines(false);
    else if (session_.PlayInput == PlayInputState::Live && session_.SolveMode == SolveMode::Man &&
             session_.question.QuestionState)
        ShowCrossLines(true);
    // The item chosen carries the check mark, whichever was checked before.
    ShowSettingsInMenus();
    AskSaveCrossLine(settings_);
}

void frmNono::On_Off_Click(int index)
{
    Sounds().PlayEvent(SoundFunction);
    settings_.EndMessageDisplay = index == 0;
    ShowSettingsInMenus();
    WriteSettings(settings_);
}

void frmNono::MenuLineStyle_Click()
{
    LineStyleCommand(settings_);
}

void frmNono::BGM_On_Off_Click(int index)
{
    Sounds().BGM_On_Off_Click(index);
}

} // namespace velin
