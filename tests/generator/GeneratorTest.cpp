// The puzzle generator as a player meets its puzzles: each one written, read
// back by the game's reader, proven to have one picture by the analysis at
// the difficulty asked for, finished by the game's own solver where that
// difficulty says line logic does, and made again from its seed.
#include "generator/Generator.h"
#include "FileBytes.h"
#include "generator/GameSolver.h"
#include "generator/GenerateChoices.h"
#include "generator/GeneratedQuestion.h"
#include "generator/ImageCells.h"
#include "platform/Paths.h"
#include "puzzle/ErrorCheck.h"
#include "puzzle/HintList.h"
#include "puzzle/QuestionFile.h"
#include "solver/AutoSolve.h"
#include "solver/HeadlessHost.h"
#include "solver/search/Difficulty.h"

#include "FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace velin;
using namespace velin::generator;

// The game's own solver on a question file, as velin-check runs it.
GameSolve SolveFile(const QString& path)
{
    GameSolve result;
    const std::optional<QuestionData> question = QuestionFile::Read(path);
    BoardModel model;
    if (!question || !QuestionFile::FillClues(*question, model))
        return result;
    HeadlessHost host(/*stopWhenStalled=*/true);
    const SolveOutcome outcome = AutoSolve(model, question->RowCount, question->ColumnCount, host);
    result.cycles = outcome.cycles;
    result.finished = !outcome.stopped && ErrorCheck(model, question->RowCount, question->ColumnCount).Correct();
    return result;
}

bool GameSolves(const QString& path)
{
    return SolveFile(path).finished;
}

struct Asked {
    int rows;
    int columns;
    int difficulty;
    Kind kind;
};

// Given a picture's runs, the game's solver goes as it goes on the file
// written from them: lines without a run, a line as long as the board, a
// picture line logic cannot finish.
TEST(GameSolver, SolvesAPictureAsItSolvesTheFileWrittenFromIt)
{
    QStringList stairs; // row r holds r + 1 cells from the left, the last all 60
    for (int r = 0; r < 60; ++r)
        stairs << QString(r + 1, u'#') + QString(59 - r, u'.');
    struct Case {
        const char* name;
        QStringList rows;
        bool finished;
    };
    const Case cases[] = {
        {"plus sign", {"..#..", "..#..", "#####", "..#..", "..#.."}, true},
        {"empty lines between", {"#..#", "....", "#..#"}, true},
        {"one empty cell", {"."}, true},
        {"60 x 60 stairs", stairs, true},
        {"two pictures fit", {"#.", ".#"}, false},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture picture = FromTextRows(c.rows);
        const QString path = dir.filePath(QStringLiteral("velin001.dat"));
        ASSERT_TRUE(QuestionWriter::Write(path, QuestionOf(picture, 1, 1, QString())));
        const GameSolve fromFile = SolveFile(path);
        const GameSolve direct = SolveAsTheGame(picture);
        EXPECT_EQ(direct.finished, c.finished);
        EXPECT_EQ(direct.finished, fromFile.finished);
        EXPECT_EQ(direct.cycles, fromFile.cycles);
    }
}

TEST(Generator, EveryPuzzleHasOnePictureAtTheDifficultyAskedAndReadsBackAsWritten)
{
    const Asked cases[] = {{15, 18, 1, Kind::Shapes},   {15, 18, 2, Kind::Shapes},    {15, 18, 3, Kind::Shapes},
                           {15, 18, 4, Kind::Shapes},   {15, 18, 5, Kind::Shapes},    {15, 18, 6, Kind::Shapes},
                           {25, 25, 7, Kind::Shapes},   {20, 16, 2, Kind::Symmetric}, {16, 21, 4, Kind::Symmetric},
                           {20, 20, 6, Kind::Symmetric}};
    QTemporaryDir dir;
    PuzzleWriter writer(dir.path(), QStringLiteral("velin"), 0);
    int number = 0;
    for (const Asked& asked : cases) {
        SCOPED_TRACE(testing::Message() << asked.columns << "x" << asked.rows << " difficulty " << asked.difficulty
                                        << (asked.kind == Kind::Symmetric ? " mirror" : ""));
        const Request request{asked.rows, asked.columns, asked.difficulty, asked.kind, 1};
        const Outcome made = Generate(request);
        ASSERT_TRUE(made.made);
        const Picture& picture = made.picture;
        EXPECT_EQ(picture.rows, asked.rows);
        EXPECT_EQ(picture.columns, asked.columns);
        EXPECT_EQ(made.difficulty, asked.difficulty);
        EXPECT_TRUE(LooksDrawn(picture));
        EXPECT_EQ(picture.IsMirrorImage(), asked.kind == Kind::Symmetric);

        // The analysis, asked afresh, finds this picture and no other, and
        // measures the difficulty asked.
        const search::Analysis analysis = search::Analyse(CluesOf(picture));
        EXPECT_EQ(analysis.verdict, search::Verdict::Unique);
        EXPECT_EQ(search::DifficultyOf(analysis), asked.difficulty);
        ASSERT_FALSE(analysis.solutions.empty());
        EXPECT_EQ(FromTextRows(analysis.solutions.front()), picture);

        const QString comment = CommentOf(asked.kind, request.seed);
        const PuzzleWriter::Written written = writer.Write(picture, made.difficulty, comment);
        ASSERT_EQ(written.status, PuzzleWriter::Status::Written);
        EXPECT_EQ(written.path, dir.filePath(QStringLiteral("velin%1.dat").arg(number, 3, 10, QLatin1Char('0'))));
        const std::optional<QuestionData> read = QuestionFile::Read(written.path);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->Title, QStringLiteral("自動作成 %1×%2 No.%3！").arg(asked.rows).arg(asked.columns).arg(number));
        EXPECT_EQ(read->Answer, QStringLiteral("自動作成の問題でした。"));
        EXPECT_EQ(read->Comment, comment);
        EXPECT_EQ(read->Difficulty, asked.difficulty);
        // Line logic alone decides 1 to 5, so the game's solver must too;
        // 6 and 7 need more than it has.
        EXPECT_EQ(GameSolves(written.path), asked.difficulty <= 5);
        ++number;
    }
}

TEST(Generator, TheSameSeedMakesTheSamePuzzle)
{
    for (const Kind kind : {Kind::Shapes, Kind::Symmetric}) {
        const Request request{20, 20, 3, kind, 42};
        const Outcome first = Generate(request);
        const Outcome again = Generate(request);
        ASSERT_TRUE(first.made);
        EXPECT_EQ(again.picture, first.picture);
        EXPECT_EQ(again.changedCells, first.changedCells);
        Request other = request;
        other.seed = 43;
        EXPECT_NE(Generate(other).picture, first.picture);
    }
    // A fixed picture for a fixed seed: the generator's arithmetic is its
    // own, so this holds on every machine and with every standard library.
    const Outcome pinned = Generate({8, 8, 1, Kind::Shapes, 7});
    ASSERT_TRUE(pinned.made);
    EXPECT_EQ(TextRows(pinned.picture).join(u'/').toStdString(),
              ".#######/########/#####.##/.####..#/.##...../.##...../..#...../....####");
}

TEST(Generator, ARequestThatCannotBeMetEndsWithinItsBudgetOrWhenStopped)
{
    // Five cells a side never take eleven sweeps of line logic.
    const Outcome none = Generate({5, 5, 4, Kind::Shapes, 1});
    EXPECT_FALSE(none.made);
    EXPECT_FALSE(none.stopped);
    EXPECT_GT(none.attempts, 100);

    int asked = 0;
    const Outcome stopped = Generate({30, 30, 7, Kind::Shapes, 1}, [&asked] { return ++asked > 3; });
    EXPECT_FALSE(stopped.made);
    EXPECT_TRUE(stopped.stopped);
}

TEST(Generator, WhatASizeReachesIsKnownBeforeTrying)
{
    struct Case {
        int rows;
        int columns;
        int difficulty;
        Kind kind;
        Reach reach;
    };
    const Case cases[] = {
        {9, 10, 5, Kind::Shapes, Reach::Never},
        {10, 10, 5, Kind::Shapes, Reach::Sometimes},
        {16, 16, 5, Kind::Shapes, Reach::Always},
        {10, 10, 7, Kind::Shapes, Reach::Never},
        {20, 19, 7, Kind::Shapes, Reach::Sometimes},
        {27, 27, 7, Kind::Shapes, Reach::Always},
        {5, 5, 1, Kind::Shapes, Reach::Always},
        {5, 5, 6, Kind::Symmetric, Reach::Always},
        {5, 5, 3, Kind::Shapes, Reach::Never},
        {6, 6, 3, Kind::Symmetric, Reach::Never},
        {13, 13, 5, Kind::Symmetric, Reach::Never},
        {20, 20, 5, Kind::Symmetric, Reach::Always},
        // Narrow grids only now and then, whatever their size.
        {5, 60, 4, Kind::Shapes, Reach::Sometimes},
        {60, 10, 7, Kind::Shapes, Reach::Sometimes},
        {20, 40, 3, Kind::Shapes, Reach::Sometimes},
        {10, 10, 5, Kind::Image, Reach::Always},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReachOf(c.rows, c.columns, c.difficulty, c.kind), c.reach)
            << c.rows << "x" << c.columns << " at " << c.difficulty << " kind " << int(c.kind);
    EXPECT_EQ(LeastSideSum(5, Kind::Shapes), 20);
    EXPECT_EQ(LeastSideSum(1, Kind::Shapes), 10);

    // What is said never to be reached is not, by the generator itself.
    for (const Case& c : cases) {
        if (c.reach != Reach::Never)
            continue;
        for (const uint64_t seed : {1, 2})
            EXPECT_FALSE(Generate({c.rows, c.columns, c.difficulty, c.kind, seed}).made)
                << c.rows << "x" << c.columns << " at " << c.difficulty << " seed " << seed;
    }
}

// A black disc on white, `size` pixels square.
GreyImage Disc(int size)
{
    GreyImage image{size, size, std::vector<uint8_t>(size_t(size) * size_t(size), 255)};
    const int centre = size / 2;
    const int radius = size * 3 / 8;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if ((x - centre) * (x - centre) + (y - centre) * (y - centre) <= radius * radius)
                image.grey[size_t(y) * size_t(size) + size_t(x)] = 0;
    return image;
}

TEST(ImageCells, ADiscOnWhiteBecomesAPuzzleWithOnePictureAndFewChanges)
{
    const ImageCells cells = CellsOfImage(Disc(200), 20, 20, false);
    ASSERT_FALSE(cells.problem);
    const Picture& disc = cells.picture;
    ASSERT_EQ(disc.rows, 20);
    EXPECT_TRUE(disc.At(10, 10));
    EXPECT_FALSE(disc.At(0, 0));
    EXPECT_FALSE(disc.At(19, 19));
    EXPECT_TRUE(CellsOfImage(Disc(200), 20, 20, true).picture.At(0, 0));

    const Outcome made = MakeUnique(disc);
    ASSERT_TRUE(made.made);
    EXPECT_LE(made.changedCells, 3);
    EXPECT_EQ(made.picture.Differences(disc), made.changedCells);
    EXPECT_EQ(search::Analyse(CluesOf(made.picture)).verdict, search::Verdict::Unique);
    EXPECT_EQ(search::DifficultyOf(made.analysis), made.difficulty);
}

TEST(ImageCells, AnImageWithoutAPictureIsRefused)
{
    const GreyImage white{40, 30, std::vector<uint8_t>(1200, 255)};
    EXPECT_EQ(CellsOfImage(white, 20, 20, false).problem, ImageProblem::SingleColour);
    const GreyImage black{40, 30, std::vector<uint8_t>(1200, 0)};
    EXPECT_EQ(CellsOfImage(black, 20, 20, true).problem, ImageProblem::SingleColour);
    EXPECT_EQ(CellsOfImage(GreyImage{}, 20, 20, false).problem, ImageProblem::Empty);
    // One dark pixel in a large page is lost in any cell.
    GreyImage speck{500, 500, std::vector<uint8_t>(250000, 255)};
    speck.grey[1000] = 0;
    EXPECT_EQ(CellsOfImage(speck, 5, 5, false).problem, ImageProblem::NoPicture);
}

TEST(ImageCells, FitsTheGridKeepingTheImagesProportions)
{
    struct Fit {
        int width, height, rows, columns;
        int fittedRows, fittedColumns;
    };
    const Fit fits[] = {{200, 100, 50, 50, 25, 50},
                        {100, 200, 50, 50, 50, 25},
                        {300, 300, 20, 30, 20, 20},
                        {1000, 10, 20, 20, 5, 20},
                        {30, 20, 60, 60, 40, 60}};
    for (const Fit& fit : fits) {
        SCOPED_TRACE(testing::Message() << fit.width << "x" << fit.height);
        EXPECT_EQ(FittedSize(fit.width, fit.height, fit.rows, fit.columns),
                  std::make_pair(fit.fittedRows, fit.fittedColumns));
    }
    // Otsu's threshold of a picture of two greys lies halfway between them;
    // of two humps, between the humps.
    uint64_t two[256] = {};
    two[0] = 10;
    two[255] = 30;
    EXPECT_EQ(OtsuThreshold(two), 128);
    uint64_t humps[256] = {};
    for (int g = 30; g < 60; ++g)
        humps[g] = 5;
    for (int g = 180; g < 220; ++g)
        humps[g] = 3;
    EXPECT_GT(OtsuThreshold(humps), 59);
    EXPECT_LE(OtsuThreshold(humps), 180);
}

TEST(PuzzleWriter, NeverWritesOverANameTakenInAnyLetterCase)
{
    QTemporaryDir dir;
    for (const char* taken : {"NONO000.DAT", "nono001.dat", "Nono002.Dat"}) {
        QFile file(dir.filePath(QString::fromLatin1(taken)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("mine\r\n");
    }
    const Picture picture = FromTextRows({QStringLiteral("#####"), QStringLiteral("#...#"), QStringLiteral("#.#.#"),
                                          QStringLiteral("#...#"), QStringLiteral("#####")});
    PuzzleWriter writer(dir.path(), QStringLiteral("nono"), 0);
    const PuzzleWriter::Written written = writer.Write(picture, 1, CommentOf(Kind::Shapes, 9));
    EXPECT_EQ(written.status, PuzzleWriter::Status::Written);
    EXPECT_EQ(written.path, dir.filePath(QStringLiteral("nono003.dat")));
    for (const char* taken : {"NONO000.DAT", "nono001.dat", "Nono002.Dat"})
        EXPECT_EQ(test::FileBytes(dir.filePath(QString::fromLatin1(taken))), QByteArray("mine\r\n"));

    // Numbers end where the hint list's do: every file written is listed.
    PuzzleWriter last(dir.path(), QStringLiteral("kabQue"), 899);
    QStringList lastNames;
    for (PuzzleWriter::Written next;
         (next = last.Write(picture, 1, QString())).status == PuzzleWriter::Status::Written;)
        lastNames << QFileInfo(next.path).fileName();
    EXPECT_EQ(lastNames, (QStringList{QStringLiteral("kabQue899.dat"), QStringLiteral("kabQue900.dat")}));
    HintList list;
    list.Build(Paths::AddDirSep(dir.path()), {}, {});
    QStringList listed;
    for (const HintEntry& entry : list.Entries())
        if (entry.FileName.startsWith(QStringLiteral("KabQue")))
            listed << entry.FileName;
    EXPECT_EQ(listed, (QStringList{QStringLiteral("KabQue899.dat"), QStringLiteral("KabQue900.dat")}));
}

// Solved as nono001 once, a best is not the best of the new puzzle the
// generator writes under that name after the old file was deleted.
TEST(PuzzleWriter, ANewPuzzleDoesNotInheritTheBestKeptUnderItsName)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Question/"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString historyPath = dir.filePath(QStringLiteral("PlayHistory.dat"));
    const QByteArray kept("*** velin play history 1 ***\r\nvelin001.dat\t10\t1\t2026-01-01\t0\r\n");
    for (const QByteArray& old : {QByteArray("nono001.dat\t48\t2\t2026-01-01\t0\r\n"),
                                  QByteArray("nono001.dat\t48\t2\t2026-01-01\t0\t0123456789abcdef\r\n")}) {
        ASSERT_TRUE(test::WriteFileBytes(historyPath, kept + old));
        QFile::remove(folder + QStringLiteral("nono001.dat"));
        const Picture picture = FromTextRows({QStringLiteral("##"), QStringLiteral("#.")});
        PuzzleWriter writer(folder, QStringLiteral("nono"), 1, historyPath);
        ASSERT_EQ(writer.Write(picture, 1, QString()).status, PuzzleWriter::Status::Written);
        EXPECT_EQ(test::FileBytes(historyPath), kept);
    }
}

TEST(PuzzleWriter, AFailedWriteStopsWithoutHarmToWhatWasWritten)
{
    QTemporaryDir dir;
    const Outcome made = Generate({12, 12, 2, Kind::Shapes, 3});
    ASSERT_TRUE(made.made);
    PuzzleWriter writer(dir.path(), QStringLiteral("nono"), 0);
    const PuzzleWriter::Written first = writer.Write(made.picture, made.difficulty, CommentOf(Kind::Shapes, 3));
    ASSERT_EQ(first.status, PuzzleWriter::Status::Written);
    const QByteArray before = test::FileBytes(first.path);
    {
        // A full disk, as far as this process can tell.
        test::FileSizeLimit limit(32);
        const PuzzleWriter::Written second = writer.Write(made.picture, made.difficulty, CommentOf(Kind::Shapes, 3));
        EXPECT_EQ(second.status, PuzzleWriter::Status::Failed);
        EXPECT_EQ(second.path, dir.filePath(QStringLiteral("nono001.dat")));
        EXPECT_FALSE(QFile::exists(second.path));
    }
    EXPECT_EQ(test::FileBytes(first.path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("nono000.dat")});
}

TEST(GeneratedQuestion, CommentsSayHowToMakeThePuzzleAgainAndReadBackAsComments)
{
    EXPECT_EQ(CommentOf(Kind::Shapes, 12345), QStringLiteral("自動作成（形・シード 12345）"));
    EXPECT_EQ(CommentOf(Kind::Symmetric, 0), QStringLiteral("自動作成（左右対称・シード 0）"));
    EXPECT_EQ(CommentOfImage(QStringLiteral("/pictures/猫 2.png"), false),
              QStringLiteral("自動作成（画像ファイル・猫 2.png）"));
    // Characters a question file cannot hold, and a line break that would
    // shift every later line, become "_".
    EXPECT_EQ(CommentOfImage(QStringLiteral("/p/caf\u00e9\u0416\u2603\nx.svg"), true),
              QStringLiteral("自動作成（画像ファイル・caf_Ж__x.svg・白黒反転）"));
    for (const QString& comment : {CommentOf(Kind::Shapes, 7), CommentOfImage(QStringLiteral("7"), false)})
        EXPECT_TRUE(QuestionFile::IsCommentLine(comment)) << comment.toStdString();
}

TEST(GenerateChoices, KeptInTheSettingsWithADefaultForEachDamagedValue)
{
    ExtraSettings settings;
    // Nothing chosen yet: the library's pictures, easy ones at 20 x 20.
    EXPECT_EQ(GenerateChoices::From(settings).kind, Kind::Library);
    const GenerateChoices chosen{12, 40, 6, Kind::Symmetric, 9, 30, 5, 6, QStringLiteral("食事と飲み物")};
    EXPECT_TRUE(chosen.Into(settings));
    // The same again: nothing worth saving.
    EXPECT_FALSE(chosen.Into(settings));
    EXPECT_EQ(GenerateChoices::From(settings), chosen);
    EXPECT_EQ(settings.Value(GenerateChoices::kKind), QStringLiteral("Symmetric"));
    EXPECT_EQ(settings.Value(GenerateChoices::kPictureRange), QStringLiteral("5-6"));

    // Out of range, not a number, an unknown kind: the form's defaults.
    settings.SetValue(GenerateChoices::kRows, QStringLiteral("61"));
    settings.SetValue(GenerateChoices::kColumns, QStringLiteral("4"));
    settings.SetValue(GenerateChoices::kDifficulty, QStringLiteral("x"));
    settings.SetValue(GenerateChoices::kKind, QStringLiteral("Triangle"));
    settings.SetValue(GenerateChoices::kCount, QStringLiteral("101"));
    settings.SetValue(GenerateChoices::kPictureSide, QStringLiteral("0"));
    settings.SetValue(GenerateChoices::kPictureCategory, QString());
    for (const char* range : {"6-5", "0-2", "3-8", "3", "1-2-3", "a-b"}) {
        settings.SetValue(GenerateChoices::kPictureRange, QString::fromUtf8(range));
        EXPECT_EQ(GenerateChoices::From(settings), GenerateChoices{}) << range;
    }
}

} // namespace
