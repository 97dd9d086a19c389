#include "platform/Surface.h"

#include <QFont>
#include <QFontDatabase>
#include <algorithm>
#include <gtest/gtest.h>

using namespace velin;

TEST(Surface, DrawingPersistsAcrossGrowthAndIsLoggedInTwips)
{
    Surface s(15, 15);
    s.SetLogging(true);
    s.EnsureSize(1500, 1500);
    s.BackColor = 0xFFFFFF;
    s.Clear();
    s.FillStyle = Surface::FillSolid;
    s.FillColor = 0x008000;
    s.Circle(750, 750, 300, 0x008000);
    s.EnsureSize(3000, 3000);
    EXPECT_EQ(s.Image().width(), 200);
    EXPECT_EQ(s.Image().pixelColor(50, 50), QColor(0, 0x80, 0)); // still there
    ASSERT_EQ(s.Log().size(), 2u);
    EXPECT_EQ(s.Log()[1].kind, Surface::Op::Circle);
    EXPECT_DOUBLE_EQ(s.Log()[1].r, 300);
}

TEST(Surface, ColourValuesAreBlueGreenRed)
{
    EXPECT_EQ(Surface::ToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(Surface::ToQColor(0xFF0000), QColor(0, 0, 255));
}

TEST(Surface, TextMetricsAreInTwipsAndGrowWithSize)
{
    Surface s(15, 15);
    s.FontSize = 9;
    const double small = s.TextWidth(QStringLiteral("ヒント"));
    s.FontSize = 18;
    EXPECT_GT(s.TextWidth(QStringLiteral("ヒント")), small * 1.8);
    EXPECT_GT(s.TextHeight(QStringLiteral("0")), 0);
}

// At 200 % the backing store holds two device pixels per pixel and draws
// text and circles at that resolution; the same picture can be drawn afresh
// at any ratio (a printer's) from what was drawn since the last clear.
TEST(Surface, DrawsAtTheScreensPixelRatioAndAfreshForAPrinter)
{
    Surface s(15, 15);
    s.EnsureSize(1500, 600);             // 100 x 40 pixels
    s.Print(0, 0, QStringLiteral("前")); // gone with the clear
    s.BackColor = 0xFFFFFF;
    s.Clear();
    s.FontSize = 12;
    s.Print(150, 30, QStringLiteral("ヒント"));
    s.FillStyle = Surface::FillSolid;
    s.FillColor = 0x008000;
    s.Circle(1200, 300, 150, 0x008000);
    const QImage once = s.Image().copy();
    EXPECT_EQ(s.Render(100, 40, 1), once);
    // Erased by printing it again in the background colour: drawn afresh,
    // it is as if it had never been there.
    s.Print(150, 330, QStringLiteral("難易度"));
    s.ForeColor = s.BackColor;
    s.Print(150, 330, QStringLiteral("難易度"));
    EXPECT_EQ(s.Render(100, 40, 1), once);
    s.SetDevicePixelRatio(2);
    EXPECT_EQ(s.Image().size(), QSize(200, 80));
    EXPECT_EQ(s.Image().devicePixelRatio(), 2);
    EXPECT_EQ(s.Picture(50, 20).size(), QSize(100, 40));

    // Sharp, not the picture at 100 % with every pixel doubled; the same
    // picture otherwise: the erased text stays erased.
    QImage doubled = once.scaled(200, 80);
    doubled.setDevicePixelRatio(2);
    EXPECT_NE(s.Image(), doubled);
    int differ = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 200; ++x)
            differ += s.Image().pixel(x, y) != doubled.pixel(x, y);
    EXPECT_LT(differ, 200 * 80 / 10);
    for (int y = 44; y < 80; ++y)
        for (int x = 20; x < 140; ++x)
            ASSERT_EQ(s.Image().pixel(x, y), qRgb(255, 255, 255)) << x << ", " << y;

    // Drawing goes on at the new ratio.
    s.Line(0, 585, 1485, 585, 0x0000FF);
    EXPECT_EQ(s.Image().pixelColor(100, 78), QColor(255, 0, 0));
}

// The board's grid is kept on top: a disc drawn over its lines, or drawn
// and erased again, leaves every pixel of the lines as it was, at 100 % and
// at 200 %, and the picture drawn afresh is the same.
TEST(Surface, WhatIsKeptOnTopStaysAboveWhatIsDrawnLater)
{
    for (const double ratio : {1.0, 2.0}) {
        Surface s(15, 15);
        s.SetDevicePixelRatio(ratio);
        s.EnsureSize(1500, 600);
        s.BackColor = 0xFFFFFF;
        s.Clear();
        s.KeepOnTop = true;
        s.DrawStyle = Surface::DrawDot;
        s.Line(606, 0, 606, 600, 0xFF0000);
        s.DrawStyle = Surface::DrawSolid;
        s.Line(896, 0, 896, 600, 0xFF0000);
        s.KeepOnTop = false;
        const QImage lines = s.Image().copy();
        const QRgb blue = Surface::ToQColor(0xFF0000).rgb();

        s.FillStyle = Surface::FillSolid;
        s.FillColor = 0x008000;
        s.Circle(751, 300, 160, 0x008000); // reaches both lines
        int kept = 0;
        for (int y = 0; y < lines.height(); ++y)
            for (int x = 0; x < lines.width(); ++x)
                if (lines.pixel(x, y) == blue) {
                    EXPECT_EQ(s.Image().pixel(x, y), blue) << x << ", " << y << " at " << ratio;
                    ++kept;
                }
        EXPECT_GT(kept, 0);
        s.FillColor = s.BackColor;
        s.Circle(751, 300, 160, s.BackColor);
        EXPECT_EQ(s.Image(), lines) << ratio;
        EXPECT_EQ(s.Render(100, 40, ratio), s.Image()) << ratio;
    }
}

// The fonts standing in for ＭＳ ゴシック draw "･" as a square; the clues'
// separator is a round dot at every size.
TEST(Surface, TheClueSeparatorIsRound)
{
    Surface s(15, 15);
    s.EnsureSize(3000, 1500);
    s.BackColor = 0xFFFFFF;
    s.Clear();
    s.FontSize = 45; // a zoomed board's clue
    s.Print(0, 0, QStringLiteral("2･2"));
    const QImage& image = s.Image();
    // The ink of the middle third: the dot.
    const int third = static_cast<int>(s.TextWidth(QStringLiteral("2")) / 15);
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = third; x < 2 * third; ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right - left, 3);
    ASSERT_GE(bottom - top, 3);
    const QRgb white = qRgb(255, 255, 255);
    for (const QPoint corner : {QPoint(left, top), QPoint(right, top), QPoint(left, bottom), QPoint(right, bottom)})
        EXPECT_EQ(image.pixel(corner), white) << corner.x() << ", " << corner.y();
    EXPECT_NE(image.pixel((left + right) / 2, (top + bottom) / 2), white);
}

TEST(Surface, ANarrowerFaceIsNarrowerByItsScale)
{
    Surface s(15, 15);
    s.EnsureSize(1500, 600);
    s.FontSize = 12;
    const double full = s.TextWidth(QStringLiteral("12"));
    s.FontScaleX = 0.75;
    EXPECT_DOUBLE_EQ(s.TextWidth(QStringLiteral("12")), full * 0.75);
    s.SetLogging(true);
    s.Print(0, 0, QStringLiteral("12"));
    EXPECT_EQ(s.Log().back().fontScaleX, 0.75);
}

TEST(Surface, AClockLeftRunningKeepsTheRecordTheSizeOfTheBoard)
{
    Surface s(15, 15);
    s.EnsureSize(1500, 600);
    s.Clear();
    s.Print(0, 300, QStringLiteral("ヒント"));
    QString shown;
    for (int second = 0; second < 10000; ++second) {
        if (!shown.isEmpty()) {
            s.ForeColor = s.BackColor;
            s.Print(150, 30, shown);
        }
        shown = QString::number(second);
        s.ForeColor = 0xFF0000;
        s.Print(150, 30, shown);
    }
    EXPECT_EQ(s.KeptOperations(), 2u);
}

TEST(Surface, AFamilyIsDrawnInItselfOrItsFirstInstalledSubstitute)
{
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    const QString installed = families.first();
    QFont::insertSubstitutions(QStringLiteral("べりん試験書体Ａ"), {QStringLiteral("べりん未導入書体"), installed});
    QFont::insertSubstitution(QStringLiteral("べりん試験書体Ｂ"), QStringLiteral("べりん未導入書体"));
    struct Case {
        QString family;
        QString drawnIn;
        bool accepted;
    } cases[] = {
        {installed, installed, true},
        {installed.toUpper(), installed, true}, // names match without regard to case, spelt as installed
        {QStringLiteral("べりん試験書体Ａ"), installed, true},
        {QStringLiteral("べりん試験書体Ｂ"), QString(), true}, // substituted, but by nothing installed
        {QStringLiteral("べりん未導入書体"), QString(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InstalledFamily(c.family), c.drawnIn) << qPrintable(c.family);
        EXPECT_EQ(FontAccepted(c.family), c.accepted) << qPrintable(c.family);
    }
    QFont::removeSubstitutions(QStringLiteral("べりん試験書体Ａ"));
    QFont::removeSubstitutions(QStringLiteral("べりん試験書体Ｂ"));
}
