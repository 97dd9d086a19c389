#pragma once
// The board before its first question: the opening picture with its hint and
// answer under it, and the instruction label in its frame beside them. The
// first question drawn replaces them for the rest of the run. The board
// watches the picture and the label for the right button, which opens the
// File menu.
#include "play/BoardLayout.h"
#include "play/LayoutValues.h"

class QFrame;
class QLabel;
class QObject;
class QWidget;

namespace velin {

class IdleBoard {
public:
    // The controls on the canvas at their designed places; `watcher` gets
    // the picture's and the label's events.
    void Build(QWidget* canvas, QObject* watcher);
    // The picture and its texts placed and sized for the screen class, the
    // instruction label's font fitted to it.
    void Place(const LayoutValues& sizes);
    // The label and its frame where the idle layout for the screen puts them.
    void PlaceComment(const IdleBoardLayout& idle);
    void Hide();
    bool Shown() const;

    QLabel* Picture() const { return imgSnake_; }
    QLabel* Hint() const { return lblIdleHint_; }
    QLabel* Answer() const { return lblIdleAnswer_; }
    QLabel* Comment() const { return lblComent_; }
    QFrame* CommentFrame() const { return shpComent_; }

private:
    QLabel* imgSnake_ = nullptr;      // the opening picture
    QLabel* lblIdleHint_ = nullptr;   // "ヒント　爬虫類"
    QLabel* lblIdleAnswer_ = nullptr; // "答　え　へ　び"
    QLabel* lblComent_ = nullptr;     // the instruction label
    QFrame* shpComent_ = nullptr;     // the shape framing it
};

} // namespace velin
