#pragma once
// The View menu's commands: the web page window, and the loaded question's
// comment and difficulty in the information window, centred on the board.
// They read the run's play session and need of the board only its window.
#include "session/PlaySession.h"

#include <QString>

class QWidget;

namespace velin {

class ViewCommands {
public:
    ViewCommands(const PlaySession& session, QWidget& board) : session_(session), board_(board) {}

    void WebBrowser();
    // The comment with the stars ("「一言」" when none is loaded).
    void Comment();
    void Difficulty();
    // A message in the information window over the board; an empty title
    // keeps the window's own caption.
    void InfBox(const QString& message, const QString& title = QString());

private:
    const PlaySession& session_;
    QWidget& board_;
};

} // namespace velin
