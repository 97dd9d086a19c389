#include "Fixtures.h"
#include "TestPlatform.h"
#include "app/SubMain.h"
#include "app/frmOpening.h"
#include "media/SoundPlayer.h"
#include "platform/AtomicFile.h"
#include "platform/Twips.h"
#include "ui/board/frmNono.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

using namespace velin;
using namespace velin::test;

namespace {

class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        Sounds().Reset();
        Sounds().UseSettings(&settings);
        fixture.questionFolder = questions.Path();
        fixture.soundFolder = sounds.Path();
        WriteSoundFiles(sounds.Path());
    }
    void TearDown() override
    {
        opening.reset();
        UnloadNonoForm();
        Sounds().Reset();
        Sounds().UseSettings(nullptr);
    }
    // Loads the opening form as the entry procedure would, up to what
    // follows its first paint.
    frmOpening& Load()
    {
        WriteSettingsFile(SettingsLines(fixture));
        sizes = LayoutValues::ForScreenHeight(platform.screen.height);
        opening = std::make_unique<frmOpening>(settings, session, sizes);
        opening->Form_Load();
        opening->AfterFirstPaint();
        return *opening;
    }
    QString Sound(const char* name) const { return sounds.Path() + QString::fromLatin1(name) + ".wav"; }

    TestPlatform platform;
    // The run's objects, as main makes them.
    Settings settings;
    PlaySession session;
    LayoutValues sizes;
    TempFolder questions;
    TempFolder sounds;
    SettingsFixture fixture;
    std::unique_ptr<frmOpening> opening;
};

TEST_F(Startup, FilesCheckFindsEachProbeNameAndNothingElse)
{
    struct Case {
        const char* file;
        bool found;
    } cases[] = {{"kabQue000.dat", true}, {"velin000.dat", true}, {"nono000.dat", true},
                 {"KABQUE000.DAT", true}, {"nono001.dat", false}, {nullptr, false}};
    for (const Case& c : cases) {
        TempFolder folder;
        if (c.file)
            folder.WriteAnsi(QString::fromLatin1(c.file), {"x"});
        platform.dialogs.log.clear();
        platform.mci.commands.clear();
        frmOpening form(settings, session, sizes);
        form.OpeningFolder = folder.Path();
        EXPECT_EQ(form.FilesCheck(), c.found) << (c.file ? c.file : "(none)");
        if (c.found) {
            EXPECT_TRUE(platform.dialogs.log.empty());
            EXPECT_TRUE(QFile::exists(form.OpeningFolder)) << qPrintable(form.OpeningFolder);
        } else {
            ASSERT_EQ(platform.dialogs.Boxes().size(), 1u);
            const auto box = platform.dialogs.Boxes()[0];
            EXPECT_EQ(box.title, QStringLiteral("問題・解答ファイル検索"));
            EXPECT_EQ(box.text, QStringLiteral("　問題・解答ファイルが不明です！\nフォルダーを再確認して下さい。"));
            EXPECT_EQ(box.icon, Dialogs::Icon::Exclamation);
            EXPECT_EQ(form.OpeningFolder, folder.Path());
        }
    }
}

TEST_F(Startup, MissingProbeFilePlaysErrorAndStartupGoesOn)
{
    frmOpening& form = Load();
    EXPECT_FALSE(platform.ended);
    EXPECT_TRUE(platform.mci.commands.contains(QStringLiteral("play ") + Sound("error")));
    EXPECT_EQ(platform.dialogs.Boxes().size(), 1u);
    EXPECT_TRUE(form.cmdStart->isEnabled());
    // The opening sound is sent directly, without closing or opening first.
    EXPECT_EQ(platform.mci.commands.last(), QStringLiteral("play ") + Sound("opening"));
}

TEST_F(Startup, ClearsWhatKilledWritersLeftInTheQuestionDataAndConfigFolders)
{
    TempFolder data(QStringLiteral("Question"));
    fixture.questionFolder = data.Path();
    const QString config = platform.ConfigFolder();
    ASSERT_TRUE(QDir().mkpath(config));
    const auto leftover = [](const QString& file) { return AtomicFile::TemporaryName(file, QStringLiteral("Ab12Cd")); };
    const QDateTime longAgo = QDateTime::currentDateTime().addSecs(-3600);
    struct Case {
        QString path;
        bool stale;
        bool kept;
    } cases[] = {
        {data.Path() + leftover(QStringLiteral("velin042.dat")), true, false},
        {data.Path() + AtomicFile::TemporaryName(QStringLiteral("velin043.dat"), QStringLiteral("Zx98Yw")), false,
         true}, // a writer may be at work
        {data.Parent() + leftover(QStringLiteral("haltdata.bak")), true, false},
        {data.Parent() + leftover(QStringLiteral("ClearPuzzle.dat")), true, false},
        {data.Parent() + leftover(QStringLiteral("PlayHistory.dat")), true, false},
        {data.Parent() + leftover(QStringLiteral("other.dat")), true, true}, // not the game's file there
        {config + leftover(QStringLiteral("velin.ini")), true, false},
        {config + leftover(QStringLiteral("velin-extra.ini")), true, false},
        {config + leftover(QStringLiteral("other.ini")), true, true},
        // The player's own files, named as a person names a copy.
        {data.Path() + QStringLiteral("velin001.dat.backup"), true, true},
        {data.Path() + QStringLiteral("velin002.dat.241231"), true, true},
        {data.Parent() + QStringLiteral("haltdata.bak.before"), true, true},
        {config + QStringLiteral("velin.ini.backup"), true, true},
    };
    for (const Case& c : cases) {
        QFile file(c.path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << c.path.toStdString();
        file.write("x");
        file.flush();
        if (c.stale)
            file.setFileTime(longAgo, QFileDevice::FileModificationTime);
    }
    Load();
    for (const Case& c : cases)
        EXPECT_EQ(QFile::exists(c.path), c.kept) << c.path.toStdString();
}

TEST_F(Startup, BadSettingsEndTheProgramBeforeTheBoardLoads)
{
    WriteSettingsFile({QStringLiteral("【べ り ん】イニシャルデータ")});
    opening = std::make_unique<frmOpening>(settings, session, sizes);
    opening->Form_Load();
    EXPECT_TRUE(platform.ended);
    EXPECT_EQ(NonoFormIfLoaded(), nullptr);
    EXPECT_FALSE(opening->cmdStart->isEnabled());
}

TEST_F(Startup, TheTitleNamesTheInstalledFamilyItIsDrawnIn)
{
    // With none of the brush fonts installed, the title falls to ＭＳ ゴシック,
    // which the toolkit draws in its installed substitute: the font names
    // that family itself, so that the first paint needs no fallback search.
    ASSERT_FALSE(QFont::substitutes(QStringLiteral("ＭＳ ゴシック")).isEmpty());
    frmOpening& form = Load();
    const QFont title = form.lblTitle->font();
    EXPECT_TRUE(QFontDatabase::families().contains(title.family(), Qt::CaseInsensitive)) << qPrintable(title.family());
    EXPECT_EQ(QFontInfo(title).family(), title.family());
    EXPECT_TRUE(title.bold());
    EXPECT_DOUBLE_EQ(title.pointSizeF(), 20);
}

TEST_F(Startup, AnimationBuildsThePictureInOrderThenStartsAgain)
{
    questions.WriteAnsi(QStringLiteral("velin000.dat"), {"x"});
    frmOpening& form = Load();
    for (QLabel* piece : form.imgSnake)
        EXPECT_TRUE(piece->isHidden());
    for (int tick = 0; tick < 25; ++tick) {
        form.tmTimer_Timer();
        EXPECT_FALSE(form.imgSnake[frmOpening::SnakeOrder[tick]]->isHidden()) << tick;
    }
    for (QLabel* piece : form.imgSnake)
        EXPECT_FALSE(piece->isHidden());
    form.tmTimer_Timer(); // the 26th tick hides everything
    for (QLabel* piece : form.imgSnake)
        EXPECT_TRUE(piece->isHidden());
    form.tmTimer_Timer();
    EXPECT_FALSE(form.imgSnake[2]->isHidden());
    EXPECT_EQ(form.SnakeStep, 1);
    EXPECT_EQ(form.tmTimer.interval(), 1500);
}

TEST_F(Startup, PiecesArePlacedOnTheGrid)
{
    frmOpening& form = Load();
    EXPECT_NEAR(Twips::ControlLeft(form.imgSnake[7]), 560 + 300 * 2, 15);
    EXPECT_NEAR(Twips::ControlTop(form.imgSnake[7]), 1600 + 300 * 1, 15);
    EXPECT_NEAR(Twips::ControlWidth(form.imgSnake[24]), 280, 15);
}

TEST_F(Startup, BoardFormSizesPerScreenClass)
{
    struct Case {
        const char* name;
        double width, height, tpp;
        double formW, formH, startLeft, startTop, startW, startH;
    } cases[] = {
        {"640x480", 9600, 7200, 15, 5000, 3900, 3000, 1800, 1120, 430},
        {"1920x1080", 28800, 16200, 15, 5500, 4300, 3400, 2000, 1500, 520},
        {"large fonts", 23040, 12960, 12, 5400, 3900, 3100, 1700, 1500, 520},
    };
    for (const Case& c : cases) {
        platform.screen.width = c.width;
        platform.screen.height = c.height;
        platform.screen.tppX = platform.screen.tppY = c.tpp;
        Load();
        frmNono& board = NonoForm();
        EXPECT_NEAR(board.FormWidth(), c.formW, c.tpp) << c.name;
        EXPECT_NEAR(board.FormHeight(), c.formH, c.tpp) << c.name;
        EXPECT_NEAR(Twips::ControlLeft(board.StartButton()), c.startLeft, c.tpp) << c.name;
        EXPECT_NEAR(Twips::ControlTop(board.StartButton()), c.startTop, c.tpp) << c.name;
        EXPECT_NEAR(Twips::ControlWidth(board.StartButton()), c.startW, c.tpp) << c.name;
        EXPECT_NEAR(Twips::ControlHeight(board.StartButton()), c.startH, c.tpp) << c.name;
        EXPECT_DOUBLE_EQ(board.MinFormWidth(), board.FormWidth()) << c.name;
        // The instruction, wrapped as the label draws it, fits the label,
        // and the label its frame: the first thing a person reads.
        const QLabel* label = board.Idle().Comment();
        const QRect box = label->contentsRect();
        const QRect text =
            QFontMetrics(label->font()).boundingRect(box, Qt::TextWordWrap | label->alignment(), label->text());
        EXPECT_TRUE(box.contains(text)) << c.name << ": text " << text.height() << " px high in a box of "
                                        << box.height();
        EXPECT_TRUE(board.Idle().CommentFrame()->geometry().contains(label->geometry())) << c.name;
        EXPECT_GE(label->font().pointSizeF(), 8) << c.name << ": still readable";
        opening.reset();
        UnloadNonoForm();
    }
}

TEST_F(Startup, StartButtonFontGrowsOnTallScreens)
{
    platform.screen.SetLarge();
    Load();
    // The button's designed font is 9 points.
    EXPECT_DOUBLE_EQ(NonoForm().StartButton()->font().pointSizeF(), 13.5);
}

TEST_F(Startup, StartWithoutMusicPlaysTheStartSoundAndDisablesTheMusicMenu)
{
    frmOpening& form = Load();
    platform.mci.commands.clear();
    platform.screen.pointerMoves.clear();
    form.cmdStart_Click();
    EXPECT_FALSE(platform.ended);
    EXPECT_TRUE(NonoForm().isVisible());
    EXPECT_FALSE(NonoForm().Menus().menuBgm->isEnabled());
    EXPECT_EQ(platform.mci.commands,
              (QStringList{QStringLiteral("close all"), QStringLiteral("play ") + Sound("start")}));
    EXPECT_FALSE(Sounds().tmrWait.isActive());
    ASSERT_EQ(platform.screen.pointerMoves.size(), 1u); // onto the board's menu bar
    EXPECT_TRUE(form.isHidden());
}

TEST_F(Startup, StartWithMusicArmsTheWaitTimer)
{
    fixture.bgmOn = true;
    frmOpening& form = Load();
    platform.mci.commands.clear();
    form.cmdStart_Click();
    EXPECT_TRUE(Sounds().tmrWait.isActive());
    EXPECT_TRUE(NonoForm().Menus().menuBgm->isEnabled());
    EXPECT_EQ(platform.mci.commands, QStringList{QStringLiteral("close all")});
}

TEST_F(Startup, StopAndTheCloseBoxBothEndTheProgramWithTheEndSound)
{
    for (int viaCloseBox = 0; viaCloseBox < 2; ++viaCloseBox) {
        frmOpening& form = Load();
        platform.mci.commands.clear();
        platform.ended = false;
        if (viaCloseBox)
            form.close();
        else
            form.cmdStop_Click();
        EXPECT_TRUE(platform.ended) << viaCloseBox;
        EXPECT_EQ(platform.mci.commands,
                  (QStringList{QStringLiteral("close all"), QStringLiteral("play ") + Sound("end")}))
            << viaCloseBox;
        opening.reset();
        UnloadNonoForm();
    }
}

TEST_F(Startup, TheOpeningSoundAndTheBoardFollowTheFirstPaint)
{
    // Shown by the entry procedure: nothing of the sound or the board form
    // before the window is on the screen, both once it has been painted.
    WriteSettingsFile(SettingsLines(fixture));
    frmOpening* form = SubMain(settings, session, sizes);
    opening.reset(form);
    const QString openingSound = QStringLiteral("play ") + Sound("opening");
    EXPECT_FALSE(platform.mci.commands.contains(openingSound));
    EXPECT_EQ(NonoFormIfLoaded(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    QTRY_VERIFY(platform.mci.commands.contains(openingSound));
    ASSERT_NE(NonoFormIfLoaded(), nullptr);
    EXPECT_GT(NonoForm().FormWidth(), 0);
    EXPECT_EQ(platform.mci.commands.count(openingSound), 1);
    // Painting again changes nothing.
    form->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(platform.mci.commands.count(openingSound), 1);
}

TEST_F(Startup, OnceTheBoardIsUpTheBoardIsTheOnlyWindowOfItsCaption)
{
    // The opening form and the board share their caption; after the start
    // the opening form keeps no window that anything could show again.
    WriteSettingsFile(SettingsLines(fixture));
    frmOpening* form = SubMain(settings, session, sizes);
    opening.reset(form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    form->cmdStart_Click();
    ASSERT_TRUE(NonoForm().isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(form->windowHandle(), nullptr);
    int captioned = 0;
    for (const QWindow* window : QGuiApplication::allWindows())
        captioned += window->title() == QStringLiteral("イラスト・パズル『べ り ん』");
    EXPECT_EQ(captioned, 1);
}

TEST_F(Startup, AStartBeforeTheFirstPaintStillGetsItsBoard)
{
    // The start button pressed before the window was painted (a script, or
    // a very slow screen): the board form is loaded and sized there, and
    // the opening sound that never began is not started afterwards.
    WriteSettingsFile(SettingsLines(fixture));
    sizes = LayoutValues::ForScreenHeight(platform.screen.height);
    opening = std::make_unique<frmOpening>(settings, session, sizes);
    opening->Form_Load();
    ASSERT_EQ(NonoFormIfLoaded(), nullptr);
    opening->cmdStart_Click();
    ASSERT_NE(NonoFormIfLoaded(), nullptr);
    EXPECT_TRUE(NonoForm().isVisible());
    EXPECT_GT(NonoForm().MinFormWidth(), 0); // sized
    opening->AfterFirstPaint();
    EXPECT_FALSE(platform.mci.commands.contains(QStringLiteral("play ") + Sound("opening")));
}

TEST_F(Startup, SubMainFixesLayoutValuesAndPointsAtTheStartButton)
{
    WriteSettingsFile(SettingsLines(fixture));
    platform.screen.SetLarge();
    frmOpening* form = SubMain(settings, session, sizes);
    opening.reset(form);
    EXPECT_DOUBLE_EQ(sizes.ScreenScale, 1.5);
    EXPECT_EQ(sizes.BaseCellSize, 270);
    EXPECT_DOUBLE_EQ(sizes.ClueFontSize4, 9);
    EXPECT_DOUBLE_EQ(sizes.StatusFontSize, 15.75);
    EXPECT_EQ(session.DefaultSolveMode, SolveMode::Pc);
    EXPECT_TRUE(settings.VersionBanner.contains(QStringLiteral("4.40")));
    ASSERT_FALSE(platform.screen.pointerMoves.empty());
    const QPointF p = platform.screen.pointerMoves.back();
    const double x = Twips::ControlLeft(form->cmdStart) + Twips::Left(form) + Twips::ControlWidth(form->cmdStart) / 2;
    EXPECT_NEAR(p.x(), x, 1e-6);

    sizes = LayoutValues::ForScreenHeight(7200);
    EXPECT_DOUBLE_EQ(sizes.ScreenScale, 1.0);
    EXPECT_EQ(sizes.BaseCellSize, 180);
    EXPECT_DOUBLE_EQ(sizes.ClueFontSize1, 10);
    EXPECT_DOUBLE_EQ(sizes.TitleFontSize, 9);
}

} // namespace
