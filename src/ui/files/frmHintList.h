#pragma once
// The hint list "問題のヒントリスト": every question file of the question
// folder with its difficulty and hint, the cleared ones marked "*", the
// selected one's comment and file name, and a button that opens it. The list
// is built once per run (HintList, with a progress bar) and later openings
// show it from memory.
#include "puzzle/HintList.h"
#include "puzzle/PlayHistory.h"
#include "session/PlaySession.h"
#include "settings/Settings.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace velin {

class frmHintList : public QWidget {
    Q_OBJECT
    const Settings& settings_;
    PlaySession& session_;

public:
    frmHintList(const Settings& settings, PlaySession& session, QWidget* parent = nullptr);
    ~frmHintList() override;

    QListWidget* lstHint = nullptr;
    QLabel* lblFileName = nullptr;
    QLabel* lblAdviceValue = nullptr;
    QLabel* picStatus = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdReturn = nullptr;
    QTimer tmrWait; // one-shot, 100 ms: builds the list once the form shows

    // The list kept for later openings (while HintListResume holds).
    HintList& Memory() { return session_.HintMemory; }
    int HintLast = -1;

    // Fills the list from memory or starts the build; false when the form
    // must not be shown (no question folder).
    bool Form_Load();
    // Loads the form and shows it modally, centred on `owner`; returns the
    // path of the question chosen to be opened, if one was.
    std::optional<QString> ShowToOpen(QWidget* owner);
    // The question the last showing ended with, if one was chosen.
    const std::optional<QString>& Chosen() const { return chosen_; }
    void tmrWait_Timer();
    void lstHint_Click();
    void cmdOpen_Click();
    void cmdReturn_Click();
    // Draws the progress bar for a fraction 0..1; `allowEnds` lets it show
    // 0 % and 100 %.
    void UpdateStatus(double fraction, bool allowEnds);
    // The personal bests for the list's last column (a damaged file is said once a run).
    PlayHistory LoadBests();
    const QImage& StatusImage() const { return statusImage_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::optional<QString> chosen_;
    QImage statusImage_;
    int shownBarWidth_ = -2;
    QString shownText_;
    // When the bar was last painted on the screen.
    static constexpr qint64 kStatusPaintMs = 20;
    QElapsedTimer shownAt_;
};

// Loaded with the run's objects (the board's) when it is not.
frmHintList& HintListForm(const Settings& settings, PlaySession& session);
frmHintList* HintListFormIfLoaded();
void UnloadHintListForm();

} // namespace velin
