#pragma once
// The opening form: reads the settings, checks that the question folder
// holds question files, plays the opening sound and builds a small snake
// picture cell by cell while the hidden board form is prepared. The sound
// and the board form wait for the form's first paint. It reads the settings
// into the run's settings object and loads the board with the run's objects.
#include "play/LayoutValues.h"
#include "session/PlaySession.h"
#include "settings/Settings.h"

#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>

class QLabel;
class QPushButton;

namespace velin {

class frmOpening : public QWidget {
    Q_OBJECT
    Settings& settings_;
    PlaySession& session_;
    LayoutValues& sizes_;

public:
    frmOpening(Settings& settings, PlaySession& session, LayoutValues& sizes, QWidget* parent = nullptr);

    static constexpr std::array<int16_t, 25> SnakeOrder = {2, 6,  7,  8,  22, 16, 21, 12, 17, 3, 13, 18, 23,
                                                           0, 10, 11, 14, 15, 19, 20, 24, 5,  1, 4,  9};

    QLabel* lblTitle = nullptr;
    std::array<QLabel*, 25> imgSnake{};
    QLabel* imgHelp = nullptr;
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdStop = nullptr;
    QTimer tmTimer;

    QString OpeningFolder;
    // The start button was pressed: the unload goes on to the board.
    bool StartPressed = false;
    int16_t SnakeStep = 0;
    // True once the form has unloaded (the start button or the program's end).
    bool Unloaded = false;

    void Form_Load();
    void cmdStart_Click();
    void cmdStop_Click();
    void Form_Unload();
    void tmTimer_Timer();
    void imgHelp_Click();

    // Gives the title the first font of the preferred list that the system
    // accepts; returns the chosen family, or empty when none was accepted.
    QString Font_Affirmation();
    // Makes sure the question folder holds question files; true when a probe
    // file was found (its full path is then in OpeningFolder).
    bool FilesCheck();
    // The large layout for large-font displays.
    void UseLargeLayout();
    // What the loaded form does once it has been painted for the first time:
    // the opening sound, the animation's pictures, then the hidden board
    // form (PrepareBoard). Once.
    void AfterFirstPaint();
    // Loads the board form without showing it and sizes it (NonoForm_Ini);
    // once, and before anything uses the board form.
    void PrepareBoard();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void LoadSnakePictures();

    bool snakeLoaded_ = false;
    bool loaded_ = false;
    bool firstPaintSeen_ = false;
    bool afterFirstPaintDone_ = false;
    bool boardPrepared_ = false;
};

} // namespace velin
