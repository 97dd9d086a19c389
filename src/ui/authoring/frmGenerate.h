#pragma once
// The form "問題の自動作成": new puzzles with exactly one picture, made by the
// generator into the question folder, or an image made into a picture for
// the drawing board. It asks for the size, the difficulty, the kind of
// picture (with the image file and whether to invert it), how many to make
// and the names to give them; while it works it shows a progress bar and the
// count made, and "中　止" ends the run once the puzzle in hand is written.
// The caller reads Result() once the form has hidden: the files written, or
// the image's picture to put on the drawing board. The size, difficulty, kind
// and count chosen when "作　成" is pressed are what it opens with next time
// (velin-extra.ini).
#include "generator/GenerateChoices.h"
#include "generator/GenerationRun.h"
#include "puzzle/QuestionWriter.h"

#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace velin {

struct Settings;

// An image made into a picture with one solution, for the drawing board of
// "問題を作成": where it is registered, the texts it is registered with, and
// the picture before the changes that made it unique.
struct ImageDrawing {
    QString path;
    QuestionText question;
    generator::Picture picture;
    generator::Picture original;
    int changedCells = 0;
};

class frmGenerate : public QWidget {
    Q_OBJECT
public:
    struct Made {
        QStringList written; // the files written; the first is opened for play
        std::optional<ImageDrawing> drawing;
    };

    // New files go into `questionFolder` (ending with the separator); the
    // last choices are kept in the game's own switches of `settings`.
    frmGenerate(Settings& settings, const QString& questionFolder, QWidget* parent = nullptr);
    ~frmGenerate() override;

    QLabel* lblLine = nullptr;
    QSpinBox* spnLine = nullptr;
    QLabel* lblColumn = nullptr;
    QSpinBox* spnColumn = nullptr;
    QLabel* lblNando = nullptr;
    QComboBox* cboNando = nullptr;
    // What the generator cannot reach at the size and difficulty chosen.
    QLabel* lblReach = nullptr;
    QGroupBox* fraKind = nullptr;           // "絵の種類"
    std::array<QRadioButton*, 3> optKind{}; // "形", "左右対称", "画像ファイル"
    QLabel* lblImage = nullptr;
    QLineEdit* txtImage = nullptr;
    QPushButton* cmdImage = nullptr;
    QCheckBox* chkInvert = nullptr;
    QLabel* lblCount = nullptr;
    QSpinBox* spnCount = nullptr;
    QLabel* lblPrefix = nullptr;
    QComboBox* cboPrefix = nullptr;
    QLabel* lblFirst = nullptr;
    QSpinBox* spnFirst = nullptr;
    QProgressBar* prgMade = nullptr;
    QLabel* lblMade = nullptr;
    QPushButton* cmdMake = nullptr;
    QPushButton* cmdStop = nullptr;

    void cmdMake_Click();
    // Before a run: closes the form. During one: the run ends once the
    // puzzle in hand is written.
    void cmdStop_Click();
    void cmdImage_Click();
    bool Running() const;
    const Made& Result() const { return made_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    generator::Kind ChosenKind() const;
    // What the boxes say now.
    generator::GenerateChoices Chosen() const;
    void ShowKind();
    void ShowReach();
    void ProposeFirstNumber();
    void StartImage();
    void ShowProgress(int done, int count);
    void RunFinished();
    void ShowRunning(bool running);
    void Refuse(const QString& text);

    Settings& settings_;
    QString folder_;
    std::unique_ptr<generator::GenerationRun> run_;
    Made made_;
};

} // namespace velin
