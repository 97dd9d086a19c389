// The hint list's pass over the question folder, its marks and its progress figures.
#include "puzzle/HintList.h"

#include "QuestionFixture.h"

#include <gtest/gtest.h>

using namespace velin;
using TempFolder = velin::test::QuestionFolder;

namespace {

// Builds the lines of a question file for these tests: the hint, a fixed second line, the comment,
// the difficulty as text, then four '1' lines.
QStringList Question(const QString& hint, const QString& comment, int difficulty)
{
    return {hint, QStringLiteral("こたえ"), comment, QString::number(difficulty), "1", "1", "1", "1"};
}

std::vector<QString> ListedNames(const HintList& list)
{
    std::vector<QString> names;
    for (const HintEntry& e : list.Entries())
        names.push_back(e.FileName);
    return names;
}

} // namespace

// Only names from the three families with numbers 0 to 900 are listed; other002, nono901 and
// velin1000 are not. Within one number the order is kabQue, velin, nono.
TEST(HintList, OnePassInNumberThenPrefixOrder)
{
    TempFolder folder;
    for (const char* name : {"nono000.dat", "velin000.dat", "kabQue000.dat", "nono001.dat", "velin900.dat",
                             "nono901.dat", "velin1000.dat", "other002.dat"})
        folder.Write(QString::fromLatin1(name), Question(QStringLiteral("ヒント"), QString(), 2));
    HintList list;
    std::vector<int> numbers;
    int added = 0;
    // The first callback runs once for each entry added, and the second once for each number
    // probed.
    list.Build(
        folder.Folder(), [&](const HintEntry&) { ++added; }, [&](int k) { numbers.push_back(k); });
    // The probe's own spelling of the prefix names the entry.
    EXPECT_EQ(ListedNames(list),
              (std::vector<QString>{"KabQue000.dat", "velin000.dat", "nono000.dat", "nono001.dat", "velin900.dat"}));
    EXPECT_EQ(added, 5);
    // There is one progress call for each number from 0 to 900, 901 in all, whether or not a file
    // was found.
    ASSERT_EQ(numbers.size(), 901u);
    EXPECT_EQ(numbers.front(), 0);
    EXPECT_EQ(numbers.back(), 900);
}

TEST(HintList, EntryTextsAndCleared)
{
    TempFolder folder;
    folder.Write(QStringLiteral("velin012.dat"), Question(QStringLiteral("ねこ"), QStringLiteral("ひとこと"), 4));
    folder.Write(QStringLiteral("nono013.dat"), Question(QStringLiteral("いぬ"), QString(), 1));
    HintEntry withComment;
    ASSERT_TRUE(HintList::ReadEntry(folder.Folder(), QStringLiteral("velin012.dat"), withComment));
    EXPECT_EQ(withComment.Line, QStringLiteral("　　4　　　　　ねこ"));
    EXPECT_EQ(withComment.Comment, QStringLiteral("ひとこと"));
    HintEntry without;
    ASSERT_TRUE(HintList::ReadEntry(folder.Folder(), QStringLiteral("nono013.dat"), without));
    // A question with no comment gets a fixed text in its place.
    EXPECT_EQ(without.Comment, QStringLiteral("コメントはありません！"));
    // A missing file makes ReadEntry return false.
    EXPECT_FALSE(HintList::ReadEntry(folder.Folder(), QStringLiteral("nono014.dat"), without));

    // A record written in another folder still marks the item. The "*" and a
    // half-width blank take the ideographic space's width.
    const ClearRecord::ClearedNames record(QStringList{QStringLiteral("/elsewhere/Question/VELIN012.DAT")});
    // The mark replaces the first ideographic space of the line with '*' and a blank, so the cells
    // still line up, as the next check shows.
    EXPECT_EQ(HintList::MarkedLine(withComment, record), QStringLiteral("* 　4　　　　　ねこ"));
    EXPECT_EQ(HintList::MarkedLine(without, record), without.Line);
    EXPECT_EQ(HintList::CellsOf(HintList::MarkedLine(withComment, record)), HintList::CellsOf(withComment.Line));
}

TEST(HintList, PercentRoundsHalfUpAndKeepsOffTheEndsWithoutTheFlag)
{
    struct Case {
        double fraction;
        bool allowEnds;
        int percent;
    };
    // Rounding is half up: 0.125 gives 13 and 0.005 gives 1. Without allowEnds the result is held
    // within 1 to 99, so 0.0 gives 1, 0.004 gives 1 and 0.999 gives 99.
    const Case cases[] = {
        {0.0, true, 0},     {0.0, false, 1},    {1.0, true, 100},   {1.0, false, 99},
        {0.005, false, 1},  {0.004, false, 1},  {0.125, true, 13},  {0.5, true, 50},
        {0.994, false, 99}, {0.999, true, 100}, {0.999, false, 99}, {450.0 / 900, false, 50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HintList::Percent(c.fraction, c.allowEnds), c.percent) << c.fraction << " " << c.allowEnds;
    // PercentText adds '%' to the same figure.
    EXPECT_EQ(HintList::PercentText(0.5, false), QStringLiteral("50%"));
}
