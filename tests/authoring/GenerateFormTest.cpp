// The form "問題の自動作成" on its own: its boxes and texts, a run that the
// person stops, a write that fails, and an image that gives no picture.
#include "FullDisk.h"
#include "TestPlatform.h"
#include "authoring/frmGenerate.h"
#include "media/SoundPlayer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

using namespace velin;
using namespace velin::test;

namespace {

// Each test gets a fresh "Question" folder and a TestPlatform whose dialogs record every message
// box and hand out queued file-chooser answers. Tests read the boxes through
// platform.dialogs.Boxes().
class GenerateForm : public ::testing::Test {
protected:
    // The shared sound player is reset both before and after each test, so sounds queued by one
    // test are never seen by the next.
    void SetUp() override { Sounds().Reset(); }
    void TearDown() override { Sounds().Reset(); }

    // Lets the form's run go on until it has ended (or a minute has passed).
    static void WaitWhileRunning(const frmGenerate& form)
    {
        // The poll runs inside a local event loop rather than a blocking wait, so the form keeps
        // receiving events while it runs. The 60-second single shot quits the loop even if
        // Running() never turns false; a hung run then fails the later assertions instead of
        // hanging the test.
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!form.Running())
                loop.quit();
        });
        poll.start(5);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Lists files only, not subfolders. Tests compare its size with Result().written to show that
    // every reported file is on disk.
    QStringList Files() const { return QDir(questions.Path()).entryList(QDir::Files); }

    TestPlatform platform;
    TempFolder questions{QStringLiteral("Question")};
};

TEST_F(GenerateForm, AsksForEverythingWithItsLabelsAndProposesTheNextFreeNumber)
{
    // With only NONO041.DAT present, the proposed first number for "nono" is 42. The upper-case
    // name still counts for that family. Switching to "velin", which has no files, proposes 1.
    questions.WriteBytes(QStringLiteral("NONO041.DAT"), "x\r\n");
    frmGenerate form(questions.Path());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("問題の自動作成"));
    EXPECT_EQ(form.lblLine->text(), QStringLiteral("行(縦方向)枠数"));
    EXPECT_EQ(form.lblColumn->text(), QStringLiteral("桁(横方向)枠数"));
    // Each label's buddy must be its own box, so the label's keyboard shortcut moves focus to the
    // right control.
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
    // The seven difficulty items open on the third one, level 3.
    ASSERT_EQ(form.cboNando->count(), 7);
    EXPECT_EQ(form.cboNando->currentText(), QStringLiteral("3：行・列の理詰め 7～10 巡"));
    EXPECT_EQ(form.cboNando->itemText(6), QStringLiteral("7：試行錯誤(探索)が必要"));
    EXPECT_EQ(form.optKind[0]->text(), QStringLiteral("形"));
    EXPECT_EQ(form.optKind[1]->text(), QStringLiteral("左右対称"));
    EXPECT_EQ(form.optKind[2]->text(), QStringLiteral("画像ファイル"));
    EXPECT_EQ(form.cmdMake->text(), QStringLiteral("作　成"));
    EXPECT_EQ(form.cmdStop->text(), QStringLiteral("中　止"));
    EXPECT_EQ(form.cboPrefix->currentText(), QStringLiteral("nono"));
    EXPECT_EQ(form.spnFirst->value(), 42);
    form.cboPrefix->setCurrentText(QStringLiteral("velin"));
    EXPECT_EQ(form.spnFirst->value(), 1);
    // The image's boxes serve the image kind only; an image makes one puzzle
    // at the difficulty it measures.
    EXPECT_FALSE(form.txtImage->isEnabled());
    // Choosing the image kind enables the path and invert boxes and disables count and difficulty,
    // since one image gives one puzzle.
    form.optKind[2]->setChecked(true);
    EXPECT_TRUE(form.txtImage->isEnabled());
    EXPECT_TRUE(form.chkInvert->isEnabled());
    EXPECT_FALSE(form.spnCount->isEnabled());
    EXPECT_FALSE(form.cboNando->isEnabled());
}

TEST_F(GenerateForm, StopEndsTheRunOnceThePuzzleInHandIsWrittenAndKeepsWhatWasWritten)
{
    frmGenerate form(questions.Path());
    form.spnLine->setValue(15);
    form.spnColumn->setValue(15);
    form.spnCount->setValue(50);
    form.show();
    // The run goes on after cmdMake_Click returns: Running() is already true and the inputs are
    // locked. The progress bar's maximum is the requested count of 50.
    form.cmdMake_Click();
    EXPECT_TRUE(form.Running());
    EXPECT_FALSE(form.cmdMake->isEnabled());
    EXPECT_FALSE(form.spnLine->isEnabled());
    EXPECT_EQ(form.prgMade->maximum(), 50);
    // Stopping lets the puzzle in hand finish, so between 1 and 49 files exist. The single message
    // box names the first file and the stop, and the form hides.
    form.cmdStop_Click();
    WaitWhileRunning(form);
    const QStringList written = form.Result().written;
    ASSERT_FALSE(written.isEmpty());
    EXPECT_LT(written.size(), 50);
    EXPECT_EQ(Files().size(), written.size());
    const auto boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("nono001.dat")));
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("中止したため")));
    EXPECT_FALSE(form.isVisible());
}

TEST_F(GenerateForm, AWriteThatFailsStopsTheRunWithTheWritersMessage)
{
    frmGenerate form(questions.Path());
    form.spnLine->setValue(10);
    form.spnColumn->setValue(10);
    // Index 0 is the first difficulty item. It is used with a small 10 by 10 grid and a count of
    // 3.
    form.cboNando->setCurrentIndex(0);
    form.spnCount->setValue(3);
    form.show();
    {
        // A 32-byte file size limit makes the first puzzle's write fail. Its scope ends only after
        // the run has ended, so the limit is lifted before the checks.
        test::FileSizeLimit fullDisk(32);
        form.cmdMake_Click();
        WaitWhileRunning(form);
    }
    EXPECT_TRUE(form.Result().written.isEmpty());
    EXPECT_TRUE(Files().isEmpty());
    const auto boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("ファイル書込"));
    EXPECT_TRUE(boxes[0].text.contains(questions.File(QStringLiteral("nono001.dat"))));
    // Nothing was written: the form stays for another try.
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.cmdMake->isEnabled());
}

TEST_F(GenerateForm, AnImageWithoutAPictureIsRefusedNamingTheFile)
{
    // A single flat grey colour leaves nothing to draw, so the form refuses it.
    QImage grey(40, 30, QImage::Format_RGB32);
    grey.fill(QColor(128, 128, 128));
    const QString flat = questions.File(QStringLiteral("grey.png"));
    ASSERT_TRUE(grey.save(flat));
    frmGenerate form(questions.Path());
    form.show();
    form.optKind[2]->setChecked(true);
    // The chooser fills in the path; a cancelled one leaves it alone.
    platform.dialogs.openFiles.push_back(flat);
    form.cmdImage_Click();
    EXPECT_EQ(form.txtImage->text(), flat);
    form.cmdImage_Click();
    EXPECT_EQ(form.txtImage->text(), flat);
    // Make is pressed with the flat image, then with a missing path. Each gives one box in that
    // order, and neither starts a run or writes beside grey.png.
    form.cmdMake_Click();
    const QString missing = questions.File(QStringLiteral("none.png"));
    form.txtImage->setText(missing);
    form.cmdMake_Click();
    const auto boxes = platform.dialogs.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text,
              QStringLiteral("画像ファイル[") + flat + QStringLiteral("]は一色だけの画像で、絵になりません。"));
    EXPECT_EQ(boxes[1].text, QStringLiteral("画像ファイル[") + missing + QStringLiteral("]が見つかりません。"));
    EXPECT_FALSE(form.Running());
    EXPECT_FALSE(form.Result().drawing);
    EXPECT_EQ(Files(), QStringList{QStringLiteral("grey.png")});
}

} // namespace
