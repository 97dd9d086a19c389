#pragma once
// The background colour form: 32 swatches in 4 rows of 8, a preview of the
// colour chosen, Register and Cancel. Register stores the colour in FormColor
// and saves the settings at once; the board takes the colour on the next
// question it opens. The form is built anew for each command.
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;

namespace velin {

struct Settings;

class frmColor : public QWidget {
    Q_OBJECT
public:
    // `pointBack` runs as the form closes, however it is left: the caller
    // moves the pointer to where the person goes on (the board's menu bar).
    // Changes the form colour of `settings`.
    frmColor(Settings& settings, std::function<void()> pointBack);

    QFrame* picPaintBox = nullptr;
    std::array<QPushButton*, 32> picPaint{};
    QLabel* picPalette = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancele = nullptr;

    int16_t SelectedColor = 0;

    // Moves the pointer onto the swatches, on this form where it stands.
    void PointToPalette();

    // Events.
    void picPaint_Click(int index);
    void cmdSelect_Click();
    void cmdCancele_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Unload();

    Settings& settings_;
    std::function<void()> pointBack_;
    bool unloaded_ = false;
};

// Shows a colour on a control as its background.
void PaintBackground(QWidget* control, int32_t colour);

} // namespace velin
