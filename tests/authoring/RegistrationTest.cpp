/*
 * Tests the registration form's pure helpers: caption height lookup, file label spacing and the
 * prefix cycle, proposed file numbers read from a real folder, entry and clue checks, the layout
 * sums, box values, and how typed clues are written. Entry and clue checks return one refusal
 * naming its box and message. Cases that spoil two fields at once pin down which check runs first.
 * Number proposals depend on the folder's listing, so the test calls Paths::ForgetListings after
 * adding files.
 */
#include "authoring/Registration.h"

#include "QuestionFixture.h"
#include "platform/Paths.h"
#include "puzzle/FileNames.h"
#include "puzzle/QuestionWriter.h"

#include <gtest/gtest.h>

using namespace velin;
using Registration::Box;

// Each table row gives a scale factor and a data column width for a caption height in pixels.
TEST(Registration, CaptionHeightTableWithRowsBetweenAndBeyondIt)
{
    struct Case {
        int pixels;
        double factor;
        int width;
    };
    // Heights between rows take the row below: 20 gets 19's 1.01 and 3184. Heights below the table
    // (12) take the first row, and heights past it (48) take the last row, 36.
    const Case cases[] = {{18, 1.0, 3200},
                          {19, 1.01, 3184},
                          {21, 1.02, 3170},
                          {23, 1.04, 3160},
                          {25, 1.05, 3140},
                          {27, 1.05, 3140},
                          {28, 1.06, 3110},
                          {30, 1.06, 3110},
                          {32, 1.08, 3090},
                          {34, 1.08, 3090},
                          {36, 1.096, 3080},
                          // Heights the table does not list take the row below them.
                          {12, 1.0, 3200},
                          {20, 1.01, 3184},
                          {22, 1.02, 3170},
                          {31, 1.06, 3110},
                          {48, 1.096, 3080}};
    for (const Case& c : cases) {
        const Registration::CaptionFit fit = Registration::CaptionAdjust(c.pixels);
        EXPECT_DOUBLE_EQ(fit.factor, c.factor) << c.pixels;
        EXPECT_EQ(fit.dataColumnWidth, c.width) << c.pixels;
    }
}

TEST(Registration, FileLabelPrefixCycleAndProposedNumber)
{
    // The spaces after the prefix bring prefix plus padding to 11 characters, so the text after it
    // lines up. "nono" gets 7 spaces, "velin" 6, and "kabQue" 5.
    EXPECT_EQ(Registration::FileLabel(QStringLiteral("nono")),
              QStringLiteral("登録ファイル名は(nono番号.dat)固定。       番号３桁は"));
    EXPECT_EQ(Registration::FileLabel(QStringLiteral("kabQue")),
              QStringLiteral("登録ファイル名は(kabQue番号.dat)固定。     番号３桁は"));
    EXPECT_EQ(Registration::FileLabel(QStringLiteral("velin")),
              QStringLiteral("登録ファイル名は(velin番号.dat)固定。      番号３桁は"));

    // The prefixes cycle velin, nono, kabQue, then back to velin. Any other prefix restarts at
    // velin.
    EXPECT_EQ(Registration::NextPrefix(QStringLiteral("velin")), QStringLiteral("nono"));
    EXPECT_EQ(Registration::NextPrefix(QStringLiteral("nono")), QStringLiteral("kabQue"));
    EXPECT_EQ(Registration::NextPrefix(QStringLiteral("kabQue")), QStringLiteral("velin"));
    EXPECT_EQ(Registration::NextPrefix(QStringLiteral("other")), QStringLiteral("velin"));
}

// A double click on a listed file proposes the number after it, while the
// hint list shows that number; past 900, the family's first free number.
TEST(Registration, ProposedNumbersAreOnesTheHintListShows)
{
    velin::test::QuestionFolder folder;
    const QString q = folder.Folder();
    const auto next = [&](const char* listed, const char* prefix) {
        return Registration::NextFileNumber(QString::fromLatin1(listed), q, QString::fromLatin1(prefix));
    };
    // The proposal is the listed file's number plus one, under the chosen prefix rather than the
    // listed one's, so nono009 with prefix velin gives 010. Listed 899 gives 900. Listed 900 has
    // no successor in range, so the family's first free number is used: 000 in the empty folder.
    EXPECT_EQ(next("kabQue123.dat", "kabQue"), QStringLiteral("124"));
    EXPECT_EQ(next("nono009.dat", "velin"), QStringLiteral("010"));
    EXPECT_EQ(next("velin899.dat", "velin"), QStringLiteral("900"));
    EXPECT_EQ(next("velin900.dat", "velin"), QStringLiteral("000"));
    // VELIN000.DAT counts for velin despite its case, while nono002 belongs to another family. The
    // first free velin number is therefore 002.
    for (const char* name : {"VELIN000.DAT", "velin001.dat", "nono002.dat"})
        folder.Write(QString::fromLatin1(name), {QStringLiteral("x")});
    Paths::ForgetListings();
    EXPECT_EQ(next("velin900.dat", "velin"), QStringLiteral("002"));
    // 999 is also past 900. The nono family holds only nono002 here, so it gets 000.
    EXPECT_EQ(next("velin999.dat", "nono"), QStringLiteral("000"));
    // Writing velin000 through velin900 (901 files) fills every number, so the proposal is an
    // empty string.
    for (int n = 0; n <= 900; ++n)
        folder.WriteBytes(QStringLiteral("velin%1.dat").arg(n, 3, 10, QChar(u'0')), "x\r\n");
    Paths::ForgetListings();
    EXPECT_EQ(next("velin900.dat", "velin"), QString());
    EXPECT_EQ(FileNames::NoFreeNumberText(QStringLiteral("velin")),
              QStringLiteral("問題ファイル名 velin000.dat～velin900.dat に空き番号がありません。"));
}

TEST(Registration, ChecksInOrderWithTheirMessages)
{
    // A valid entry: number 007, hint, answer, empty comment, difficulty 3 and a 5 by 5 grid. The
    // empty comment passes.
    const Registration::Entry full{
        QStringLiteral("007"), QStringLiteral("さかな"), QStringLiteral("イルカ"), QString(), 3, 5, 5};
    struct Case {
        const char* name;
        void (*spoil)(Registration::Entry&);
        Box box;
        QString text;
    };
    // Several cases spoil two fields, and the expected message fixes the order. File number comes
    // before hint, hint before answer, answer before difficulty, difficulty before rows, and rows
    // before columns.
    const Case cases[] = {
        {"file number of one digit",
         [](Registration::Entry& e) {
             e.fileNumber = "7";
             e.title.clear();
         },
         Box::File, QStringLiteral("【ファイル番号】が範囲外です。再設定して下さい。")},
        {"file number ???", [](Registration::Entry& e) { e.fileNumber = "???"; }, Box::File,
         QStringLiteral("【ファイル番号】が範囲外です。再設定して下さい。")},
        // The hint list shows three digits up to 900 and no other numbers.
        {"file number 901", [](Registration::Entry& e) { e.fileNumber = "901"; }, Box::File,
         QStringLiteral("【ファイル番号】が範囲外です（000～900）。再設定して下さい。")},
        {"file number of four digits", [](Registration::Entry& e) { e.fileNumber = "1234"; }, Box::File,
         QStringLiteral("【ファイル番号】が範囲外です（000～900）。再設定して下さい。")},
        {"a small number in four digits", [](Registration::Entry& e) { e.fileNumber = "0012"; }, Box::File,
         QStringLiteral("【ファイル番号】が範囲外です（000～900）。再設定して下さい。")},
        {"hint",
         [](Registration::Entry& e) {
             e.title.clear();
             e.answer.clear();
         },
         Box::Title, QStringLiteral("【タイトル】が未設定です。再設定して下さい。")},
        {"answer",
         [](Registration::Entry& e) {
             e.answer.clear();
             e.difficulty = 0;
         },
         Box::Answer, QStringLiteral("【答　え】が未設定です。再設定して下さい。")},
        {"difficulty",
         [](Registration::Entry& e) {
             e.difficulty = 0;
             e.rows = 0;
         },
         Box::Nando, QStringLiteral("【難易度】が未設定です。再設定して下さい。")},
        {"rows",
         [](Registration::Entry& e) {
             e.rows = 0;
             e.columns = 0;
         },
         Box::Line, QStringLiteral("【行(縦方向)枠数】が未設定です。再設定して下さい。")},
        {"columns", [](Registration::Entry& e) { e.columns = 0; }, Box::Column,
         QStringLiteral("【桁(横方向)枠数】が未設定です。再設定して下さい。")},
        {"emoji in the hint", [](Registration::Entry& e) { e.title = QStringLiteral("さかな🐟"); }, Box::Title,
         QStringLiteral("【タイトル】に登録できない文字「🐟」があります。再設定して下さい。")},
        {"rare kanji in the comment", [](Registration::Entry& e) { e.comment = QStringLiteral("𠮷野家"); },
         Box::Comment, QStringLiteral("【コメント】に登録できない文字「𠮷」があります。再設定して下さい。")},
        // What the reader would refuse, or show as eight stars.
        {"difficulty 8", [](Registration::Entry& e) { e.difficulty = 8; }, Box::Nando,
         QStringLiteral("【難易度】が範囲外です。再設定して下さい。")},
        {"difficulty 43", [](Registration::Entry& e) { e.difficulty = 43; }, Box::Nando,
         QStringLiteral("【難易度】が範囲外です。再設定して下さい。")},
        {"61 rows", [](Registration::Entry& e) { e.rows = 61; }, Box::Line,
         QStringLiteral("【行(縦方向)枠数】が範囲外です。再設定して下さい。")},
        {"61 columns", [](Registration::Entry& e) { e.columns = 61; }, Box::Column,
         QStringLiteral("【桁(横方向)枠数】が範囲外です。再設定して下さい。")},
        {"a comment ending with a digit", [](Registration::Entry& e) { e.comment = QStringLiteral("だい2"); },
         Box::Comment, QStringLiteral("【コメント】は２文字以上で、数字以外の文字で終えて下さい。再設定して下さい。")},
        {"a comment of one character", [](Registration::Entry& e) { e.comment = QStringLiteral("え"); }, Box::Comment,
         QStringLiteral("【コメント】は２文字以上で、数字以外の文字で終えて下さい。再設定して下さい。")},
        // 4,096 "あ" and the "！" make 8,194 bytes in code page 932.
        {"a hint longer than a line the reader takes",
         [](Registration::Entry& e) { e.title = QString(4096, QChar(0x3042)); }, Box::Title,
         QStringLiteral("【タイトル】が長すぎます。再設定して下さい。")},
        {"a long answer", [](Registration::Entry& e) { e.answer = QString(4100, QChar(0x3042)); }, Box::Answer,
         QStringLiteral("【答　え】が長すぎます。再設定して下さい。")},
        {"a long comment", [](Registration::Entry& e) { e.comment = QString(8193, u'x'); }, Box::Comment,
         QStringLiteral("【コメント】が長すぎます。再設定して下さい。")},
    };
    for (const Case& c : cases) {
        Registration::Entry entry = full;
        c.spoil(entry);
        const auto refusal = Registration::CheckEntry(entry);
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_EQ(refusal->box, c.box) << c.name;
        EXPECT_EQ(refusal->text, c.text) << c.name;
    }
    EXPECT_FALSE(Registration::CheckEntry(full));
    // The largest values pass: file number 900, 60 lines each way,
    // difficulty 7, a hint of 8,192 bytes with its "！".
    Registration::Entry large = full;
    large.fileNumber = QStringLiteral("900");
    large.rows = 60;
    large.columns = 60;
    large.difficulty = 7;
    large.title = QString(4095, QChar(0x3042));
    large.comment = QStringLiteral("だい2です");
    EXPECT_FALSE(Registration::CheckEntry(large));
    // The folder, prefix and number are joined as given, even a four-digit number, with ".dat"
    // after them.
    EXPECT_EQ(Registration::QuestionFileName(QStringLiteral("/q/"), QStringLiteral("kabQue"), QStringLiteral("1234")),
              QStringLiteral("/q/kabQue1234.dat"));

    // In refusals, row is the clue's 1-based position and col is 1 for the row list or 2 for the
    // column list, as the cases below show. Here the third column clue holds the emoji.
    const auto clue = Registration::CheckClues({"1", "2"}, {"1", QStringLiteral("1･1"), QStringLiteral("2😀")});
    ASSERT_TRUE(clue);
    EXPECT_EQ(clue->box, Box::Data);
    EXPECT_EQ(clue->row, 3);
    EXPECT_EQ(clue->col, 2);
    EXPECT_EQ(
        clue->text,
        QStringLiteral("【縦・横方向データ】の桁(縦方向)3番目に登録できない文字「😀」があります。再設定して下さい。"));
}

// Every clue that is not numbers between single "/" (or "0" alone), that
// the reader would refuse, or that no picture could fit names its line and
// its cell; the first one in file order wins.
TEST(Registration, CluesThatDoNotFitTheirLineAreRefused)
{
    struct Case {
        const char* name;
        QStringList rows;
        QStringList columns;
        // A row of 0 marks a case that must pass.
        int row; // 0: accepted
        int col;
        QString text;
    };
    const QString rowFault = QStringLiteral("が横方向枠数に収まりません。再設定して下さい。");
    const QString columnFault = QStringLiteral("が縦方向枠数に収まりません。再設定して下さい。");
    const QStringList three{"1", "1", "1"};
    // Fit is runs plus one blank between each: "1/1/1" needs 5 cells in a row of 3. Where a row
    // and a column both fail, as in "rows before columns", the row is reported.
    const Case cases[] = {
        {"a run longer than its row",
         {"1", "3"},
         {"1", "1"},
         2,
         1,
         QStringLiteral("【縦・横方向データ】の行(横方向)2番目") + rowFault},
        {"runs and blanks longer than the row",
         {"2", "1/1/1"},
         three,
         2,
         1,
         QStringLiteral("【縦・横方向データ】の行(横方向)2番目") + rowFault},
        {"a run longer than its column",
         {"1", "1"},
         {"1", "3", "1"},
         2,
         2,
         QStringLiteral("【縦・横方向データ】の桁(縦方向)2番目") + columnFault},
        {"runs and blanks longer than the column",
         {"1", "1"},
         {"1/1", "1", "1"},
         1,
         2,
         QStringLiteral("【縦・横方向データ】の桁(縦方向)1番目") + columnFault},
        {"a number past any line",
         {"1", "100"},
         three,
         2,
         1,
         QStringLiteral("【縦・横方向データ】の行(横方向)2番目") + rowFault},
        {"rows before columns",
         {"4", "1"},
         {"3", "1", "1"},
         1,
         1,
         QStringLiteral("【縦・横方向データ】の行(横方向)1番目") + rowFault},
        {"a line longer than the reader takes",
         {"1", QStringLiteral("1") + QString(8192, u' ')},
         three,
         2,
         1,
         QStringLiteral("【縦・横方向データ】の行(横方向)2番目が長すぎます。再設定して下さい。")},
        {"letters, which the reader takes for 0",
         {"1", "abc"},
         three,
         2,
         1,
         QStringLiteral(
             "【縦・横方向データ】の行(横方向)2番目に数字と「/」以外の文字「a」があります。再設定して下さい。")},
        {"a blank for the slash, which the reader ends the number at",
         {"1 1", "1"},
         three,
         1,
         1,
         QStringLiteral("【縦・横方向データ】の行(横方向)1番目に数字と「/」以外の空白があります。再設定して下さい。")},
        {"a minus",
         {"1", "1"},
         {"1", "-1", "1"},
         2,
         2,
         QStringLiteral(
             "【縦・横方向データ】の桁(縦方向)2番目に数字と「/」以外の文字「-」があります。再設定して下さい。")},
        {"a slash without a number after it",
         {"1/", "1"},
         three,
         1,
         1,
         QStringLiteral("【縦・横方向データ】の行(横方向)1番目の「/」の前後に数字がありません。再設定して下さい。")},
        {"a 0 among numbers",
         {"0/1", "1"},
         three,
         1,
         1,
         QStringLiteral("【縦・横方向データ】の行(横方向)1番目に「0」と他の数字があります。"
                        "「0」は塗る升目が無いときに、それだけで入力します。再設定して下さい。")},
        {"full lines, empty lines and a run between blanks", {"1/1", "0", "3"}, {"1/1", "1", "2"}, 0, 0, QString()},
        {"the longest clue of a 60-cell line",
         {QStringList(30, "1").join(u'/')},
         QStringList(60, "1"),
         0,
         0,
         QString()},
    };
    for (const Case& c : cases) {
        const auto refusal = Registration::CheckClues(c.rows, c.columns);
        if (c.row == 0) {
            EXPECT_FALSE(refusal) << c.name << ": " << refusal->text.toStdString();
            continue;
        }
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_EQ(refusal->box, Box::Data) << c.name;
        EXPECT_EQ(refusal->row, c.row) << c.name;
        EXPECT_EQ(refusal->col, c.col) << c.name;
        EXPECT_EQ(refusal->text, c.text) << c.name;
    }
}

TEST(Registration, FullLayoutKeepsTheGridTheFolderNoteAndTheFileLineApart)
{
    struct Case {
        double screenHeight;
        double twipsPerPixel;
        double gridHeight;
    };
    // 96 dpi, 120 dpi, and a screen too low for the taller grid.
    for (const Case& c : {Case{15360, 15, 2280}, Case{12288, 12, 2400}, Case{7000, 12, 2280}}) {
        const Registration::LowerLayout l = Registration::FullLowerLayout(c.screenHeight, c.twipsPerPixel);
        SCOPED_TRACE(c.twipsPerPixel);
        EXPECT_EQ(l.gridHeight, c.gridHeight);
        // Whatever the screen: the grid ends above the frame, the folder note sits inside the
        // frame, the frame ends above the file button, and the button's top is at or above the
        // file box's.
        EXPECT_LT(l.gridTop + l.gridHeight, l.frameTop);
        EXPECT_GT(l.folderTop, l.frameTop);
        EXPECT_LT(l.folderTop + l.folderHeight, l.frameTop + l.frameHeight);
        EXPECT_LT(l.frameTop + l.frameHeight, l.fileButtonTop);
        EXPECT_LE(l.fileButtonTop, l.fileBoxTop);
    }
    // The designed places under the designed grid.
    const Registration::LowerLayout designed = Registration::FullLowerLayout(15360, 15);
    EXPECT_EQ(designed.gridTop, 2520);
    EXPECT_EQ(designed.folderTop, 4900);
    EXPECT_EQ(designed.fileLabelTop, 5430);
    EXPECT_EQ(designed.fileBoxTop, 5390);
    EXPECT_EQ(designed.fileButtonTop, 5360);
}

TEST(Registration, TheFullLayoutNarrowsItsPreviewOnANarrowScreen)
{
    struct Case {
        double screenWidth;
        double twipsPerPixel;
        Registration::FullAcross across;
    };
    // In each row the form width is 7800 + preview + 150, and the button sits 1850 left of the
    // right edge. A 640-pixel screen is 9600 twips. The form takes 9480, 120 twips or 8 pixels
    // less, which leaves a preview of 1530. At 320 pixels the preview stops at 1000, so the form
    // is wider than that screen.
    const Case cases[] = {
        {1280 * 15, 15, {10500, 8650, 2550}},
        // 640 pixels at 96 dpi: 8 pixels left for the frame.
        {640 * 15, 15, {9480, 7630, 1530}},
        // No narrower than a preview of 1000.
        {320 * 15, 15, {8950, 7100, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenWidth);
        const Registration::FullAcross across = Registration::FullAcrossLayout(c.screenWidth, c.twipsPerPixel);
        EXPECT_EQ(across.formWidth, c.across.formWidth);
        EXPECT_EQ(across.buttonLeft, c.across.buttonLeft);
        EXPECT_EQ(across.previewWidth, c.across.previewWidth);
        // The preview keeps its place beside the clue grid, and its right
        // edge the margin it had.
        EXPECT_EQ(across.formWidth - (7800 + across.previewWidth), 150);
    }
}

TEST(Registration, BoxValues)
{
    // An empty box counts as 0, and leading zeros are dropped. A value past 32767, the largest
    // signed 16-bit number, is held at 32767.
    EXPECT_EQ(Registration::BoxValue(QString()), 0);
    EXPECT_EQ(Registration::BoxValue(QStringLiteral("012")), 12);
    EXPECT_EQ(Registration::BoxValue(QStringLiteral("99999")), 32767);
}

// A typed clue is written as the person typed it; its numbers are what the
// reader will make of it.
TEST(Registration, TypedCluesAreWrittenAsTyped)
{
    // The entry's rows and columns are never set here. The written sizes 2 and 3 that follow
    // difficulty 2 match the counts of row and column clues.
    Registration::Entry entry;
    entry.title = QStringLiteral("さかな");
    entry.answer = QStringLiteral("イルカ");
    entry.difficulty = 2;
    const QuestionText question =
        Registration::Question(entry, {QStringLiteral("03/1"), QStringLiteral("00")},
                               {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2")});
    // The runs are parsed as numbers ("03/1" gives 3 then 1, "00" gives 0), yet the lines keep
    // "03/1" and "00" exactly as typed.
    EXPECT_EQ(question.RowClues, (std::vector<ClueRuns>{{3, 1}, {0}}));
    const QStringList lines = QuestionWriter::Lines(question);
    EXPECT_EQ(lines.mid(3),
              (QStringList{QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("03/1"),
                           QStringLiteral("00"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2")}));
}
