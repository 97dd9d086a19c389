#pragma once
// The Options menu's commands: the sound settings form in its two modes and
// the background colour form, each placed over the board's top left corner,
// where the pointer guidance measures them; the background music,
// cross-line, grid line style and end message switches. They work on the
// run's settings (and, for the sound files' picker, its play session and
// layout values) and reach the board through the few doors of
// OptionsCommands::Board, which the board form implements.
#include "play/LayoutValues.h"
#include "session/PlaySession.h"
#include "settings/Settings.h"

#include <QPointF>
#include <cstdint>
#include <utility>

namespace velin {

class OptionsCommands {
public:
    // What the options need of the board.
    class Board {
    public:
        // The board window's outer top left corner, in twips.
        virtual QPointF TopLeftTwips() const = 0;
        virtual void PointerOntoMenuBar() = 0;
        // The background colour the board is drawn in now.
        virtual int32_t BoardBackColor() const = 0;
        // The cross lines shown or hidden; they follow the pointer.
        virtual void ShowPointerLines(bool visible) = 0;
        // The option menus' check marks as the settings say.
        virtual void MirrorSettingsInMenus() = 0;

    protected:
        ~Board() = default;
    };

    OptionsCommands(Settings& settings, PlaySession& session, const LayoutValues& sizes, Board& board)
        : settings_(settings), session_(session), sizes_(sizes), board_(board)
    {}

    // The sound form choosing the sound files, and switching the sounds.
    void SoundFiles();
    void SoundSwitches();
    void BackgroundColor();
    // The menus' items: index 0 switches on, 1 off.
    void CrossLines(int index);
    void EndMessage(int index);
    void LineStyle();
    void Bgm(int index);

    // True once a colour has been chosen and until a question is opened,
    // which takes it: the board is drawn in the new colour from then on.
    bool ColorChangePending = false;
    // Whether a chosen colour waits for the next question; it is taken.
    bool TakeColorChange() { return std::exchange(ColorChangePending, false); }

private:
    void ShowSoundForm(bool fileMode);

    Settings& settings_;
    PlaySession& session_;
    const LayoutValues& sizes_;
    Board& board_;
};

} // namespace velin
