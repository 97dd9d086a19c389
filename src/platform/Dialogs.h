#pragma once
// Every modal step of the game: message boxes, the input box and showing a
// form modally. The real implementation uses Qt's dialogs; tests install a
// script of answers and read back a log of every text and title shown.
#include <QRect>
#include <QString>
#include <optional>

class QWidget;

namespace velin {

class Dialogs {
public:
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
    enum class Icon { None, Critical, Question, Exclamation, Information };
    enum class Answer { Ok, Cancel, Yes, No, Retry };

    // How a message box stands, beyond its text, buttons, icon and title.
    struct BoxOptions {
        // The button Return presses; the first one when none is named.
        std::optional<Answer> defaultButton;
        // What the box is about, in the screen's pixels: the box stands
        // beside it rather than over it, where the screen leaves room.
        QRect keepClear;
        // The window that shows it: the box stands beside the whole window
        // when the screen has room for that.
        QRect keepClearWindow;
    };

    virtual ~Dialogs() = default;
    // An empty title means the program's own name.
    virtual Answer MsgBox(const QString& text, Buttons buttons, Icon icon, const QString& title,
                          const BoxOptions& options) = 0;
    Answer MsgBox(const QString& text, Buttons buttons, Icon icon, const QString& title)
    {
        return MsgBox(text, buttons, icon, title, BoxOptions{});
    }
    virtual std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& initial) = 0;
    // Shows `form` and returns once it is hidden again.
    virtual void ShowModal(QWidget* form) = 0;
    // The platform's chooser of a file to read, starting in `folder` and
    // offering the files `filter` names ("画像 (*.png *.jpg)"); nothing when
    // it was cancelled. Where no chooser is offered, it counts as cancelled.
    virtual std::optional<QString> OpenFileName(const QString& title, const QString& folder, const QString& filter)
    {
        (void)title;
        (void)folder;
        (void)filter;
        return std::nullopt;
    }
};

class QtDialogs final : public Dialogs {
public:
    using Dialogs::MsgBox;
    Answer MsgBox(const QString& text, Buttons buttons, Icon icon, const QString& title,
                  const BoxOptions& options) override;
    std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& initial) override;
    void ShowModal(QWidget* form) override;
    std::optional<QString> OpenFileName(const QString& title, const QString& folder, const QString& filter) override;
};

// The program's name, used as the title of a box that has none of its own.
QString ProgramTitle();

} // namespace velin
