#pragma once
// The form "問題の自動作成": new puzzles with exactly one picture, given from
// the picture library or made by the generator into the question folder, or
// an image made into a picture for the drawing board. It asks for the kind
// of picture: for the library's pictures ("絵", the first) their size,
// difficulty range and category, saying how many of them the person has not
// been given yet; for the generator's the size and difficulty (with the
// image file and whether to invert it); how many to make and the names to
// give them. While it works it shows a progress bar and the count made, and
// "中　止" ends the run once the puzzle in hand is written. The caller reads
// Result() once the form has hidden: the files written, or the image's
// picture to put on the drawing board. What was chosen when "作　成" is
// pressed is what it opens with next time (velin-extra.ini).
#include "generator/GenerateChoices.h"
#include "generator/GenerationRun.h"
#include "generator/library/GivenPictures.h"
#include "generator/library/LibraryRun.h"
#include "generator/library/PictureLibrary.h"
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
    // last choices are kept in the game's own switches of `settings`. The
    // picture library is read from `libraryPath` (empty: the one installed
    // beside the program).
    frmGenerate(Settings& settings, const QString& questionFolder, QWidget* parent = nullptr,
                const QString& libraryPath = QString());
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
    std::array<QRadioButton*, 4> optKind{}; // "絵", "形", "左右対称", "画像ファイル"
    // The library's pictures: their side, category and difficulty range,
    // and how many are left to give (or why there are none).
    QLabel* lblSide = nullptr;
    QComboBox* cboSide = nullptr;
    QLabel* lblCategory = nullptr;
    QComboBox* cboCategory = nullptr;
    QLabel* lblRange = nullptr;
    QComboBox* cboRange = nullptr;
    QLabel* lblLibrary = nullptr;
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
    // The form's caption, which its messages carry too.
    static QString Title() { return QStringLiteral("問題の自動作成"); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    generator::Kind ChosenKind() const;
    // What the boxes say now.
    generator::GenerateChoices Chosen() const;
    library::PickRequest ChosenSet() const;
    void ShowKind();
    void ShowReach();
    void ShowRemaining();
    // False when the person does not want to start a used-up set again.
    bool LibraryReady(const library::PickRequest& set);
    void StartLibrary(const library::PickRequest& set, int count);
    void LibraryRunFinished();
    // What a run that writes files ends with: its message, and the form
    // hidden when it wrote any.
    void ShowWritten(const generator::GenerationRun::Result& result, int count, const QString& prefix,
                     const QString& note);
    void ProposeFirstNumber();
    void StartImage();
    void ShowProgress(int done, int count, qsizetype written);
    void RunFinished();
    void ShowRunning(bool running);
    void Refuse(const QString& text);

    Settings& settings_;
    QString folder_;
    std::unique_ptr<generator::GenerationRun> run_;
    library::PictureLibrary library_;
    QString libraryError_; // why the library could not be read
    QString recordPath_;   // the person's record of pictures given
    library::GivenPictures given_;
    std::unique_ptr<library::LibraryRun> libraryRun_;
    Made made_;
};

} // namespace velin
