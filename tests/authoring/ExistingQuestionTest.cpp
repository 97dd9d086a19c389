// An existing question taken into the registration form: every box and
// clue line as the file has them, the name's prefix and number, and the
// same bytes written when it is registered again unchanged.
#include "authoring/ExistingQuestion.h"
#include "FileBytes.h"
#include "QtPrinters.h"
#include "platform/AnsiText.h"
#include "puzzle/QuestionWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velin;

namespace {

// Registers the loaded question unchanged into `path`.
bool RegisterAgain(const ExistingQuestion::Loaded& loaded, const QString& path)
{
    return QuestionWriter::Write(path, Registration::Question(loaded.entry, loaded.rowClues, loaded.columnClues));
}

TEST(ExistingQuestion, FillsEveryBoxAndTheFileNumber)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KABQUE012.DAT"));
    ASSERT_TRUE(AnsiText::WriteLines(
        path, {"さかな！", "イルカでした。", "海の仲間", "4", "2", "3", "3", "1/1", "1", "2", "1"}));
    const auto loaded = ExistingQuestion::Read(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->entry.title, QStringLiteral("さかな"));
    EXPECT_EQ(loaded->entry.answer, QStringLiteral("イルカ"));
    EXPECT_EQ(loaded->entry.comment, QStringLiteral("海の仲間"));
    EXPECT_EQ(loaded->entry.difficulty, 4);
    EXPECT_EQ(loaded->entry.rows, 2);
    EXPECT_EQ(loaded->entry.columns, 3);
    EXPECT_EQ(loaded->rowClues, (QStringList{"3", "1/1"}));
    EXPECT_EQ(loaded->columnClues, (QStringList{"1", "2", "1"}));
    // The name's family in its own spelling, and the number as the name has it.
    EXPECT_EQ(loaded->prefix, QStringLiteral("kabQue"));
    EXPECT_EQ(loaded->entry.fileNumber, QStringLiteral("012"));
    EXPECT_EQ(loaded->folder, QDir(dir.path()).canonicalPath() + u'/');
}

TEST(ExistingQuestion, RegisteredAgainUnchangedIsTheSameFile)
{
    QTemporaryDir dir;
    // Files as the form writes them, and as older sets were written: a hint
    // without "！", an answer without "でした。", an empty comment line, no
    // comment line at all.
    const QList<QStringList> files{
        {"さかな！", "イルカでした。", "海の仲間", "4", "2", "3", "3", "1/1", "1", "2", "1"},
        {"ペット", "ねこ", "ピンと立った耳", "1", "1", "2", "2", "1", "1"},
        {"ペット！", "ねこでした。", "", "2", "1", "2", "1", "1", "0"},
        {"ペット", "ねこ", "5", "1", "2", "1/0", "1", "0"},
    };
    QStringList paths;
    for (int i = 0; i < files.size(); ++i) {
        paths << dir.filePath(QStringLiteral("velin%1.dat").arg(i, 3, 10, QLatin1Char('0')));
        ASSERT_TRUE(AnsiText::WriteLines(paths.back(), files.at(i)));
    }
    // And every default puzzle.
    const QDir data(QStringLiteral(VELIN_DATA_DIR "/Question"));
    for (const QString& name : data.entryList({QStringLiteral("*.dat")}, QDir::Files))
        paths << data.filePath(name);
    ASSERT_GT(paths.size(), files.size());

    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const auto loaded = ExistingQuestion::Read(path);
        ASSERT_TRUE(loaded);
        const QString again = dir.filePath(QStringLiteral("again.dat"));
        ASSERT_TRUE(RegisterAgain(*loaded, again));
        EXPECT_EQ(test::FileBytes(again), test::FileBytes(path));
    }
}

TEST(ExistingQuestion, AFileTheReaderRefusesGivesNothing)
{
    QTemporaryDir dir;
    const QString tooWide = dir.filePath(QStringLiteral("velin001.dat"));
    ASSERT_TRUE(AnsiText::WriteLines(tooWide, {"a", "b", "c!", "3", "1", "61", "1"}));
    EXPECT_FALSE(ExistingQuestion::Read(tooWide));
    EXPECT_FALSE(ExistingQuestion::Read(dir.filePath(QStringLiteral("velin002.dat"))));
    EXPECT_EQ(ExistingQuestion::UnreadableText(QStringLiteral("/q/velin002.dat")),
              QStringLiteral("'/q/velin002.dat' を読めません "));
}

} // namespace
