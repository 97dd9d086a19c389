// The open commands driven without the board form: a stand-in board records
// what they ask of it.
#include "ui/files/FileCommands.h"
#include "BoardFixture.h"
#include "platform/Colors.h"
#include "platform/Surface.h"

using namespace velin;
using namespace velin::test;

namespace {

struct StandInBoard : FileCommands::Board {
    bool solverBusy = false;
    bool loads = true;
    int playsEnded = 0;
    int loadsAsked = 0;
    std::vector<bool> startsOffered; // `show` of each offer
    bool stateAtLoad = false;
    PlaySession* session = nullptr;
    Surface surface;

    QWidget* OwnerWindow() override { return nullptr; }
    bool SolverBusy() const override { return solverBusy; }
    void EndPlay() override { ++playsEnded; }
    void EnableFormPrint() override {}
    void TakeChosenColor() override {}
    bool LoadBoardQuestion() override
    {
        ++loadsAsked;
        stateAtLoad = session->question.QuestionState;
        return loads;
    }
    Surface& SurfaceToDraw() override { return surface; }
    void OfferStart(bool show) override { startsOffered.push_back(show); }
};

class FileCommandsAlone : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        board.session = &session;
    }
    StandInBoard board;
    FileCommands commands{settings, session, sizes, board};
};

TEST_F(FileCommandsAlone, NothingOpensUnderARunningSolver)
{
    board.solverBusy = true;
    // Neither the picker nor the hint list is shown.
    platform.dialogs.modalScripts.push_back([](QWidget*) { ADD_FAILURE() << "a form was shown"; });
    commands.OpenQuestion();
    commands.OpenFromHintList();
    EXPECT_EQ(board.playsEnded, 0);
    EXPECT_EQ(board.loadsAsked, 0);
    EXPECT_TRUE(board.startsOffered.empty());
    platform.dialogs.modalScripts.clear();
}

TEST_F(FileCommandsAlone, StartIsOfferedOnlyForAQuestionLoaded)
{
    for (const bool loads : {true, false}) {
        SCOPED_TRACE(loads);
        board.loads = loads;
        board.startsOffered.clear();
        session.question.QuestionState = false;
        EXPECT_EQ(commands.LoadQuestionForStart(), loads);
        // The question is ready to start when the board reads it.
        EXPECT_TRUE(board.stateAtLoad);
        EXPECT_EQ(board.startsOffered, loads ? std::vector<bool>{true} : std::vector<bool>{});
        // Whatever the load did, the board draws solid green marks again.
        EXPECT_EQ(board.surface.FillStyle, Surface::FillSolid);
        EXPECT_EQ(board.surface.FillColor, QBColor(2));
    }
}

} // namespace
