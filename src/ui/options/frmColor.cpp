/*
 * Builds the background colour form in code and handles its clicks. It has a sunken panel of flat
 * push-button swatches laid out from the first swatch by Palette::SwatchRect, a preview label, and
 * Register and Cancel buttons, all placed in twips. A swatch click paints the preview and records
 * the swatch's index in SelectedColor. Register copies that palette colour into FormColor and
 * saves. Cancel and the window's close box both go through Form_Unload. Either way unloaded_ is
 * set, pointBack_ runs, and the form hides, so a later close does nothing.
 */
#include "ui/options/frmColor.h"

#include "media/Palette.h"
#include "media/SoundPlayer.h"
#include "platform/Platform.h"
#include "platform/Screen.h"
#include "platform/Twips.h"
#include "settings/Settings.h"
#include "ui/options/SettingsCommands.h"

#include <QCloseEvent>
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace velin {

namespace {

// The designed places of the panel, the first swatch and the preview, in twips.
constexpr double kPanelLeft = 240;
constexpr double kPanelTop = 240;
constexpr Palette::Rect kFirstSwatch{120, 120, 420, 420};

// The colour is packed with red in the low byte, green in the next and blue in the third. For
// example, 0x00FF0000 gives QColor(0, 0, 255), named "#0000ff".
QString CssColour(int32_t colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF).name();
}

} // namespace

void PaintBackground(QWidget* control, int32_t colour)
{
    control->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #808080;").arg(CssColour(colour)));
}

frmColor::frmColor(Settings& settings, std::function<void()> pointBack)
    : QWidget(nullptr, Qt::Dialog), settings_(settings), pointBack_(std::move(pointBack))
{
    setObjectName(QStringLiteral("frmColor"));
    setWindowTitle(QStringLiteral("バックカラーの変更 "));
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));

    // The panel is sized from the last swatch: its right and bottom edges plus the first swatch's
    // own offset, so the margin after the grid equals the one before it.
    const Palette::Rect last = Palette::SwatchRect(Palette::kColours - 1, kFirstSwatch);
    const double panelWidth = last.left + last.width + kFirstSwatch.left;
    const double panelHeight = last.top + last.height + kFirstSwatch.top;
    picPaintBox = new QFrame(this);
    picPaintBox->setObjectName(QStringLiteral("picPaintBox"));
    picPaintBox->setFrameShape(QFrame::Panel);
    picPaintBox->setFrameShadow(QFrame::Sunken);
    picPaintBox->setToolTip(QStringLiteral("選択可能な色を表示します"));
    Twips::PlaceControl(picPaintBox, kPanelLeft, kPanelTop, panelWidth, panelHeight);

    // Form_Load: swatch 0 as designed, the others laid out from it.
    for (int i = 0; i < Palette::kColours; ++i) {
        const Palette::Rect r = Palette::SwatchRect(i, kFirstSwatch);
        QPushButton* swatch = new QPushButton(picPaintBox);
        swatch->setObjectName(QStringLiteral("picPaint%1").arg(i));
        swatch->setAccessibleName(QStringLiteral("色%1").arg(i + 1));
        swatch->setFlat(true);
        PaintBackground(swatch, Palette::kColours32[static_cast<size_t>(i)]);
        Twips::PlaceControl(swatch, r.left, r.top, r.width, r.height);
        connect(swatch, &QPushButton::clicked, this, [this, i] { picPaint_Click(i); });
        picPaint[static_cast<size_t>(i)] = swatch;
    }

    // The preview and both buttons stand in a column 240 twips right of the panel.
    const double right = kPanelLeft + panelWidth + 240;
    picPalette = new QLabel(this);
    picPalette->setObjectName(QStringLiteral("picPalette"));
    picPalette->setToolTip(QStringLiteral("選択中の色を表示します"));
    picPalette->setAccessibleName(QStringLiteral("選択中の色"));
    // The preview starts on colour 0, matching SelectedColor's initial 0, not on the board's
    // current FormColor.
    PaintBackground(picPalette, Palette::kColours32[0]);
    Twips::PlaceControl(picPalette, right, kPanelTop, 1300, 700);

    cmdSelect = new QPushButton(QStringLiteral(" 登　録 "), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setToolTip(QStringLiteral("背景色を決定します"));
    cmdCancele = new QPushButton(QStringLiteral(" 中　止 "), this);
    cmdCancele->setObjectName(QStringLiteral("cmdCancele"));
    cmdCancele->setToolTip(QStringLiteral("現在の処理をキャンセルします"));
    // Both buttons sit at the panel's foot. Cancel's bottom edge meets the panel's bottom, and
    // Register's top is 1000 twips above it, which leaves 1000 − 430 − 430 = 140 twips between
    // them.
    Twips::PlaceControl(cmdSelect, right, kPanelTop + panelHeight - 1000, 1300, 430);
    Twips::PlaceControl(cmdCancele, right, kPanelTop + panelHeight - 430, 1300, 430);
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdCancele, &QPushButton::clicked, this, [this] { cmdCancele_Click(); });

    // Width is the button column's right edge plus a 240 margin; height is the panel plus the 240
    // top margin on both sides.
    setFixedSize(Twips::ToPixelsX(right + 1300 + 240), Twips::ToPixelsY(kPanelTop * 2 + panelHeight));
}

void frmColor::picPaint_Click(int index)
{
    PaintBackground(picPalette, Palette::kColours32[static_cast<size_t>(index)]);
    // The index is 0 to kColours − 1 from the swatch's connection; Register later looks it up in
    // kColours32.
    SelectedColor = static_cast<int16_t>(index);
}

void frmColor::PointToPalette()
{
    // Aims at the panel's horizontal middle, a third of the way down. The caption height is added
    // because the control's top counts from inside the window while Top(this) is its outer top.
    Platform::screen().MovePointerTo(Twips::Left(this) + Twips::ControlLeft(picPaintBox) +
                                         Twips::ControlWidth(picPaintBox) / 2,
                                     Twips::Top(this) + Twips::CaptionHeight(this) + Twips::ControlTop(picPaintBox) +
                                         Twips::ControlHeight(picPaintBox) / 3);
}

void frmColor::cmdSelect_Click()
{
    // Register does not go through Form_Unload, so the Stop sound is not played. The colour stays
    // in memory even if WriteSettings fails.
    settings_.FormColor = Palette::kColours32[static_cast<size_t>(SelectedColor)];
    Sounds().PlayEvent(SoundEntry);
    WriteSettings(settings_);
    // Set before hiding, so a later close event reaching Form_Unload returns at once.
    unloaded_ = true;
    if (pointBack_)
        pointBack_();
    hide();
}

void frmColor::cmdCancele_Click()
{
    Form_Unload();
}

void frmColor::closeEvent(QCloseEvent* event)
{
    // Closing is refused and treated as Cancel; the form only hides.
    event->ignore();
    cmdCancele_Click();
}

void frmColor::Form_Unload()
{
    // This guard keeps pointBack_ and the Stop sound to one run, however many ways the form is
    // left.
    if (unloaded_)
        return;
    unloaded_ = true;
    Sounds().PlayEvent(SoundStop);
    if (pointBack_)
        pointBack_();
    hide();
}

} // namespace velin
