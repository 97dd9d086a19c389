#pragma once
// How the game's small windows meet the keyboard and the window manager.
// Where the game was made, a dialog closes with Escape and a window drawn to
// one size offers no maximise box; Qt gives this only to QDialog, and the
// game's forms are plain widgets shown modally through Dialogs.
class QPushButton;
class QWidget;

namespace velin::DialogWindow {

// Escape closes `window` as its close box does (the form's closeEvent says
// what that means: OK, 閉じて戻る, ...). Return that the focused control
// leaves unused presses `defaultButton`, when one is given and it is enabled.
void UseDialogKeys(QWidget* window, QPushButton* defaultButton = nullptr);

// The window keeps the size the game gives it: its frame carries only a
// close box (no maximise, no minimise) and cannot be dragged to another
// size. Twips::MoveWindow still sizes it, and it stays fixed at that size.
void FixSize(QWidget* window);
bool IsFixedSize(const QWidget* window);

} // namespace velin::DialogWindow
