/*
 * Checks that QuestionWriter writes a question as code-page text lines, each ending in CRLF, and
 * that QuestionFile::Read loads the result back. It also checks that the writer refuses, without
 * creating any file, texts the file cannot hold: characters outside the code page, line breaks
 * inside a field, or lines longer than the reader's byte limit. FindUnwritable and FindOverlong
 * name the faulty field, and Write is expected to fail in every case where either of them reports
 * a fault. ClueText turns a list of runs into the text of one clue line.
 */
#include "puzzle/QuestionWriter.h"
#include "platform/AnsiText.h"
#include "puzzle/QuestionFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velin;

namespace {

// An unreadable file gives an empty array, so a missing file fails the byte comparison instead of
// stopping the test.
QByteArray BytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fixture has an empty comment, difficulty 2, row runs {1} and {3}, and column runs {1}, {2}
// and {1}.
QuestionText SmallFish()
{
    // A 2 x 3 picture: .#. / ###
    return QuestionText{
        QStringLiteral("さかな！"), QStringLiteral("イルカでした。"), QString(), 2, {{1}, {3}}, {{1}, {2}, {1}}};
}

} // namespace

TEST(QuestionWriter, WritesTheFileByteForByteAndTheReaderLoadsIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kabQue007.dat"));
    ASSERT_TRUE(QuestionWriter::Write(path, SmallFish()));

    // After the title and answer lines comes an empty line for the empty comment. Then come 2, 2
    // and 3 for the difficulty and the two counts, then the row clues 1 and 3, then the column
    // clues 1, 2 and 1, one value to a line.
    EXPECT_EQ(BytesOf(path), QByteArray::fromHex("82b382a982c88149") + "\r\n" +        // さかな！
                                 QByteArray::fromHex("8343838b834a82c582b582bd8142") + // イルカでした。
                                 "\r\n\r\n2\r\n2\r\n3\r\n1\r\n3\r\n1\r\n2\r\n1\r\n");

    const std::optional<QuestionData> back = QuestionFile::Read(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Title, QStringLiteral("さかな！"));
    EXPECT_EQ(back->Answer, QStringLiteral("イルカでした。"));
    // An empty comment does not read back as the text that was written; it reads back as the
    // reader's kNoComment.
    EXPECT_EQ(back->Comment, QuestionFile::kNoComment);
    EXPECT_EQ(back->Difficulty, 2);
    EXPECT_EQ(back->RowCount, 2);
    EXPECT_EQ(back->ColumnCount, 3);
    // The clue texts are indexed from 1, so index 2 is the second column, whose run {2} is written
    // as "2".
    EXPECT_EQ(back->ColumnClueText[2], QStringLiteral("2"));
}

TEST(QuestionWriter, RefusesTextsTheFileCannotHoldAndWritesNothing)
{
    struct Case {
        const char* name;
        void (*spoil)(QuestionText&);
        QuestionWriter::Field field;
        QString character;
    };
    // Each case spoils one field of a question that is otherwise writable, and expects the fault
    // to name that field and the character that cannot be encoded.
    const Case cases[] = {
        {"emoji in the hint", [](QuestionText& q) { q.Title = QStringLiteral("さかな🐟！"); },
         QuestionWriter::Field::Title, QStringLiteral("🐟")},
        {"rare kanji in the answer", [](QuestionText& q) { q.Answer = QStringLiteral("𠮷でした。"); },
         QuestionWriter::Field::Answer, QStringLiteral("𠮷")},
        {"line break in the comment", [](QuestionText& q) { q.Comment = QStringLiteral("一行目\n二行目"); },
         QuestionWriter::Field::Comment, QStringLiteral("\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuestionText question = SmallFish();
        c.spoil(question);
        // FindUnwritable is asked on its own first, so each case checks the report and the refusal
        // by Write separately.
        const auto fault = QuestionWriter::FindUnwritable(question);
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->field, c.field);
        EXPECT_EQ(fault->character, c.character);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("velin001.dat"));
        EXPECT_FALSE(QuestionWriter::Write(path, question));
        // A refused write must not leave even an empty or partial file at the path.
        EXPECT_FALSE(QFile::exists(path));
    }
    // Characters that only code page 932 has are fine.
    QuestionText question = SmallFish();
    // These characters are in the code page the file uses, so they must pass even though they are
    // outside plain JIS.
    question.Comment = QStringLiteral("～①･ｱ");
    EXPECT_FALSE(QuestionWriter::FindUnwritable(question));
}

TEST(QuestionWriter, WritesNoLineLongerThanTheReaderTakes)
{
    // "あ" takes two bytes in the code page: 4,096 of them fill a line to the
    // reader's limit exactly, one more character goes past it.
    const qsizetype limit = QuestionFile::kMaxLineBytes;
    // The full text is exactly the limit in bytes, and adding any single-byte character makes it
    // one byte too long.
    const QString full = QString(limit / 2, u'あ');
    struct Case {
        const char* name;
        void (*set)(QuestionText&, const QString&);
        QString text;
        std::optional<QuestionWriter::Field> field; // none: written and read back
    };
    const Case cases[] = {
        {"a hint at the limit", [](QuestionText& q, const QString& t) { q.Title = t; }, full, std::nullopt},
        {"a hint one byte past it", [](QuestionText& q, const QString& t) { q.Title = t; }, full + u'!',
         QuestionWriter::Field::Title},
        {"an answer past it", [](QuestionText& q, const QString& t) { q.Answer = t; }, full + u'x',
         QuestionWriter::Field::Answer},
        {"a comment of single-byte characters past it", [](QuestionText& q, const QString& t) { q.Comment = t; },
         QString(limit + 1, u'x'), QuestionWriter::Field::Comment},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuestionText question = SmallFish();
        c.set(question, c.text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("velin001.dat"));
        // FindOverlong runs on the same text that Write is then given, so the report and the
        // refusal are checked against each other.
        const auto fault = QuestionWriter::FindOverlong(question);
        if (!c.field) {
            EXPECT_FALSE(fault);
            ASSERT_TRUE(QuestionWriter::Write(path, question));
            const auto back = QuestionFile::Read(path);
            ASSERT_TRUE(back) << "the reader takes what the writer wrote";
            // Only the case at the limit gets here, and it sets the Title, so comparing the Title
            // is enough.
            EXPECT_EQ(back->Title, c.text);
            continue;
        }
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->field, *c.field);
        // The reported size is the encoded length, not the character count: here it is limit + 1
        // in every case.
        EXPECT_EQ(fault->bytes, AnsiText::Encode(c.text).size());
        EXPECT_EQ(fault->limit, limit);
        EXPECT_FALSE(QuestionWriter::Write(path, question));
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST(QuestionWriter, ClueTexts)
{
    // An empty run list and a single zero run both give "0", and several runs are joined with '/'.
    EXPECT_EQ(QuestionWriter::ClueText({}), QStringLiteral("0"));
    EXPECT_EQ(QuestionWriter::ClueText({0}), QStringLiteral("0"));
    EXPECT_EQ(QuestionWriter::ClueText({3, 1, 2}), QStringLiteral("3/1/2"));
    EXPECT_EQ(QuestionWriter::ClueText({60}), QStringLiteral("60"));
}
