#pragma once
// The sound settings form. In switch mode (not in file mode) each
// event's row shows "On" or "Off" and a click flips it; in file mode each
// row shows its file name (a long one scrolled by the row's bar) and a click
// opens the file selection form as the sound picker. OK copies the edits to
// the settings and saves them; Cancel and closing the window discard them.
// The form is built anew for each command and destroyed after it.
#include "settings/Settings.h"

#include <QString>
#include <QWidget>
#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace velin {

class frmFileSel;

class frmSound : public QWidget {
    Q_OBJECT
public:
    // Loads the form for `settings`: in file mode (it edits the sound files)
    // with the file selection form as `picker`, in switch mode without
    // (nullptr). `pointBack` runs as the form closes, however it is left: the
    // caller moves the pointer to where the person goes on (the board's menu
    // bar).
    frmSound(Settings& settings, frmFileSel* picker, std::function<void()> pointBack);
    ~frmSound() override;

    static constexpr int kOptions = kSoundEvents + 1;
    std::array<QRadioButton*, kOptions> optKind{};
    std::array<QLabel*, kSoundEvents> lblCase{};
    std::array<QScrollBar*, kSoundEvents> hsbScroll{};
    QGroupBox* fraSoundChange = nullptr;
    QLabel* lblTitle1 = nullptr; // "サウンド種類"
    QLabel* lblTitle2 = nullptr;
    QPushButton* cmdSoundOk = nullptr;
    QPushButton* cmdSoundCancel = nullptr;

    // Form-level state.
    std::array<QString, kSoundEvents> SwitchEdit;
    // The files being edited, kept in the settings only by OK.
    std::array<QString, kSoundEvents> FileEdit;
    std::array<QString, kSoundEvents> EventCaption;
    std::array<QString, kSoundEvents> LongName;
    QString LastSoundFolder;

    bool FileMode() const { return fileMode_; }

    // Events.
    void optKind_Click(int index);
    void hsbScroll_Change(int index);
    void cmdSoundOk_Click();
    void cmdSoundCancel_Click();

    // Pointer guidance onto an option or onto OK, on this form where it stands.
    void PointToOption(int index);
    void PointToOk();
    // The width of a text in a row's label, in twips.
    double TextWidth(const QString& text) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowFileName(int index);
    void PickFile(int index);
    void Form_Unload();
    void ShowSwitchMode();

    Settings& settings_;
    frmFileSel* picker_;
    std::function<void()> pointBack_;
    bool fileMode_ = false;
    // The event whose file the picker is choosing.
    int editIndex_ = 0;
    bool unloaded_ = false;
};

} // namespace velin
