// The form "問題の自動作成" on its own: its boxes and texts, a run that the
// person stops, a write that fails, and an image that gives no picture.
#include "BoardFixture.h"
#include "FileBytes.h"
#include "FullDisk.h"
#include "LibraryFixture.h"
#include "SlowDrawing.h"
#include "authoring/DrawingPicture.h"
#include "generator/ImageReading.h"
#include "generator/library/LibraryRun.h"
#include "media/SoundPlayer.h"
#include "platform/Colors.h"
#include "puzzle/QuestionFile.h"
#include "ui/authoring/frmEntry.h"
#include "ui/authoring/frmGenerate.h"
#include "ui/options/SettingsCommands.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

using namespace velin;
using namespace velin::test;

namespace {

// The comma expression lets ImageReading::SetProgram run once during static initialisation, before
// any test starts; the bool only ever holds true and gives the call a place at namespace scope.
// The program it names comes from the VELIN_IMAGE_READER macro.
const bool kReaderNamed = (generator::ImageReading::SetProgram(QStringLiteral(VELIN_IMAGE_READER)), true);

// As the game starts: velin-extra.ini in the config folder, where the form
// keeps its choices.
void ReadGameSettings(const TestPlatform& platform, Settings& settings)
{
    // The folder is set before the read because ReadExtraSettings uses it. mkpath creates it so
    // that the read, and every later write of the form's choices, has a folder to work in.
    settings.WindowsFolder = platform.ConfigFolder();
    QDir().mkpath(settings.WindowsFolder);
    ReadExtraSettings(settings);
}

// Lets the form's run go on until it has ended (or a minute has passed).
void WaitWhileRunning(const frmGenerate& form)
{
    // A nested event loop lets the run's queued signals and timers go on while the test waits,
    // which a plain sleep would block.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        // The check runs on every tick. If the run has already ended before the call, the loop
        // still quits on the first tick, about 5 ms later.
        if (!form.Running())
            loop.quit();
    });
    poll.start(5);
    // Bounds the wait at 60000 ms. A run that never ends then shows up as failed expectations in
    // the test rather than as a hang. The loop is the context object, so the timer is dropped
    // together with it.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
}

// Each test gets a fresh platform, its own settings and an empty temporary question folder. The
// members are built in declaration order, so the platform exists before SetUp reads settings from
// its config folder.
class GenerateForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared both here and in TearDown, so sounds recorded by one test are never seen by the
        // next.
        Sounds().Reset();
        // HomeFolder is assigned after the read, so any value the read left in it is replaced by
        // the question folder.
        ReadGameSettings(platform, settings);
        // The record of library pictures given goes beside the questions.
        settings.HomeFolder = questions.Path();
    }
    void TearDown() override { Sounds().Reset(); }

    // Only plain files, by name, so subfolders such as a record made into a directory never count
    // as written puzzles.
    QStringList Files() const { return QDir(questions.Path()).entryList(QDir::Files); }

    TestPlatform platform;
    Settings settings;
    TempFolder questions{QStringLiteral("Question")};
};

// The upper-case NONO041.DAT still counts as taken for the prefix "nono", so the proposal is 41 +
// 1 = 42. A prefix with no files starts at 1.
TEST_F(GenerateForm, AsksForEverythingWithItsLabelsAndProposesTheNextFreeNumber)
{
    // Only the file's name matters to this test; its bytes are a placeholder line.
    questions.WriteBytes(QStringLiteral("NONO041.DAT"), "x\r\n");
    frmGenerate form(settings, questions.Path());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("問題の自動作成"));
    EXPECT_EQ(form.lblLine->text(), QStringLiteral("行(縦方向)枠数"));
    EXPECT_EQ(form.lblColumn->text(), QStringLiteral("桁(横方向)枠数"));
    // Each label must carry the widget it names as its buddy, so its mnemonic moves the focus
    // there.
    const std::pair<QLabel*, QWidget*> buddies[] = {{form.lblLine, form.spnLine},   {form.lblColumn, form.spnColumn},
                                                    {form.lblNando, form.cboNando}, {form.lblImage, form.txtImage},
                                                    {form.lblCount, form.spnCount}, {form.lblPrefix, form.cboPrefix},
                                                    {form.lblFirst, form.spnFirst}};
    for (const auto& [label, box] : buddies)
        EXPECT_EQ(label->buddy(), box) << label->text().toStdString();
    for (QSpinBox* side : {form.spnLine, form.spnColumn}) {
        EXPECT_EQ(side->minimum(), 5);
        EXPECT_EQ(side->maximum(), 60);
    }
    EXPECT_EQ(form.spnCount->minimum(), 1);
    EXPECT_EQ(form.spnCount->maximum(), 100);
    // Seven difficulty entries. The default, item 2, shows level 3, and the last, item 6, shows
    // level 7.
    ASSERT_EQ(form.cboNando->count(), 7);
    EXPECT_EQ(form.cboNando->currentText(), QStringLiteral("3：行・列の理詰め 7～10 巡"));
    EXPECT_EQ(form.cboNando->itemText(6), QStringLiteral("7：試行錯誤(探索)が必要"));
    EXPECT_EQ(form.optKind[0]->text(), QStringLiteral("絵"));
    EXPECT_EQ(form.optKind[1]->text(), QStringLiteral("形"));
    EXPECT_EQ(form.optKind[2]->text(), QStringLiteral("左右対称"));
    EXPECT_EQ(form.optKind[3]->text(), QStringLiteral("画像ファイル"));
    EXPECT_EQ(form.cmdMake->text(), QStringLiteral("作　成"));
    EXPECT_EQ(form.cmdStop->text(), QStringLiteral("中　止"));
    EXPECT_EQ(form.cboPrefix->currentText(), QStringLiteral("nono"));
    EXPECT_EQ(form.spnFirst->value(), 42);
    // Changing the prefix recomputes the proposal at once: no "velin" file exists, so it falls
    // back to 1.
    form.cboPrefix->setCurrentText(QStringLiteral("velin"));
    EXPECT_EQ(form.spnFirst->value(), 1);
    // The image's boxes serve the image kind only; an image makes one puzzle
    // at the difficulty it measures.
    EXPECT_FALSE(form.txtImage->isEnabled());
    // Index 3 is the image kind. Choosing it swaps which boxes are live: the image path and invert
    // box open, while count and difficulty close.
    form.optKind[3]->setChecked(true);
    EXPECT_TRUE(form.txtImage->isEnabled());
    EXPECT_TRUE(form.chkInvert->isEnabled());
    EXPECT_FALSE(form.spnCount->isEnabled());
    EXPECT_FALSE(form.cboNando->isEnabled());
}

TEST_F(GenerateForm, StopEndsTheRunOnceThePuzzleInHandIsWrittenAndKeepsWhatWasWritten)
{
    frmGenerate form(settings, questions.Path());
    // Shapes at 15 × 15 with 50 wanted, so the run is still busy when the stop arrives.
    form.optKind[1]->setChecked(true);
    form.spnLine->setValue(15);
    form.spnColumn->setValue(15);
    form.spnCount->setValue(50);
    form.show();
    // cmdMake_Click returns while the run goes on, which is why Running is still true and the
    // inputs are locked right afterwards.
    form.cmdMake_Click();
    EXPECT_TRUE(form.Running());
    EXPECT_FALSE(form.cmdMake->isEnabled());
    EXPECT_FALSE(form.spnLine->isEnabled());
    // The progress bar's maximum is the count asked for.
    EXPECT_EQ(form.prgMade->maximum(), 50);
    // The stop comes right after the start, but the puzzle in hand is finished and written, so at
    // least one file exists and fewer than 50.
    form.cmdStop_Click();
    WaitWhileRunning(form);
    const QStringList written = form.Result().written;
    ASSERT_FALSE(written.isEmpty());
    EXPECT_LT(written.size(), 50);
    // Every file in the folder is one the run reports, so no half-written file is left behind.
    EXPECT_EQ(Files().size(), written.size());
    const auto boxes = platform.dialogs.Boxes();
    // A single summary box names the first file and says the run was stopped. The form closes
    // afterwards because something was made.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("nono001.dat")));
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("中止したため")));
    EXPECT_FALSE(form.isVisible());
}

TEST_F(GenerateForm, AWriteThatFailsStopsTheRunWithTheWritersMessage)
{
    // The generator's shapes, then the library's pictures.
    for (const size_t kind : {size_t(1), size_t(0)}) {
        SCOPED_TRACE(kind);
        // The dialog log is cleared on each pass so that Boxes() counts only this kind's messages.
        platform.dialogs.log.clear();
        frmGenerate form(settings, questions.Path());
        form.optKind[kind]->setChecked(true);
        form.spnLine->setValue(10);
        form.spnColumn->setValue(10);
        // The first difficulty entry keeps the 10 × 10 generation quick.
        form.cboNando->setCurrentIndex(0);
        form.spnCount->setValue(3);
        form.show();
        {
            // The limit lives only inside this block, so the run and its writes happen under it
            // while the checks below run after it is lifted.
            test::FileSizeLimit fullDisk(32);
            form.cmdMake_Click();
            WaitWhileRunning(form);
        }
        EXPECT_TRUE(form.Result().written.isEmpty());
        EXPECT_TRUE(Files().isEmpty());
        // The choices could not be kept either, which is said first, as for
        // every setting.
        const auto boxes = platform.dialogs.Boxes();
        // Exactly two boxes: first the settings file that could not be kept, then the writer's
        // message under the "ファイル書込" title, naming nono001.dat's full path.
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("[velin-extra.ini]に書き込めません。")));
        EXPECT_EQ(boxes[1].title, QStringLiteral("ファイル書込"));
        EXPECT_TRUE(boxes[1].text.contains(questions.File(QStringLiteral("nono001.dat"))));
        // Nothing was written: the form stays for another try.
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.cmdMake->isEnabled());
    }
}

// Only numbers the hint list shows are written; too few of them free is
// said before anything is made, and nothing is written.
TEST_F(GenerateForm, NumbersPastTheHintListsAreNeitherOfferedNorWritten)
{
    frmGenerate form(settings, questions.Path());
    // 900 is the spin box's top.
    EXPECT_EQ(form.spnFirst->maximum(), 900);
    // Asking for 3 from 899 finds only 899 and 900 free, 2 in all, so the form refuses
    // synchronously. Running is already false when the click returns, and no file is made.
    form.spnFirst->setValue(899);
    form.spnCount->setValue(3);
    form.show();
    form.cmdMake_Click();
    EXPECT_FALSE(form.Running());
    EXPECT_TRUE(Files().isEmpty());
    const auto boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The refusal quotes the range it checked, the number of free names and the list's top, in
    // that order.
    EXPECT_EQ(boxes[0].text, QStringLiteral("問題ファイル名 nono899.dat～nono900.dat の空き番号は 2 個です。\n"
                                            "ヒントリストに載る番号は 900 までです。作成数か開始番号を変えて下さい。"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.cmdMake->isEnabled());

    // With nono900 taken, the next proposal is a number the list shows.
    questions.WriteBytes(QStringLiteral("nono900.dat"), "x\r\n");
    frmGenerate next(settings, questions.Path());
    EXPECT_EQ(next.spnFirst->value(), 0);
}

TEST_F(GenerateForm, AnImageWithoutAPictureIsRefusedNamingTheFile)
{
    // A single flat colour, so the reader finds nothing to draw.
    QImage grey(40, 30, QImage::Format_RGB32);
    grey.fill(QColor(128, 128, 128));
    const QString flat = questions.File(QStringLiteral("grey.png"));
    ASSERT_TRUE(grey.save(flat));
    frmGenerate form(settings, questions.Path());
    form.show();
    form.optKind[3]->setChecked(true);
    // The chooser fills in the path; a cancelled one leaves it alone.
    platform.dialogs.openFiles.push_back(flat);
    form.cmdImage_Click();
    EXPECT_EQ(form.txtImage->text(), flat);
    form.cmdImage_Click();
    EXPECT_EQ(form.txtImage->text(), flat);
    const QString missing = questions.File(QStringLiteral("none.png"));
    const QString outside = questions.File(QStringLiteral("outside.svg"));
    // The SVG only points at grey.png through an image element; the form refuses to follow such a
    // reference.
    questions.WriteBytes(QStringLiteral("outside.svg"),
                         "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'>"
                         "<image xlink:href='grey.png' width='9' height='9'/></svg>");
    // Each path gets its own attempt, and each fails with its own box, in this order: one colour,
    // not found, refers to another file.
    for (const QString& path : {flat, missing, outside}) {
        form.txtImage->setText(path);
        form.cmdMake_Click();
        WaitWhileRunning(form);
    }
    const auto boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text,
              QStringLiteral("画像ファイル[") + flat + QStringLiteral("]は一色だけの画像で、絵になりません。"));
    EXPECT_EQ(boxes[1].text, QStringLiteral("画像ファイル[") + missing + QStringLiteral("]が見つかりません。"));
    EXPECT_EQ(boxes[2].text, QStringLiteral("画像ファイル[") + outside +
                                 QStringLiteral("]は他のファイル[grey.png]を参照しているため、読み込みません。"));
    EXPECT_FALSE(form.Running());
    // No drawing is handed back, and the folder still holds only the two input files.
    EXPECT_FALSE(form.Result().drawing);
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("grey.png"), QStringLiteral("outside.svg")}));
}

TEST_F(GenerateForm, SaysWhatTheSizeCannotReachAsItIsChosen)
{
    frmGenerate form(settings, questions.Path());
    form.show();
    // The reach label is shown only for kinds whose size and difficulty the generator uses, here
    // shapes.
    form.optKind[1]->setChecked(true);
    form.spnLine->setValue(10);
    form.spnColumn->setValue(10);
    EXPECT_TRUE(form.lblReach->text().isEmpty());
    form.cboNando->setCurrentIndex(4);
    // At 10 × 10 the sides add up to 20, exactly the bound the next message states for difficulty
    // 5, so the label only warns that the level may not be reached.
    EXPECT_EQ(form.lblReach->text(), QStringLiteral("縦 10 × 横 10 では難易度 5 の問題は作れないことがあります。"));
    // At 10 × 9 the sum is 19, below 20, so the label turns into the flat "cannot" message with
    // the bound.
    form.spnColumn->setValue(9);
    const QString never =
        QStringLiteral("縦 10 × 横 9 では難易度 5 の問題は作れません。縦と横の枠数の合計が 20 以上必要です。");
    EXPECT_EQ(form.lblReach->text(), never);
    // Difficulty 7 (index 6) needs a sum of 39, far above 19.
    form.cboNando->setCurrentIndex(6);
    EXPECT_EQ(form.lblReach->text(),
              QStringLiteral("縦 10 × 横 9 では難易度 7 の問題は作れません。縦と横の枠数の合計が 39 以上必要です。"));
    // An image's difficulty is what it measures, as a library picture's is.
    form.optKind[3]->setChecked(true);
    // Image and library kinds clear the label, since their difficulty is not chosen in the form.
    EXPECT_TRUE(form.lblReach->text().isEmpty());
    form.optKind[0]->setChecked(true);
    EXPECT_TRUE(form.lblReach->text().isEmpty());

    // "作　成" says it at once instead of trying.
    form.optKind[1]->setChecked(true);
    form.cboNando->setCurrentIndex(4);
    // The same text as the label appears as a box, checked before any run begins. Running stays
    // false and nothing is written.
    form.cmdMake_Click();
    EXPECT_FALSE(form.Running());
    const auto boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, never);
    EXPECT_TRUE(Files().isEmpty());
    EXPECT_TRUE(form.isVisible());
}

TEST_F(GenerateForm, OpensWithWhatWasChosenTheLastTime)
{
    {
        // The form is scoped so that it is destroyed before the second one reads what the first
        // saved.
        frmGenerate form(settings, questions.Path());
        form.spnLine->setValue(8);
        form.spnColumn->setValue(9);
        form.cboNando->setCurrentIndex(1);
        form.optKind[2]->setChecked(true);
        form.spnCount->setValue(2);
        form.show();
        form.cmdMake_Click();
        WaitWhileRunning(form);
    }
    // In the game's own settings file, for the next run too.
    ExtraSettings stored;
    // The choices go into the extra settings file at settings.ExtraSettingsPath, here read back on
    // its own.
    ASSERT_EQ(stored.Load(settings.ExtraSettingsPath), ExtraSettings::LoadResult::Loaded);
    EXPECT_EQ(stored.Value(QStringLiteral("GenerateColumns")), QStringLiteral("9"));
    frmGenerate again(settings, questions.Path());
    EXPECT_EQ(again.spnLine->value(), 8);
    EXPECT_EQ(again.spnColumn->value(), 9);
    // Index 1 carries data 2, so the combo box's item data, not its index, is what is restored.
    EXPECT_EQ(again.cboNando->currentData().toInt(), 2);
    EXPECT_TRUE(again.optKind[2]->isChecked());
    EXPECT_EQ(again.spnCount->value(), 2);
}

// The small library of the fixture beside the questions, and the record of
// pictures given where the game keeps it.
class LibraryForm : public GenerateForm {
protected:
    // Writes the fixture's sample library beside the question folder on each call and returns its
    // path for the form's constructor.
    QString Library() const { return WriteLibrary(questions.Parent(), LibrarySamples()); }
    // The record lives under HomeFolder, which the base fixture's SetUp points at the question
    // folder.
    QString Record() const { return library::GivenPictures::PathFor(settings.HomeFolder); }
    void Given(const QStringList& lines) const
    {
        // The magic line comes first. Each given line is a side and a picture id, separated by a
        // tab.
        ASSERT_TRUE(AnsiText::WriteLines(Record(), QStringList{library::GivenPictures::kMagic} + lines));
    }
    static void Choose(frmGenerate& form, int side, int range, const QString& category)
    {
        // Side and category are picked by item data and text. If no item matches, the index is -1
        // and the box is left with no selection.
        form.cboSide->setCurrentIndex(form.cboSide->findData(side));
        form.cboRange->setCurrentIndex(range);
        form.cboCategory->setCurrentIndex(form.cboCategory->findText(category));
    }
};

TEST_F(LibraryForm, ThePicturesComeFirstAndTheFormCountsWhatIsLeftAsTheyAreChosen)
{
    // One picture is marked as given at 20 × 20.
    Given({QStringLiteral("20\t1F408")});
    // The path passed last is the library the form reads. With it present, the library kind is the
    // default.
    frmGenerate form(settings, questions.Path(), nullptr, Library());
    EXPECT_TRUE(form.optKind[0]->isChecked());
    const std::pair<QLabel*, QWidget*> buddies[] = {
        {form.lblSide, form.cboSide}, {form.lblCategory, form.cboCategory}, {form.lblRange, form.cboRange}};
    for (const auto& [label, box] : buddies)
        EXPECT_EQ(label->buddy(), box) << label->text().toStdString();
    // The generator's size and difficulty mean nothing for a library picture.
    for (QWidget* box : std::initializer_list<QWidget*>{form.spnLine, form.spnColumn, form.cboNando, form.txtImage})
        EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(form.spnCount->isEnabled());
    EXPECT_EQ(form.cboSide->currentText(), QStringLiteral("20 × 20"));
    EXPECT_EQ(form.cboSide->itemText(0), QStringLiteral("15 × 15"));
    EXPECT_EQ(form.cboRange->currentText(), QStringLiteral("易しい（1～2）"));
    ASSERT_EQ(form.cboCategory->count(), 4);
    EXPECT_EQ(form.cboCategory->itemText(0), QStringLiteral("すべて"));
    EXPECT_EQ(form.cboCategory->itemText(3), QStringLiteral("食事と飲み物"));
    // The cat was given at 20 x 20.
    EXPECT_EQ(form.lblLibrary->text(), QStringLiteral("残り 2 枚（全 3 枚）"));

    struct Case {
        int side;
        // The range is a combo box index: 0 easy, 1 normal, 2 hard, 3 any.
        int range; // easy, normal, hard, any
        const char* category;
        const char* said;
    };
    const Case cases[] = {
        {20, 0, "動物", "残り 1 枚（全 2 枚）"},   {15, 0, "動物", "残り 1 枚（全 1 枚）"},
        {20, 1, "すべて", "残り 1 枚（全 1 枚）"}, {30, 3, "すべて", "残り 1 枚（全 1 枚）"},
        {20, 3, "すべて", "残り 3 枚（全 4 枚）"}, {30, 0, "すべて", "この大きさ・難易度・分類の絵はありません。"},
    };
    // Each case re-chooses all three boxes, so every count is worked out afresh from the form's
    // current choices.
    for (const Case& test : cases) {
        Choose(form, test.side, test.range, QString::fromUtf8(test.category));
        EXPECT_EQ(form.lblLibrary->text(), QString::fromUtf8(test.said)) << test.side << " " << test.category;
    }
    // Nothing to give is said on "作　成" too, and nothing is written.
    form.show();
    // The last case left 30 × 30, easy, all categories, which has no pictures. Make refuses at
    // once with a message naming that set.
    form.cmdMake_Click();
    EXPECT_FALSE(form.Running());
    const auto boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              QStringLiteral("絵のライブラリに 30 × 30・易しい（1～2）・すべての分類 の絵はありません。\n"
                             "大きさ・難易度・分類のどれかを変えて下さい。"));
    EXPECT_TRUE(Files().isEmpty());

    // Leaving the library kind clears its count and hands the size boxes back to the generator.
    form.optKind[1]->setChecked(true);
    EXPECT_TRUE(form.lblLibrary->text().isEmpty());
    EXPECT_TRUE(form.spnLine->isEnabled());
    EXPECT_FALSE(form.cboSide->isEnabled());
}

TEST_F(LibraryForm, WritesPicturesNamedAsThemselvesAndGivesNoneTwice)
{
    QStringList names;
    // Two separate forms on the same record: the second must see what the first gave.
    for (int run = 0; run < 2; ++run) {
        frmGenerate form(settings, questions.Path(), nullptr, Library());
        Choose(form, 20, 0, QStringLiteral("動物"));
        // The first run shows 2 left and the second 1, since the first run's picture was recorded.
        EXPECT_EQ(form.lblLibrary->text(), QStringLiteral("残り %1 枚（全 2 枚）").arg(2 - run));
        form.show();
        form.cmdMake_Click();
        EXPECT_TRUE(form.Running());
        // Library choices are locked while a run is on.
        EXPECT_FALSE(form.cboSide->isEnabled());
        WaitWhileRunning(form);
        const QStringList written = form.Result().written;
        ASSERT_EQ(written.size(), 1);
        // Each run takes the next free number, nono001 and then nono002.
        EXPECT_EQ(written[0], questions.File(QStringLiteral("nono00%1.dat").arg(run + 1)));
        // The file is decoded with AnsiText and split on CRLF: the first line is the category and
        // the second the picture's name.
        const QStringList lines = AnsiText::Decode(FileBytes(written[0])).split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.value(0), QStringLiteral("動物"));
        names << lines.value(1);
        // The board's reader takes the answer back as the name.
        const std::optional<QuestionData> read = QuestionFile::Read(written[0]);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->Answer, lines.value(1));
        EXPECT_FALSE(form.isVisible());
    }
    // Sorted because the order in which pictures are given is not fixed. Two different names prove
    // no picture was given twice.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("イヌ"), QStringLiteral("ネコ")}));
    // The choices come back; the set is used up.
    frmGenerate again(settings, questions.Path(), nullptr, Library());
    EXPECT_TRUE(again.optKind[0]->isChecked());
    EXPECT_EQ(again.cboCategory->currentText(), QStringLiteral("動物"));
    // With both animals given, a new form shows the remembered category with 0 of 2 left.
    EXPECT_EQ(again.lblLibrary->text(), QStringLiteral("残り 0 枚（全 2 枚）"));
}

TEST_F(LibraryForm, ASetUsedUpIsOfferedAgainAndARunLongerThanTheSetGivesWhatIsLeft)
{
    // Both 20 × 20 animals are given, so the chosen set is used up. The third line is the dog at
    // 30 × 30, in a different set.
    Given({QStringLiteral("20\t1F408"), QStringLiteral("20\t1F415"), QStringLiteral("30\t1F415")});
    frmGenerate form(settings, questions.Path(), nullptr, Library());
    Choose(form, 20, 0, QStringLiteral("動物"));
    form.spnCount->setValue(3);
    form.show();
    // Queued answers are taken in order by the question boxes. "No" ends the click with nothing
    // made.
    platform.dialogs.answers.push_back(Dialogs::Answer::No);
    form.cmdMake_Click();
    EXPECT_FALSE(form.Running());
    EXPECT_TRUE(Files().isEmpty());
    platform.dialogs.answers.push_back(Dialogs::Answer::Yes);
    // "Yes" clears only this set's record and runs. Three are asked for, but the set holds 2, so 2
    // are written and the summary says 1 was not made.
    form.cmdMake_Click();
    WaitWhileRunning(form);
    const auto boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    const QString again = QStringLiteral("20 × 20・易しい（1～2）・動物 の絵は、全 2 枚を出題しました。\n"
                                         "初めからもう一度出題しますか？");
    EXPECT_EQ(boxes[0].text, again);
    EXPECT_EQ(boxes[1].text, again);
    EXPECT_EQ(boxes[2].text, QStringLiteral("問題ファイルを 2 個作成しました。\n\nnono001.dat  nono002.dat\n\n"
                                            "出題していない絵がなくなったため、残りの 1 個は作成していません。\n\n"
                                            "最初の問題 nono001.dat を開きます。"));
    EXPECT_EQ(form.Result().written.size(), 2);
    // Only that set started again: the dog at 30 x 30 stays given.
    library::GivenPictures given;
    ASSERT_EQ(given.Load(Record()), library::GivenPictures::LoadResult::Loaded);
    // Three entries: the 20 × 20 set's two, given again after the restart, plus the untouched 30 ×
    // 30 dog.
    EXPECT_EQ(given.Count(), 3);
    EXPECT_TRUE(given.Given(30, QStringLiteral("1F415")));
}

TEST_F(LibraryForm, StopEndsTheRunAfterThePuzzleInHandAndARecordThatCannotBeWrittenIsSaid)
{
    // A folder where the record goes: it can be neither read nor written.
    ASSERT_TRUE(QDir().mkpath(Record()));
    frmGenerate form(settings, questions.Path(), nullptr, Library());
    // Any range and every category, so enough pictures are available for a run of 3.
    Choose(form, 20, 3, QStringLiteral("すべて"));
    form.spnCount->setValue(3);
    form.show();
    form.cmdMake_Click();
    EXPECT_EQ(form.prgMade->maximum(), 3);
    // The stop lands after the first picture: one file, and the summary counts the 2 not made.
    form.cmdStop_Click();
    WaitWhileRunning(form);
    EXPECT_EQ(form.Result().written.size(), 1);
    EXPECT_EQ(Files(), QStringList{QStringLiteral("nono001.dat")});
    const auto boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("中止したため残りの 2 個は作成していません。")));
    // The record failure is appended at the end of the same summary, naming the record's path.
    EXPECT_TRUE(boxes[0].text.endsWith(QStringLiteral("出題した絵の記録[%1]に書き込めませんでした。"
                                                      "同じ絵がまた出ることがあります。")
                                           .arg(Record())))
        << boxes[0].text.toStdString();
}

TEST_F(LibraryForm, ALibraryMissingOrDamagedSaysSoAndTheOtherKindsStillMakePuzzles)
{
    // The person chose pictures the last time.
    settings.Extra.SetValue(generator::GenerateChoices::kKind, QStringLiteral("Library"));
    settings.Extra.SetValue(generator::GenerateChoices::kPictureCategory, QStringLiteral("動物"));
    const QString damaged = questions.Parent() + QStringLiteral("damaged.dat");
    // The damaged file has the library magic and one entry line, yet the form refuses it like a
    // missing one.
    ASSERT_TRUE(AnsiText::WriteLines(damaged, {library::kMagic, QStringLiteral("1F408\t動物\tネコ")}));
    const QString missing = questions.Parent() + QStringLiteral("none.dat");
    for (const QString& path : {damaged, missing}) {
        // The log is cleared so that each pass's boxes are judged alone, though only the label is
        // checked here.
        platform.dialogs.log.clear();
        frmGenerate form(settings, questions.Path(), nullptr, path);
        // The library kind is disabled, and the form falls back to the shape kind (index 1)
        // despite the saved choice.
        EXPECT_FALSE(form.optKind[0]->isEnabled());
        EXPECT_TRUE(form.optKind[1]->isChecked());
        EXPECT_TRUE(form.lblLibrary->text().startsWith(QStringLiteral("絵のライブラリのファイル ")));
        EXPECT_TRUE(form.lblLibrary->text().endsWith(QStringLiteral("「絵」の問題は作れません。")))
            << form.lblLibrary->text().toStdString();
        form.spnLine->setValue(10);
        form.spnColumn->setValue(10);
        form.cboNando->setCurrentIndex(0);
        form.show();
        // Shape generation still works: one puzzle per pass, two files after both.
        form.cmdMake_Click();
        WaitWhileRunning(form);
        EXPECT_EQ(form.Result().written.size(), 1);
    }
    EXPECT_EQ(Files().size(), 2);
    // The category waits for the library to come back.
    EXPECT_EQ(settings.Extra.Value(generator::GenerateChoices::kPictureCategory), QStringLiteral("動物"));
}

TEST_F(GenerateForm, StopEndsTheReadingOfASlowImageAtOnce)
{
    questions.WriteBytes(QStringLiteral("slow.svg"), SlowDrawing());
    frmGenerate form(settings, questions.Path());
    form.show();
    form.optKind[3]->setChecked(true);
    form.txtImage->setText(questions.File(QStringLiteral("slow.svg")));
    form.cmdMake_Click();
    EXPECT_TRUE(form.Running());
    EXPECT_FALSE(form.cmdMake->isEnabled());
    // The stop is fired 200 ms in from the event loop, while the slow SVG is still being read.
    QTimer::singleShot(200, &form, [&form] { form.cmdStop_Click(); });
    WaitWhileRunning(form);
    EXPECT_FALSE(form.Running());
    // Ended by the stop, not by the time bound, which says so in a box.
    EXPECT_TRUE(platform.dialogs.Boxes().empty());
    // No count of made puzzles, no drawing, and the form stays open with Make enabled for another
    // try.
    EXPECT_TRUE(form.lblMade->text().isEmpty());
    EXPECT_FALSE(form.Result().drawing);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.cmdMake->isEnabled());
}

} // namespace

namespace {

// The command in the File menu, with the board and its hint list.
class GenerateCommand : public BoardTest {
protected:
    // Settings are read after the board fixture is set up, so the platform's config folder already
    // exists.
    void SetUp() override
    {
        BoardTest::SetUp();
        ReadGameSettings(platform, settings);
    }
    void TearDown() override
    {
        // The entry form is unloaded before the board fixture's teardown.
        UnloadEntryForm();
        BoardTest::TearDown();
    }
    // Runs the command; `user` fills in the form and presses "作　成".
    void Generate(const std::function<void(frmGenerate&)>& user)
    {
        // The form is shown modally, so the scripted user runs when it opens. It fills the form,
        // presses Make and waits for the run to end before the modal call returns.
        platform.dialogs.modalScripts.push_back([user](QWidget* form) {
            auto* f = qobject_cast<frmGenerate*>(form);
            // On failure ASSERT_NE only leaves this lambda; the menu command still returns
            // normally.
            ASSERT_NE(f, nullptr);
            user(*f);
            f->cmdMake_Click();
            WaitWhileRunning(*f);
        });
        Board().MenuQuestionGenerate_Click();
    }
};

TEST_F(GenerateCommand, WritesPuzzlesThatTheHintListListsAndOpensTheFirstForAPerson)
{
    // Right after "問題を作成(&M)", on Ctrl+G.
    const QList<QAction*> items = Board().Menus().menuFile->actions();
    // The generate item must sit just after the make item in the File menu.
    EXPECT_EQ(items.indexOf(Board().Menus().MenuQuestionGenerate), items.indexOf(Board().Menus().MenuQuestionMake) + 1);
    EXPECT_EQ(Board().Menus().MenuQuestionGenerate->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));

    // nono001 is taken, so the form proposes 2.
    WriteQuestion(QStringLiteral("nono001.dat"), {"#..", ".#.", "..#"});
    session.SolveMode = SolveMode::Pc;
    session.DefaultSolveMode = SolveMode::Pc;
    // The hint list is loaded once before generating, and its timer tick fills it: one entry.
    frmHintList& hints = HintListForm(settings, session);
    ASSERT_TRUE(hints.Form_Load());
    hints.tmrWait_Timer();
    ASSERT_EQ(hints.lstHint->count(), 1);

    Generate([](frmGenerate& f) {
        EXPECT_EQ(f.spnFirst->value(), 2);
        f.optKind[1]->setChecked(true);
        f.spnLine->setValue(10);
        f.spnColumn->setValue(12);
        f.cboNando->setCurrentIndex(1);
        f.spnCount->setValue(3);
    });
    // Three shape puzzles numbered on from 2: nono002 to nono004.
    const QStringList made{questions.File(QStringLiteral("nono002.dat")), questions.File(QStringLiteral("nono003.dat")),
                           questions.File(QStringLiteral("nono004.dat"))};
    for (const QString& path : made)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    const auto boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The summary box joins the names with two spaces.
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("nono002.dat  nono003.dat  nono004.dat")));

    // The first is on the board for a person, Start enabled.
    EXPECT_EQ(session.question.QuestionPath, made.first());
    // The title is built from the sides and the file's number, here 10 × 12 and No.2.
    EXPECT_EQ(session.question.QuestionTitle, QStringLiteral("自動作成 10×12 No.2！"));
    // The board is switched from the PC solve mode to a person playing, with Start ready.
    EXPECT_EQ(session.SolveMode, SolveMode::Man);
    EXPECT_TRUE(session.question.QuestionState);
    EXPECT_TRUE(Board().StartButton()->isEnabled());
    EXPECT_FALSE(Board().StartButton()->isHidden());
    EXPECT_TRUE(FileSelForm(settings, session, sizes).optMode[0]->isChecked());

    // The hint list is built afresh and lists them.
    ASSERT_TRUE(hints.Form_Load());
    hints.tmrWait_Timer();
    ASSERT_EQ(hints.lstHint->count(), 4);
    // Entries 1 to 3 carry the titles No.2 to No.4, followed by their size.
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(
            hints.lstHint->item(i)->text().endsWith(QStringLiteral("自動作成 10×12 No.%1！　　10×12").arg(i + 1)))
            << hints.lstHint->item(i)->text().toStdString();
    EXPECT_TRUE(hints.lstHint->item(1)->text().contains(QStringLiteral("2")));
}

TEST_F(GenerateCommand, ALibraryPictureOpensForAPersonWithItsCategoryAndName)
{
    // The library installed with the game, chosen as a new player finds it.
    Generate([](frmGenerate& f) {
        EXPECT_TRUE(f.optKind[0]->isChecked());
        f.spnCount->setValue(2);
    });
    EXPECT_EQ(QDir(questions.Path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("nono001.dat"), QStringLiteral("nono002.dat")}));
    library::PictureLibrary installed;
    QString error;
    // The same installed library is loaded here to look up the picture the comment names.
    ASSERT_TRUE(installed.Load(library::PictureLibrary::DefaultPath(QString()), error)) << error.toStdString();
    EXPECT_EQ(session.question.QuestionPath, questions.File(QStringLiteral("nono001.dat")));
    // The id is the part of the comment after the first full-width opening parenthesis, up to the
    // next middle dot.
    const QString id = session.question.CommentText.section(u'（', 1).section(u'・', 0, 0);
    const library::LibraryPicture* picture = installed.Find(id);
    ASSERT_NE(picture, nullptr) << session.question.CommentText.toStdString();
    EXPECT_EQ(session.question.QuestionTitle, picture->category);
    EXPECT_EQ(session.question.AnswerName, picture->name);
    // The default library choice is 20 × 20 at the easy range, hence 20 rows and difficulty at
    // most 2.
    EXPECT_EQ(session.question.RowCount, 20);
    EXPECT_LE(session.question.Difficulty, 2);
    EXPECT_EQ(session.SolveMode, SolveMode::Man);
    EXPECT_TRUE(Board().StartButton()->isEnabled());
}

TEST_F(GenerateCommand, AnImageGoesOntoTheDrawingBoardWithItsChangedCellsShownAndIsRegisteredFromThere)
{
    // A black disc on white.
    QImage disc(200, 200, QImage::Format_RGB32);
    disc.fill(Qt::white);
    {
        QPainter painter(&disc);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::black);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(100, 100), 70, 70);
    }
    // Saved in the parent folder, so the empty question folder shows that nothing was written.
    const QString image = questions.Parent() + QStringLiteral("disc.png");
    ASSERT_TRUE(disc.save(image));

    Generate([&](frmGenerate& f) {
        f.spnLine->setValue(15);
        f.spnColumn->setValue(15);
        f.optKind[3]->setChecked(true);
        f.txtImage->setText(image);
    });
    const auto boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The box reports the size the image was read at.
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("縦 15 × 横 15"))) << boxes[0].text.toStdString();
    // Nothing is written until the author registers it.
    EXPECT_EQ(QDir(questions.Path()).entryList(QDir::Files), QStringList{});

    frmNono& b = Board();
    // The image goes to the drawing board as a drawing job, with Start relabelled for registering.
    EXPECT_TRUE(b.Authoring().DrawingJob());
    EXPECT_EQ(session.question.RowCount, 15);
    EXPECT_EQ(session.question.ColumnCount, 15);
    EXPECT_EQ(b.StartButton()->text(), QStringLiteral("登 録"));
    EXPECT_TRUE(b.StartButton()->isEnabled());
    EXPECT_TRUE(b.InputLive());
    int filled = 0;
    for (int r = 1; r <= 15; ++r)
        for (int c = 1; c <= 15; ++c) {
            // Every cell is decided, either filled or not.
            EXPECT_NE(b.Puzzle().Board[r][c], kUndecided);
            filled += b.Puzzle().Board[r][c] == kFilled;
        }
    // The disc covers about π × 70² / 200² ≈ 0.385 of the image, roughly 87 of 225 cells, so 60
    // and 225 are loose bounds around it.
    EXPECT_GT(filled, 60);
    EXPECT_LT(filled, 225);
    // Every cell carries its mark: orange where the generator changed the
    // image's cell, as many as the form said, green elsewhere.
    const GridGeometry grid = b.Layout().Grid();
    // Samples the surface at each cell's centre by dividing twips by twips-per-pixel. The mask
    // drops the alpha byte so colours compare as RGB.
    const auto colourAt = [&](int r, int c) {
        return b.DrawingSurface().Image().pixel(int(grid.CellCentreX(c) / b.DrawingSurface().TwipsPerPixelX()),
                                                int(grid.CellCentreY(r) / b.DrawingSurface().TwipsPerPixelY())) &
               0xFFFFFF;
    };
    const QRgb green = Surface::ToQColor(QBColor(2)).rgb() & 0xFFFFFF;
    const QRgb orange = Surface::ToQColor(DrawingPicture::kChangedOrange).rgb() & 0xFFFFFF;
    int changed = 0;
    for (int r = 1; r <= 15; ++r)
        for (int c = 1; c <= 15; ++c) {
            const QRgb colour = colourAt(r, c);
            EXPECT_TRUE(colour == green || colour == orange) << r << "," << c;
            changed += colour == orange;
        }
    const QRegularExpressionMatch said =
        QRegularExpression(QStringLiteral("(\\d+) 個の升目を変えました")).match(boxes[0].text);
    // Changed cells are counted by colour and must equal the number parsed from the box, or 0 when
    // the box names none.
    EXPECT_EQ(changed, said.hasMatch() ? said.captured(1).toInt() : 0);

    // A touch-up and "登 録": the file the form named, with its texts.
    Click(1, 1);
    EXPECT_FALSE(b.StartButton()->isEnabled());
    Click(1, 1, 2);
    EXPECT_TRUE(b.StartButton()->isEnabled());
    // Registering writes nono001.dat. Its title and comment carry the size, the number and the
    // image's file name.
    b.cmdStart_Click();
    const std::optional<QuestionData> written = QuestionFile::Read(questions.File(QStringLiteral("nono001.dat")));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->Title, QStringLiteral("自動作成 15×15 No.1！"));
    EXPECT_EQ(written->Comment, QStringLiteral("自動作成（画像ファイル・disc.png）"));
}

// 次の絵 on the board: the library's next picture at the size and range
// last chosen in the form, from the idle board, the end message of a
// finished picture, or Ctrl+N once its play has ended.
class NextPictureCommand : public GenerateCommand {
protected:
    void SetUp() override
    {
        // The installed library is loaded so that tests can map the board's comment back to a
        // picture.
        GenerateCommand::SetUp();
        QString error;
        ASSERT_TRUE(installed.Load(library::PictureLibrary::DefaultPath(QString()), error)) << error.toStdString();
        // The smallest side keeps the plays short.
        settings.Extra.SetValue(generator::GenerateChoices::kPictureSide, QStringLiteral("15"));
    }
    // The library's picture on the board, read back from its comment.
    const library::LibraryPicture* OnBoard()
    {
        // Uses the same id parsing as the library test above.
        return installed.Find(session.question.CommentText.section(u'（', 1).section(u'・', 0, 0));
    }
    // Plays the picture on the board to its correct end; `atEnd` answers
    // the end message.
    void SolveOnBoard(const std::function<void(frmEndMsg&)>& atEnd)
    {
        const library::LibraryPicture* picture = OnBoard();
        ASSERT_NE(picture, nullptr) << session.question.CommentText.toStdString();
        // The picture's offer at side 15, whose cells are what the board expects.
        const library::Offer* offer = picture->At(15);
        ASSERT_NE(offer, nullptr);
        frmNono& b = Board();
        ASSERT_TRUE(b.StartButton()->isEnabled());
        b.cmdStart_Click();
        // A play is on: no next picture over it.
        EXPECT_FALSE(b.Menus().MenuNextPicture->isEnabled());
        bool ended = false;
        // The end message is modal. The script records that it appeared, checks that it says
        // correct, and lets the caller answer it; ended is read after the clicks, while the
        // script's reference is still valid.
        platform.dialogs.modalScripts.push_back([&](QWidget* form) {
            ended = true;
            EXPECT_EQ(EndMsgForm().lblMessage->text(), QStringLiteral("正 　 解"));
            atEnd(*qobject_cast<frmEndMsg*>(form));
        });
        for (int r = 1; r <= 15; ++r)
            for (int c = 1; c <= 15; ++c)
                Click(r, c, offer->picture.At(r - 1, c - 1) ? 1 : 2);
        EXPECT_TRUE(ended);
    }
    // A library puzzle of the remembered set, new to the person, ready to
    // play; its picture's id.
    QString ExpectNewPictureReady(const QStringList& before)
    {
        const library::LibraryPicture* picture = OnBoard();
        EXPECT_NE(picture, nullptr) << session.question.CommentText.toStdString();
        // On a missing picture an empty id is returned, so callers' lists stay aligned.
        if (!picture)
            return QString();
        EXPECT_EQ(session.question.AnswerName, picture->name);
        EXPECT_EQ(session.question.QuestionTitle, picture->category);
        EXPECT_EQ(session.question.RowCount, 15);
        EXPECT_LE(session.question.Difficulty, 2);
        // The new picture must not be one already seen in this test.
        EXPECT_FALSE(before.contains(picture->id)) << picture->id.toStdString();
        EXPECT_EQ(session.SolveMode, SolveMode::Man);
        EXPECT_TRUE(Board().StartButton()->isEnabled());
        EXPECT_FALSE(Board().StartButton()->isHidden());
        return picture->id;
    }
    library::PictureLibrary installed;
};

TEST_F(NextPictureCommand, GoesFromPictureToPictureByTheEndMessageAndCtrlN)
{
    frmNono& b = Board();
    QAction* next = b.Menus().MenuNextPicture;
    // Right after "問題を自動作成(&G)...", on Ctrl+N; the idle board gives one.
    const QList<QAction*> items = b.Menus().menuFile->actions();
    // The next-picture item sits right after the generate item, on Ctrl+N, and is live on the idle
    // board.
    EXPECT_EQ(items.indexOf(next), items.indexOf(b.Menus().MenuQuestionGenerate) + 1);
    EXPECT_EQ(next->text(), QStringLiteral("次の絵(&N)"));
    EXPECT_EQ(next->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    ASSERT_TRUE(next->isEnabled());
    next->trigger();
    QStringList seen{ExpectNewPictureReady({})};
    // Each next picture is written as a new file: nono001 here.
    EXPECT_EQ(QDir(questions.Path()).entryList(QDir::Files), QStringList{QStringLiteral("nono001.dat")});

    // 次の絵 on the end message, beside 了　解, which keeps its place.
    SolveOnBoard([](frmEndMsg& end) {
        EXPECT_FALSE(end.cmdNextPicture->isHidden());
        EXPECT_FALSE(end.cmdEnd->isHidden());
        // The two buttons do not overlap, and the end button stays at 1200 twips from the left.
        EXPECT_FALSE(end.cmdNextPicture->geometry().intersects(end.cmdEnd->geometry()));
        EXPECT_EQ(end.cmdEnd->geometry().left(), Twips::ToPixelsX(1200));
        end.cmdNextPicture->click();
    });
    seen << ExpectNewPictureReady(seen);
    EXPECT_EQ(session.question.QuestionPath, questions.File(QStringLiteral("nono002.dat")));

    // 了　解, then Ctrl+N from the ended board.
    SolveOnBoard([](frmEndMsg& end) { end.cmdEnd_Click(); });
    EXPECT_TRUE(next->isEnabled());
    next->trigger();
    seen << ExpectNewPictureReady(seen);
    EXPECT_EQ(session.question.QuestionPath, questions.File(QStringLiteral("nono003.dat")));
    // No message box in the whole sequence.
    EXPECT_TRUE(platform.dialogs.Boxes().empty());
}

TEST_F(NextPictureCommand, AWrongAnswerOffersRetryNotTheNextPictureAndAUsedUpSetAsksToStartAgain)
{
    // 再挑戦 takes the place beside 了　解.
    StartMan({"#.", ".#"});
    bool offered = true;
    platform.dialogs.modalScripts.push_back([&](QWidget*) {
        offered = !EndMsgForm().cmdNextPicture->isHidden();
        EndMsgForm().cmdEnd_Click();
    });
    Click(1, 1);
    Click(1, 2);
    Click(2, 1);
    Click(2, 2);
    EXPECT_FALSE(offered);

    // Every picture of the set given: the form's question, and "いいえ"
    // keeps the board as it is.
    const library::PickRequest set{15, library::kEasy, QStringLiteral("動物")};
    settings.Extra.SetValue(generator::GenerateChoices::kPictureCategory, set.category);
    library::GivenPictures given;
    // Every picture of the 15 × 15 easy animal set is marked given and saved, so the next picture
    // must ask to start again.
    for (const library::LibraryPicture* picture : library::SetOf(installed, set))
        given.Add(15, picture->id);
    ASSERT_TRUE(given.Save(library::GivenPictures::PathFor(settings.HomeFolder)));
    const QString path = session.question.QuestionPath;
    platform.dialogs.answers.push_back(Dialogs::Answer::No);
    Board().Menus().MenuNextPicture->trigger();
    auto boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The question box shows the shared start-again text with the set's size and the generate
    // form's title.
    EXPECT_EQ(boxes[0].text, library::StartAgainText(set, int(library::SetOf(installed, set).size())));
    EXPECT_EQ(boxes[0].title, frmGenerate::Title());
    // "No" leaves the same question on the board.
    EXPECT_EQ(session.question.QuestionPath, path);

    // "はい": the set starts again.
    platform.dialogs.answers.push_back(Dialogs::Answer::Yes);
    // "Yes" restarts the set and brings a picture of the same category, new by the empty seen
    // list.
    Board().Menus().MenuNextPicture->trigger();
    ExpectNewPictureReady({});
    EXPECT_EQ(OnBoard()->category, set.category);
}

} // namespace
