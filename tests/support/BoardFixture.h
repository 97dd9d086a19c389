#pragma once
// A fresh board form for one test, on a 640 x 480 screen unless the test
// says otherwise, with question files written into a temporary folder. The
// fixture owns the settings, the play session and the layout values the
// board works on, as the app does in a run; a test reads and sets them there.
#include "Fixtures.h"
#include "TestPlatform.h"
#include "app/SubMain.h"
#include "media/SoundPlayer.h"
#include "platform/Twips.h"
#include "ui/board/dlgInformation.h"
#include "ui/board/frmEndMsg.h"
#include "ui/board/frmNono.h"
#include "ui/files/frmFileSel.h"
#include "ui/files/frmHintList.h"

#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

namespace velin::test {

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Sounds().Reset();
        Sounds().UseSettings(&settings);
        sizes = LayoutValues::ForScreenHeight(platform.screen.height);
        settings.QuestionFolder = questions.Path();
        settings.HomeFolder = questions.Path();
        // The board resets the play state as it loads.
        NonoForm(settings, session, sizes);
    }
    void TearDown() override
    {
        UnloadHintListForm();
        UnloadInformationForm();
        UnloadFileSelForm();
        UnloadEndMsgForm();
        UnloadNonoForm();
        Sounds().Reset();
        Sounds().UseSettings(nullptr);
    }
    frmNono& Board() { return NonoForm(settings, session, sizes); }
    // What the board hands the forms of its Options menu: the pointer goes
    // back onto its menu bar as they close.
    static void PointBackToBoard() { NonoForm().PointToMenuBar(); }

    // Writes a question for `picture` (rows of '#' and '.') and loads it.
    QString WriteQuestion(const QString& name, const QStringList& picture,
                          const QString& title = QStringLiteral("テスト"))
    {
        return questions.WriteAnsi(name, QuestionLines(RowCluesOf(picture), ColumnCluesOf(picture), title));
    }
    bool Load(const QString& path)
    {
        session.question.QuestionPath = path;
        session.question.QuestionState = true;
        return Board().LoadQuestion();
    }
    // Loads the picture and starts a person's play.
    void StartMan(const QStringList& picture)
    {
        session.SolveMode = SolveMode::Man;
        session.DefaultSolveMode = SolveMode::Man;
        session.InputSwitch = true;
        ASSERT_TRUE(Load(WriteQuestion(QStringLiteral("nono001.dat"), picture)));
        Board().StartButton()->setEnabled(true);
        Board().cmdStart_Click();
    }
    // A press on cell (r0, c0) and a release on (r1, c1).
    void Drag(int r0, int c0, int r1, int c1, int button = 1, int shift = 0)
    {
        const GridGeometry grid = Board().Layout().Grid();
        Board().Form_MouseDown(button, shift, grid.CellCentreX(c0), grid.CellCentreY(r0));
        Board().Form_MouseUp(button, shift, grid.CellCentreX(c1), grid.CellCentreY(r1));
    }
    void Click(int r, int c, int button = 1, int shift = 0) { Drag(r, c, r, c, button, shift); }

    TestPlatform platform;
    Settings settings;
    PlaySession session;
    LayoutValues sizes;
    // A "Question" folder, so that the backup and the clear record land in
    // the test's own folder above it.
    TempFolder questions{QStringLiteral("Question")};
};

} // namespace velin::test
