/*
 * Tests the question-making job started from the board's menu. The job opens a registration form,
 * may run a reference picker and a solve of the chosen question, and finally writes the drawing as
 * a question file. The MakeQuestion fixture queues one scripted action per modal form in
 * platform.dialogs.modalScripts, and the forms take them in the order they open. Message-box
 * answers are preset in platform.dialogs.answers. Whatever a scripted form saw is copied into
 * fixture fields so the tests can assert on it after MenuQuestionMake_Click returns. The tests
 * then check the box log, the session, the board cells and the written file.
 */
#include "BoardFixture.h"
#include "platform/AnsiText.h"
#include "platform/Colors.h"
#include "platform/Twips.h"
#include "puzzle/BackupFile.h"
#include "puzzle/FileNames.h"
#include "puzzle/QuestionFile.h"
#include "ui/authoring/frmEntry.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

using namespace velin;
using namespace velin::test;

namespace {

// A 10 x 10 picture the solver finishes by line logic, over more than one
// cycle, so that a stop requested during the solve arrives before the end.
const QStringList kFish{"..........", "...####...", "..######..", ".###.####.", "##########",
                        "##########", ".########.", "..######..", "...####...", ".........."};

using Modal = std::function<void(QWidget*)>;

class MakeQuestion : public BoardTest {
protected:
    // Runs the base fixture first so that settings, session and the questions folder exist before
    // they are adjusted here.
    void SetUp() override
    {
        BoardTest::SetUp();
        // The backup lives in the folder above HomeFolder: keep it inside
        // the test's own folder.
        QDir(questions.Path()).mkdir(QStringLiteral("home"));
        // HaltDataPath is derived from HomeFolder, so pointing HomeFolder at a subfolder puts the
        // backup file into the questions folder itself.
        settings.HomeFolder = questions.File(QStringLiteral("home/"));
        // With this prefix and the file number "100" typed by every Register script, the written
        // question is velin100.dat, which is the file the tests read back.
        settings.QuestionPrefix = QStringLiteral("velin");
        // Both modes start as Pc so the tests can show that making a question switches SolveMode
        // to Man while DefaultSolveMode stays Pc.
        session.DefaultSolveMode = SolveMode::Pc;
        session.SolveMode = SolveMode::Pc;
        // Every test has this fish available as nono001.dat, the file its pickers choose.
        WriteQuestion(QStringLiteral("nono001.dat"), kFish, QStringLiteral("さかな！"));
    }
    void TearDown() override
    {
        // The registration form is unloaded before the base fixture tears down the board and
        // platform it was shown over.
        UnloadEntryForm();
        BoardTest::TearDown();
    }
    // Scripts are consumed first-in, first-out as modals open, so the order of Script calls must
    // match the order in which the job opens its forms; tests check the queue is empty to prove
    // every expected form appeared.
    void Script(Modal modal) { platform.dialogs.modalScripts.push_back(std::move(modal)); }

    // The registration form: register a question of the given size (or,
    // for a form reopened after a reference, with the sizes it shows).
    static Modal Register(int rows = 0, int columns = 0)
    {
        // Only empty boxes are filled, so a form reopened after a reference keeps the reference's
        // title, answer and difficulty. Sizes are typed only when rows is positive, because the
        // reopened form shows them locked. The file number is always 100.
        return [rows, columns](QWidget* form) {
            auto* f = static_cast<frmEntry*>(form);
            if (f->txtTitle->text().isEmpty())
                f->txtTitle->setText(QStringLiteral("かお"));
            if (f->txtAnswer->text().isEmpty())
                f->txtAnswer->setText(QStringLiteral("えがお"));
            if (f->txtNando->text().isEmpty())
                f->txtNando->setText(QStringLiteral("2"));
            if (rows > 0) {
                f->txtLine->setText(QString::number(rows));
                f->txtColumn->setText(QString::number(columns));
            }
            f->txtFile->setText(QStringLiteral("100"));
            f->cmdSet_Click();
        };
    }
    static Modal Cancel()
    {
        return [](QWidget* form) { static_cast<frmEntry*>(form)->cmdReset_Click(); };
    }
    static Modal Reference()
    {
        return [](QWidget* form) { static_cast<frmEntry*>(form)->cmdReference_Click(); };
    }
    // The picker: choose a question file, the suspended puzzle, or cancel.
    Modal Pick(const QString& name)
    {
        // Records whether the mode frame and the sound list were visible, then selects the exact
        // entry and clicks it before OK, as a user would. The ASSERT only leaves the lambda, but
        // it still fails the test when the name is missing or duplicated.
        return [this, name](QWidget* form) {
            auto* f = static_cast<frmFileSel*>(form);
            pickerModeShown.push_back(!f->fraMode->isHidden());
            pickerSoundsShown.push_back(!f->lstFile->isHidden());
            const auto items = f->filFile->findItems(name, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1) << name.toStdString();
            f->filFile->setCurrentItem(items.first());
            f->filFile_Click();
            f->cmdOk_Click();
        };
    }
    static Modal PickSuspended()
    {
        return [](QWidget* form) { static_cast<frmFileSel*>(form)->cmdHalt_Click(); };
    }
    static Modal CancelPicker()
    {
        return [](QWidget* form) { static_cast<frmFileSel*>(form)->CmdCancel_Click(); };
    }
    // What the reopened registration form shows, then `then`.
    Modal Reopened(Modal then)
    {
        // The five texts and the lock state are captured before `then` runs, because `then` may
        // register or cancel and close the form.
        return [this, then](QWidget* form) {
            auto* f = static_cast<frmEntry*>(form);
            reopenedTexts = {f->txtTitle->text(), f->txtAnswer->text(), f->txtNando->text(), f->txtLine->text(),
                             f->txtColumn->text()};
            reopenedLocked = !f->txtLine->isEnabled() && !f->txtColumn->isEnabled();
            then(form);
        };
    }
    // 問題 参照, the fish chosen and accepted, the form registered again:
    // the fish is the starting drawing.
    void StartFromTheFish()
    {
        Script(Reference());
        Script(Pick(QStringLiteral("nono001.dat")));
        Script(Reopened(Register()));
        platform.dialogs.answers = {Dialogs::Answer::Yes};
        Board().MenuQuestionMake_Click();
    }
    // Presses Stop once the reference solve is under way.
    void StopDuringTheSolve()
    {
        // A zero-delay timer re-posts itself on every turn of the event loop until the solver
        // reports it is running, and only then presses Stop. This relies on the solve spinning the
        // event loop between its cycles.
        QTimer::singleShot(0, &Board(), [this] {
            if (!Board().SolverRunning())
                return StopDuringTheSolve();
            Board().MenuStop_Click();
        });
    }
    QStringList BoxTexts() const
    {
        QStringList texts;
        for (const auto& box : platform.dialogs.Boxes())
            texts << box.text;
        return texts;
    }
    // Board cells are 1-based, rows and columns 1..10, matching the fish's size. The count is 0
    // exactly when the solve or the drawing decided every cell.
    int Undecided() const
    {
        int n = 0;
        for (int r = 1; r <= 10; ++r)
            for (int c = 1; c <= 10; ++c)
                n += NonoForm().Puzzle().Board[r][c] == kUndecided;
        return n;
    }
    // kFish strings are 0-based, hence r - 1 and c - 1; '#' must be kFilled and any other
    // character kBlank.
    bool BoardShowsTheFish() const
    {
        for (int r = 1; r <= 10; ++r)
            for (int c = 1; c <= 10; ++c)
                if (NonoForm().Puzzle().Board[r][c] != (kFish[r - 1][c - 1] == u'#' ? kFilled : kBlank))
                    return false;
        return true;
    }

    // One entry per picker shown, in order, so {false} means exactly one picker, with its mode
    // frame hidden.
    std::vector<bool> pickerModeShown;
    std::vector<bool> pickerSoundsShown;
    QStringList reopenedTexts;
    // True only when both the row and column boxes were disabled on the reopened form.
    bool reopenedLocked = false;
};

// The box that asks whether to accept the picture now shown; kStopQuestion is the box raised when
// Stop is pressed during the reference solve.
const QString kAccept = QStringLiteral("参照イラストは現在の表示で宜しいですか！");
const QString kStopQuestion = QStringLiteral("参照イラストは現在の中途表示を使用しますか！");

} // namespace

TEST_F(MakeQuestion, RegisteredValuesGiveAnEmptyDrawingBoardWhoseDrawingIsWrittenAsTheQuestion)
{
    frmNono& b = Board();
    // A 2 x 3 question with no reference; the drawing board starts empty, so row 1 and column 3
    // have a clue count of 0.
    Script(Register(2, 3));
    b.MenuQuestionMake_Click();

    EXPECT_EQ(session.JobMode, JobMode::Private);
    EXPECT_EQ(b.StartButton()->text(), QStringLiteral("処 理"));
    EXPECT_TRUE(b.StartButton()->isEnabled());
    EXPECT_EQ(session.SolveMode, SolveMode::Man);
    EXPECT_TRUE(session.InputSwitch);
    EXPECT_EQ(b.Session().PlayInput, PlayInputState::Waiting);
    EXPECT_EQ(session.DefaultSolveMode, SolveMode::Pc);
    EXPECT_EQ(b.Puzzle().RowClues[1][0], 0);
    EXPECT_EQ(b.Puzzle().ColumnClues[3][0], 0);

    // The first press begins drawing; the caption becomes "登 録" only once every cell is decided.
    b.cmdStart_Click();
    const QStringList drawing{"#.#", "###"};
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c)
            Click(r, c, drawing[r - 1][c - 1] == u'#' ? 1 : 2);
    ASSERT_EQ(b.StartButton()->text(), QStringLiteral("登 録"));
    b.cmdStart_Click();

    AnsiReader reader(questions.File(QStringLiteral("velin100.dat")));
    QStringList lines;
    QString line;
    // Reading stops at the end of the file or at the first line that fails to read.
    while (!reader.AtEnd() && reader.ReadLine(line))
        lines << line;
    // The written head is the title with "！" appended, the answer with "でした。" appended, an empty
    // comment line, the difficulty, then the row and column counts. The clues follow: rows "#.#"
    // gives 1/1 and "###" gives 3; columns ## gives 2, .# gives 1 and ## gives 2.
    EXPECT_EQ(lines, (QStringList{"かお！", "えがおでした。", "", "2", "2", "3", "1/1", "3", "2", "1", "2"}));
}

TEST_F(MakeQuestion, CancelAtTheRegistrationFormPutsTheLoadedValuesBack)
{
    ASSERT_TRUE(Load(questions.File(QStringLiteral("nono001.dat"))));
    // The form is tried first untouched and then with every value typed; either way, cancelling
    // must leave the loaded fish's values in the session.
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "after typing every value" : "with the form left empty");
        Script([typed](QWidget* form) {
            auto* f = static_cast<frmEntry*>(form);
            if (typed) {
                f->txtTitle->setText(QStringLiteral("かお"));
                f->txtAnswer->setText(QStringLiteral("えがお"));
                f->txtNando->setText(QStringLiteral("5"));
                f->txtLine->setText(QStringLiteral("4"));
                f->txtColumn->setText(QStringLiteral("6"));
            }
            f->cmdReset_Click();
        });
        Board().MenuQuestionMake_Click();

        EXPECT_TRUE(session.JobMode == JobMode::Play);
        EXPECT_EQ(session.question.QuestionTitle, QStringLiteral("さかな！"));
        EXPECT_EQ(session.question.AnswerName, QStringLiteral("こたえ"));
        EXPECT_EQ(session.question.Difficulty, 3);
        EXPECT_EQ(session.question.RowCount, 10);
        EXPECT_EQ(session.question.ColumnCount, 10);
        // The picker's resume button must be hidden and disabled again after a cancelled job, so
        // that a later picker does not inherit it.
        EXPECT_TRUE(FileSelForm(settings, session, sizes).cmdHalt->isHidden());
        EXPECT_FALSE(FileSelForm(settings, session, sizes).cmdHalt->isEnabled());
    }
}

TEST_F(MakeQuestion, TheResumeButtonIsOfferedOnlyWhenTheBackupCanBeOpened)
{
    // The no-backup pass runs first because the backup written in the second pass is never
    // removed.
    for (const bool backup : {false, true}) {
        SCOPED_TRACE(backup ? "with a backup" : "without one");
        if (backup) {
            BackupData data;
            data.QuestionPath = questions.File(QStringLiteral("nono001.dat"));
            data.RowCount = 10;
            data.ColumnCount = 10;
            ASSERT_TRUE(BackupFile::Write(FileNames::HaltDataPath(settings.HomeFolder), data));
        }
        bool shown = false;
        bool enabled = false;
        // This script runs on the registration form, yet it reads the picker's resume button,
        // which is already set up while the form is shown.
        Script([&](QWidget* form) {
            const frmFileSel& f = FileSelForm(settings, session, sizes);
            shown = !f.cmdHalt->isHidden();
            enabled = f.cmdHalt->isEnabled();
            if (shown) {
                // Inside the form, clear of every other control.
                const QRect halt = f.cmdHalt->geometry();
                EXPECT_TRUE(f.rect().contains(halt));
                for (const QWidget* other : std::initializer_list<const QWidget*>{
                         f.cmdOk, f.CmdCancel, f.filFile, f.DirFile, f.txtFileName[0], f.lblFileList})
                    EXPECT_FALSE(halt.intersects(other->geometry())) << other->objectName().toStdString();
            }
            Cancel()(form);
        });
        Board().MenuQuestionMake_Click();
        EXPECT_EQ(shown, backup);
        EXPECT_EQ(enabled, backup);
        // Whatever was shown, the resume button is hidden again once the job is over.
        EXPECT_TRUE(FileSelForm(settings, session, sizes).cmdHalt->isHidden());
    }
}

TEST_F(MakeQuestion, AChosenQuestionIsSolvedOnTheBoardAndTheFormComesBackFilled)
{
    frmNono& b = Board();
    StartFromTheFish();

    EXPECT_EQ(pickerModeShown, std::vector<bool>{false});
    EXPECT_EQ(pickerSoundsShown, std::vector<bool>{false});
    EXPECT_TRUE(FileSelForm(settings, session, sizes).fraMode->isVisibleTo(&FileSelForm(settings, session, sizes)));
    EXPECT_EQ(BoxTexts(), QStringList{kAccept});
    EXPECT_EQ(platform.dialogs.Boxes().at(0).title, QStringLiteral("イラスト参照"));
    // Asked beside the picture it asks about.
    EXPECT_EQ(platform.dialogs.Boxes().at(0).options.keepClear, b.Authoring().PictureOnScreen());
    EXPECT_EQ(platform.dialogs.Boxes().at(0).options.keepClearWindow, b.frameGeometry());
    // The reopened form shows the fish's title without its trailing "！", its answer, its
    // difficulty and its 10 x 10 size, with the size boxes locked.
    EXPECT_EQ(reopenedTexts, (QStringList{"さかな", "こたえ", "3", "10", "10"}));
    EXPECT_TRUE(reopenedLocked);
    EXPECT_TRUE(BoardShowsTheFish());
    EXPECT_EQ(session.JobMode, JobMode::Private);
    // The question path now names the file being made, not the reference it came from.
    EXPECT_EQ(session.question.QuestionPath, questions.File(QStringLiteral("velin100.dat")));
    EXPECT_EQ(b.StartButton()->text(), QStringLiteral("処 理"));
    EXPECT_TRUE(b.StartButton()->isEnabled());
    EXPECT_FALSE(b.StartButton()->isHidden());
    EXPECT_EQ(session.SolveMode, SolveMode::Man);
    EXPECT_TRUE(session.InputSwitch);
}

TEST_F(MakeQuestion, PickersAfterTheFirst)
{
    struct Case {
        const char* name;
        std::vector<Modal> pickers;
        std::deque<Dialogs::Answer> answers;
        int registrationForms;
        bool fishAccepted;
    };
    const Case cases[] = {
        // No, then the second picker cancelled: the picture stands.
        {"No then cancel", {Pick(QStringLiteral("nono001.dat")), CancelPicker()}, {Dialogs::Answer::No}, 2, true},
        // The first picker cancelled: back to the registration form.
        {"first cancelled", {CancelPicker()}, {}, 3, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        int forms = 0;
        // Captures test and forms by reference; this is valid because the scripts are consumed
        // within this iteration's MenuQuestionMake_Click.
        Script([&](QWidget* form) {
            ++forms;
            Reference()(form);
        });
        for (const Modal& picker : test.pickers)
            Script(picker);
        Script([&](QWidget* form) {
            ++forms;
            if (test.fishAccepted)
                return Cancel()(form);
            Reference()(form); // the form again: this time a picture is chosen
        });
        if (!test.fishAccepted) {
            Script(Pick(QStringLiteral("nono001.dat")));
            Script([&](QWidget* form) {
                ++forms;
                Cancel()(form);
            });
            platform.dialogs.answers = {Dialogs::Answer::Yes};
        } else {
            platform.dialogs.answers = test.answers;
        }
        Board().MenuQuestionMake_Click();
        EXPECT_EQ(forms, test.registrationForms);
        EXPECT_TRUE(BoardShowsTheFish());
        // The queue is cleared even after a failed expectation so that a leftover script cannot
        // run in the next case.
        EXPECT_TRUE(platform.dialogs.modalScripts.empty());
        platform.dialogs.modalScripts.clear();
        platform.dialogs.log.clear();
        // Puts the board back to a plain play state so that each case starts its job from the same
        // point.
        Board().ResetPlay();
    }
}

TEST_F(MakeQuestion, StopDuringTheReferenceSolve)
{
    struct Case {
        const char* name;
        Dialogs::Answer stopAnswer;
        // Yes: the partial picture; No: the picker again (then cancelled,
        // accepting the board); Cancel: the solve goes on to its end.
        bool secondPicker;
        bool askedToAccept;
        bool complete;
    };
    const Case cases[] = {
        {"Yes", Dialogs::Answer::Yes, false, false, false},
        {"No", Dialogs::Answer::No, true, false, false},
        {"Cancel", Dialogs::Answer::Cancel, false, true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        bool secondPickerShown = false;
        Script(Reference());
        // The stop is scheduled only after the fish is chosen, so the timer starts polling while
        // the reference solve begins.
        Script([this](QWidget* form) {
            Pick(QStringLiteral("nono001.dat"))(form);
            StopDuringTheSolve();
        });
        if (test.secondPicker)
            Script([&](QWidget* form) {
                secondPickerShown = true;
                CancelPicker()(form);
            });
        Script(Reopened(Register()));
        // The second answer serves only the Cancel case, where the solve runs on to its end and
        // then asks kAccept.
        platform.dialogs.answers = {test.stopAnswer, Dialogs::Answer::Yes};
        Board().MenuQuestionMake_Click();

        const QStringList boxes = BoxTexts();
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_EQ(boxes.at(0), kStopQuestion);
        EXPECT_EQ(platform.dialogs.Boxes().at(0).buttons, Dialogs::Buttons::YesNoCancel);
        EXPECT_EQ(boxes.contains(kAccept), test.askedToAccept);
        EXPECT_EQ(secondPickerShown, test.secondPicker);
        EXPECT_EQ(Undecided() == 0, test.complete);
        // Whatever the answer, the stored stop answer and the stop request must be cleared before
        // the job goes on.
        EXPECT_FALSE(Board().Authoring().ReferenceStopAnswer);
        EXPECT_FALSE(Board().Session().StopRequest);
        EXPECT_EQ(session.JobMode, JobMode::Private);
        EXPECT_EQ(reopenedTexts.value(0), QStringLiteral("さかな"));
        EXPECT_TRUE(platform.dialogs.modalScripts.empty());

        if (!test.complete) {
            // The undecided cells are drawn before "登 録" is offered.
            Board().cmdStart_Click();
            // The button is checked before each cell in the loop, and it stays hidden or disabled
            // while the drawing is still being completed.
            for (int r = 1; r <= 10; ++r)
                for (int c = 1; c <= 10; ++c) {
                    EXPECT_TRUE(Board().StartButton()->isHidden() || !Board().StartButton()->isEnabled());
                    if (Board().Puzzle().Board[r][c] == kUndecided)
                        Click(r, c, kFish[r - 1][c - 1] == u'#' ? 1 : 2);
                }
            EXPECT_EQ(Board().StartButton()->text(), QStringLiteral("登 録"));
            EXPECT_TRUE(Board().StartButton()->isEnabled());
        }
        platform.dialogs.log.clear();
        reopenedTexts.clear();
        Board().ResetPlay();
    }
}

TEST_F(MakeQuestion, TheResumeButtonTakesTheSuspendedPuzzleAsThePicture)
{
    BackupData data;
    data.QuestionPath = questions.File(QStringLiteral("nono001.dat"));
    data.RowCount = 10;
    data.ColumnCount = 10;
    data.UsedSeconds = 300;
    // Cells the backup marks are restored; every other cell stays undecided, so 100 - 2 = 98 cells
    // remain undecided.
    data.Cells[2][4] = kFilled;
    data.Cells[1][1] = kBlank;
    ASSERT_TRUE(BackupFile::Write(FileNames::HaltDataPath(settings.HomeFolder), data));

    Script(Reference());
    Script(PickSuspended());
    Script(Reopened(Register()));
    platform.dialogs.answers = {Dialogs::Answer::Yes};
    Board().MenuQuestionMake_Click();

    EXPECT_EQ(BoxTexts(), QStringList{kAccept});
    EXPECT_EQ(Board().Puzzle().Board[2][4], kFilled);
    EXPECT_EQ(Board().Puzzle().Board[1][1], kBlank);
    EXPECT_EQ(Undecided(), 98);
    // The backup's 300 used seconds are not carried into the question being made.
    EXPECT_EQ(session.CarriedSeconds, 0);
    EXPECT_EQ(reopenedTexts.value(0), QStringLiteral("さかな"));
    EXPECT_EQ(session.JobMode, JobMode::Private);
}

TEST_F(MakeQuestion, AFileChosenAfterTheSuspendedPuzzleWasRefusedIsSolvedNotRestored)
{
    BackupData data;
    data.QuestionPath = questions.File(QStringLiteral("nono001.dat"));
    data.RowCount = 10;
    data.ColumnCount = 10;
    data.Cells[1][1] = kBlank;
    ASSERT_TRUE(BackupFile::Write(FileNames::HaltDataPath(settings.HomeFolder), data));

    Script(Reference());
    Script(PickSuspended());
    Script(Pick(QStringLiteral("nono001.dat")));
    Script(Reopened(Register()));
    // No refuses the suspended puzzle and brings the picker back; the fish picked from it is then
    // solved, and Yes accepts it, so kAccept is asked twice.
    platform.dialogs.answers = {Dialogs::Answer::No, Dialogs::Answer::Yes};
    Board().MenuQuestionMake_Click();

    EXPECT_EQ(BoxTexts(), (QStringList{kAccept, kAccept}));
    EXPECT_TRUE(BoardShowsTheFish());
    EXPECT_EQ(session.JobMode, JobMode::Private);
}

TEST_F(MakeQuestion, AnUnreadableReferenceFileBringsThePickerBack)
{
    // Its head previews well; its 61 rows fail the reader.
    questions.WriteAnsi(QStringLiteral("nono002.dat"), {"こわれた！", "なにかでした。", "", "3", "61", "5"});
    int pickers = 0;
    Script(Reference());
    Script([&](QWidget* form) {
        ++pickers;
        // The first picker takes the broken file; the read failure reports it and opens the picker
        // again, and the second picker is cancelled.
        Pick(QStringLiteral("nono002.dat"))(form);
    });
    Script([&](QWidget* form) {
        ++pickers;
        CancelPicker()(form);
    });
    // The first picker's cancel: back to the registration form as it opened.
    Script(Reopened(Cancel()));
    Board().MenuQuestionMake_Click();

    // An empty title and unlocked size boxes show that nothing from the broken file reached the
    // form.
    EXPECT_EQ(reopenedTexts.value(0), QString());
    EXPECT_FALSE(reopenedLocked);

    EXPECT_EQ(pickers, 2);
    const QStringList boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.at(0).endsWith(QStringLiteral("' を読めません ")));
    EXPECT_TRUE(platform.dialogs.modalScripts.empty());
    // Cancelling the reopened form ends the job and returns the session to play.
    EXPECT_TRUE(session.JobMode == JobMode::Play);
}

TEST_F(MakeQuestion, ThePopupRunsTheJobOnceTheMenuHasClosed)
{
    // With the popup menu marked as shown, the command is not run at once; it is stored and a
    // timer is started, so no dialog opens yet.
    Board().Session().PopupShown = true;
    Board().MenuQuestionMake_Click();
    EXPECT_TRUE(Board().Menus().tmrPopup.isActive());
    EXPECT_EQ(Board().Authoring().PendingCommand, PopupCommand::QuestionMake);
    EXPECT_TRUE(platform.dialogs.log.empty());

    // The script is queued only now, since the form opens from the timer's handler, which is
    // called directly here rather than waited for.
    Script(Cancel());
    Board().Menus().tmrPopup_Timer();
    EXPECT_TRUE(platform.dialogs.modalScripts.empty());
    EXPECT_FALSE(Board().Authoring().PendingCommand);
}

TEST_F(MakeQuestion, AHintTheFileCannotHoldIsRefusedAtRegistration)
{
    Script([](QWidget* form) {
        auto* f = static_cast<frmEntry*>(form);
        // The emoji in the title has no place in the file's ANSI text, so registration must refuse
        // it.
        f->txtTitle->setText(QStringLiteral("さかな🐟"));
        f->txtAnswer->setText(QStringLiteral("えがお"));
        f->txtNando->setText(QStringLiteral("2"));
        f->txtLine->setText(QStringLiteral("2"));
        f->txtColumn->setText(QStringLiteral("2"));
        f->txtFile->setText(QStringLiteral("100"));
        f->cmdSet_Click();
        // The refusal must not close the form; cancelling it afterwards returns the session to
        // play, and no question file is written.
        EXPECT_FALSE(f->ClosingByProgram) << "the form stays open";
        f->cmdReset_Click();
    });
    Board().MenuQuestionMake_Click();

    const auto boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, Registration::RefusalTitle());
    EXPECT_TRUE(session.JobMode == JobMode::Play);
    EXPECT_FALSE(QFile::exists(questions.File(QStringLiteral("velin100.dat"))));
}

// Values a drawing could not be registered with are refused on the form,
// with the box at fault focused and what was typed kept; put right, the
// drawing board opens.
TEST_F(MakeQuestion, CountsBeyondTheBoardAndACommentTheReaderTakesForANumberAreRefused)
{
    struct Case {
        const char* name;
        QString rows;
        QString comment;
        QString refusal;
        const char* focus;
    };
    // A row count of 61 is out of range and focuses txtLine; a comment ending in a digit is
    // refused and focuses txtComment.
    const Case cases[] = {
        {"61 rows", QStringLiteral("61"), QString(),
         QStringLiteral("【行(縦方向)枠数】が範囲外です。再設定して下さい。"), "txtLine"},
        {"a comment ending with a digit", QStringLiteral("5"), QStringLiteral("ねこ2"),
         QStringLiteral("【コメント】は２文字以上で、数字以外の文字で終えて下さい。再設定して下さい。"), "txtComment"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        platform.dialogs.log.clear();
        QString focus;
        bool closed = true;
        QStringList kept;
        Script([&](QWidget* form) {
            auto* f = static_cast<frmEntry*>(form);
            // Activating the form makes QApplication::focusWidget report the box the refusal
            // focused.
            QApplication::setActiveWindow(f);
            f->txtTitle->setText(QStringLiteral("ねこ"));
            f->txtAnswer->setText(QStringLiteral("ねこ"));
            f->txtComment->setText(test.comment);
            f->txtNando->setText(QStringLiteral("2"));
            f->txtLine->setText(test.rows);
            f->txtColumn->setText(QStringLiteral("4"));
            f->txtFile->setText(QStringLiteral("100"));
            f->cmdSet_Click();
            closed = f->ClosingByProgram;
            focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            kept = {f->txtTitle->text(), f->txtComment->text(), f->txtLine->text(), f->txtColumn->text()};
            // Corrected values are submitted again on the same form; since only one box is logged,
            // the second submit was accepted and opened a 5-row drawing board.
            f->txtLine->setText(QStringLiteral("5"));
            f->txtComment->clear();
            f->cmdSet_Click();
        });
        Board().MenuQuestionMake_Click();

        EXPECT_EQ(BoxTexts(), QStringList{test.refusal});
        EXPECT_FALSE(closed);
        EXPECT_EQ(focus, QString::fromLatin1(test.focus));
        EXPECT_EQ(kept, (QStringList{"ねこ", test.comment, test.rows, "4"}));
        EXPECT_EQ(session.JobMode, JobMode::Private);
        EXPECT_EQ(session.question.RowCount, 5);
        EXPECT_EQ(Board().StartButton()->text(), QStringLiteral("処 理"));
        Board().ResetPlay();
    }
}

// A drawing with a second picture: the question before writing, the cells
// where the other picture differs marked red on the board, No keeps the
// drawing and "登 録"; the next input takes the marks away, and Yes writes.
TEST_F(MakeQuestion, ADrawingWithTwoPicturesIsQuestionedBeforeItIsWritten)
{
    frmNono& b = Board();
    Script(Register(4, 4));
    b.MenuQuestionMake_Click();
    b.cmdStart_Click();
    // Rows 3 and 4 (".##." and "##..") can swap without changing any clue: both rows read "2", and
    // columns 1 and 3 still read 1/1 while column 2 still reads 4. The other picture therefore
    // differs at (3,1), (3,3), (4,1) and (4,3).
    const QStringList drawing{"###.", ".#.#", ".##.", "##.."};
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            Click(r, c, drawing[r - 1][c - 1] == u'#' ? 1 : 2);
    ASSERT_EQ(b.StartButton()->text(), QStringLiteral("登 録"));

    // No keeps the drawing; logging is switched on just before the press so that only what this
    // question draws is counted.
    platform.dialogs.answers.push_back(Dialogs::Answer::No);
    b.DrawingSurface().SetLogging(true);
    b.cmdStart_Click();
    ASSERT_EQ(platform.dialogs.Boxes().size(), 1u);
    const auto box = platform.dialogs.Boxes().front();
    EXPECT_EQ(box.text, QStringLiteral("この問題には答えが複数あります。このまま登録しますか？\r\n"
                                       "（もう一つの答えとの違いを赤で示しています）"));
    EXPECT_EQ(box.title, QStringLiteral("問題の確認"));
    EXPECT_EQ(box.icon, Dialogs::Icon::Question);
    EXPECT_EQ(box.buttons, Dialogs::Buttons::YesNo);
    // Return answers No, and the box leaves the red cells in sight.
    EXPECT_EQ(box.options.defaultButton, Dialogs::Answer::No);
    EXPECT_EQ(box.options.keepClear, b.Authoring().PictureOnScreen());
    EXPECT_EQ(box.options.keepClearWindow, b.frameGeometry());
    const std::vector<std::pair<int, int>> red{{3, 1}, {3, 3}, {4, 1}, {4, 3}};
    EXPECT_EQ(b.Authoring().DifferingCells, red);
    int redSquares = 0;
    bool measured = false;
    // Every differing cell must be painted as a kMemoRed filled box, and the measured-difficulty
    // text must be drawn with a dash.
    for (const Surface::Op& op : b.DrawingSurface().Log()) {
        redSquares += op.kind == Surface::Op::FilledBox && op.color == kMemoRed;
        measured |= op.kind == Surface::Op::Text && op.text == QStringLiteral("計測難易度 −");
    }
    EXPECT_EQ(redSquares, 4);
    EXPECT_TRUE(measured);
    EXPECT_FALSE(QFile::exists(questions.File(QStringLiteral("velin100.dat"))));
    EXPECT_EQ(session.JobMode, JobMode::Private);
    EXPECT_TRUE(b.StartButton()->isEnabled());
    EXPECT_FALSE(b.StartButton()->isHidden());
    EXPECT_EQ(b.StartButton()->text(), QStringLiteral("登 録"));

    // An input (a cell erased and drawn again) takes the marks away.
    Click(1, 1);
    Click(1, 1);
    EXPECT_TRUE(b.Authoring().DifferingCells.empty());
    ASSERT_TRUE(b.StartButton()->isEnabled());
    platform.dialogs.answers.push_back(Dialogs::Answer::Yes);
    // Yes on the same question now writes a file that QuestionFile::Read accepts.
    b.cmdStart_Click();
    EXPECT_TRUE(b.Authoring().DifferingCells.empty());
    EXPECT_TRUE(QuestionFile::Read(questions.File(QStringLiteral("velin100.dat"))));
}

// A reference picture touched up and registered: the file holds the clues
// of the drawing, and so does the board, laid out again for them with the
// drawing kept; the reference's clues are gone.
TEST_F(MakeQuestion, ARegisteredDrawingShowsItsOwnClues)
{
    frmNono& b = Board();
    StartFromTheFish();
    ASSERT_TRUE(BoardShowsTheFish());
    // Row 2 of the fish is "...####...", which gives the single clue 4.
    EXPECT_EQ(session.question.RowClueText[2], QStringLiteral("4"));

    // Two cells filled in the fish's second row (a click erases a decided
    // cell, the next fills it): "4" becomes "1/4/1".
    b.cmdStart_Click();
    // After filling columns 2 and 9, row 2 reads ".#.####.#.", so its clues become 1, 4, 1.
    for (const int c : {2, 9}) {
        Click(2, c);
        Click(2, c);
    }
    ASSERT_EQ(b.StartButton()->text(), QStringLiteral("登 録"));
    b.DrawingSurface().SetLogging(true);
    b.cmdStart_Click();

    const auto written = QuestionFile::Read(questions.File(QStringLiteral("velin100.dat")));
    ASSERT_TRUE(written);
    // The fish has no comment: the board's "コメントはありません！" is no
    // comment of the drawing's either.
    EXPECT_EQ(written->ThirdLine, QuestionHead::EmptyLine);
    // Clue text separates numbers with "･", so the new row 2 is "1･4･1".
    EXPECT_EQ(written->RowClueText[2], QStringLiteral("1･4･1"));
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(session.question.RowClueText[r], written->RowClueText[r]) << r;
    for (int c = 1; c <= 10; ++c)
        EXPECT_EQ(session.question.ColumnClueText[c], written->ColumnClueText[c]) << c;
    // Index 0 of a row's clues holds their count: 3 for 1･4･1, and 0 for the empty board in the
    // first test.
    EXPECT_EQ(b.Puzzle().RowClues[2][0], 3);
    bool printed = false;
    for (const Surface::Op& op : b.DrawingSurface().Log())
        printed |= op.kind == Surface::Op::Text && op.text == QStringLiteral("1･4･1");
    EXPECT_TRUE(printed);
    // The drawing stays on the board, and the job goes on.
    EXPECT_EQ(b.Puzzle().Board[2][2], kFilled);
    EXPECT_EQ(b.Puzzle().Board[2][9], kFilled);
    EXPECT_EQ(b.Puzzle().Board[1][1], kBlank);
    EXPECT_EQ(session.JobMode, JobMode::Private);
}
