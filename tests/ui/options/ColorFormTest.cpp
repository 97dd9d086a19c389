/*
 * Checks the background colour form: the layout of its swatch grid, what Register, a swatch click,
 * Cancel and the close box each store in memory and in the settings file, and that the board only
 * takes a new colour when the next question is opened. ColorForm writes and reads a fixture
 * settings file in SetUp and sets the board's background to 0x00C0C0, so any change shows against
 * that value.
 */
#include "BoardFixture.h"
#include "media/Palette.h"
#include "platform/Twips.h"
#include "ui/options/SettingsCommands.h"
#include "ui/options/frmColor.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace velin;
using namespace velin::test;

namespace {

class ColorForm : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        SettingsFixture fixture;
        fixture.questionFolder = questions.Path();
        settingsPath = WriteSettingsFile(SettingsLines(fixture));
        ASSERT_TRUE(ReadSettings(settings));
        Board().DrawingSurface().BackColor = 0x00C0C0;
    }
    // Raw bytes of the settings file, compared whole to prove nothing was written, or searched for
    // a saved line.
    QByteArray SettingsBytes() const
    {
        QFile f(settingsPath);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    QString settingsPath;
};

TEST_F(ColorForm, SwatchesSitInFourRowsOfEightFromTheFirst)
{
    frmColor form(settings, PointBackToBoard);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("バックカラーの変更 "));
    const auto at = [&](int i) { return form.picPaint[static_cast<size_t>(i)]->geometry(); };
    // Swatch 8 starts the second row under swatch 0, swatch 7 closes the first row, and swatch 31
    // sits under 7 in the row of 24.
    EXPECT_EQ(at(8).x(), at(0).x());
    EXPECT_GT(at(8).y(), at(0).bottom());
    EXPECT_EQ(at(7).y(), at(0).y());
    EXPECT_GT(at(7).x(), at(6).right());
    EXPECT_EQ(at(31).x(), at(7).x());
    EXPECT_EQ(at(31).y(), at(24).y());
    // Every swatch lies inside the panel, clear of its neighbours.
    for (int i = 0; i < Palette::kColours; ++i) {
        EXPECT_TRUE(form.picPaintBox->rect().contains(at(i))) << i;
        // The first swatch of each row has no left neighbour in that row, so its overlap check is
        // skipped.
        if (i % Palette::kPerRow != 0) {
            EXPECT_FALSE(at(i).intersects(at(i - 1))) << i;
        }
    }
}

TEST_F(ColorForm, RegisterWithoutAClickStoresDarkBlueAndSavesAtOnce)
{
    platform.dialogs.modalScripts = {[](QWidget* w) { static_cast<frmColor*>(w)->cmdSelect_Click(); }};
    Board().MenuOptionColor_Click();
    const auto log = platform.dialogs.log;
    // The notice box is logged before the form's own entry.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].text, QStringLiteral("変更色は次の問題選択時から有効になります！"));
    EXPECT_EQ(log[0].title, QStringLiteral("背景色変更"));
    EXPECT_EQ(log[0].icon, Dialogs::Icon::Exclamation);
    EXPECT_EQ(log[1].text, QStringLiteral("frmColor"));
    EXPECT_EQ(settings.FormColor, 0x800000);
    // 0x800000 is 8388608 in decimal; the file holds it after "= " on its own CRLF-terminated
    // line, so it was written during the command.
    EXPECT_TRUE(SettingsBytes().contains("\r\nFormColor= 8388608\r\n"));
    // The board keeps its colour until the next question is opened.
    EXPECT_EQ(Board().DrawingSurface().BackColor, 0x00C0C0);
    EXPECT_TRUE(Board().Options().ColorChangePending);

    // A cancelled open still applies the pending colour and clears the flag.
    Board().MenuFileOpen_Click(); // cancelled: no question, but the colour applies
    EXPECT_EQ(Board().DrawingSurface().BackColor, 0x800000);
    EXPECT_FALSE(Board().Options().ColorChangePending);
}

TEST_F(ColorForm, ClickedSwatchIsPreviewedAndStored)
{
    platform.dialogs.modalScripts = {[](QWidget* w) {
        auto* form = static_cast<frmColor*>(w);
        form->picPaint[29]->click();
        EXPECT_EQ(form->SelectedColor, 29);
        // The preview panel's style sheet carries swatch 29's colour.
        EXPECT_TRUE(form->picPalette->styleSheet().contains(QStringLiteral("#ffa000")));
        form->cmdSelect_Click();
    }};
    Board().MenuOptionColor_Click();
    EXPECT_EQ(settings.FormColor, Palette::kColours32[29]);
}

TEST_F(ColorForm, CancelOrCloseWritesNothingAndKeepsTheBoardColour)
{
    const QByteArray before = SettingsBytes();
    for (const bool viaClose : {false, true}) {
        platform.dialogs.modalScripts = {[viaClose](QWidget* w) {
            auto* form = static_cast<frmColor*>(w);
            // A swatch is chosen before leaving, so any stored change would show.
            form->picPaint_Click(11);
            if (viaClose)
                form->close();
            else
                form->cmdCancele_Click();
        }};
        Board().MenuOptionColor_Click();
        EXPECT_EQ(settings.FormColor, 0x00C0C0) << viaClose;
        EXPECT_EQ(SettingsBytes(), before) << viaClose;
    }
    // Opening afterwards leaves the board colour, so nothing was left pending.
    Board().MenuFileOpen_Click();
    EXPECT_EQ(Board().DrawingSurface().BackColor, 0x00C0C0);
}

} // namespace
