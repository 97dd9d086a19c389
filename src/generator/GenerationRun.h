#pragma once
// A run of the generator for the game's window: puzzles made one at a time
// on a worker thread, so that the window stays live while the analysis
// works, and each written on the caller's thread through the one question
// writer as soon as it is made. Stop ends the run once the puzzle in hand is
// made and written; what was written stays. An image's cells are made into
// one puzzle the same way, but not written: the author touches it up on the
// drawing board and registers it from there. An image file is read first, by
// the image reader program (ImageReading), which a stop ends at once.
#include "generator/GeneratedQuestion.h"
#include "generator/Generator.h"
#include "generator/ImageCells.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>

class QThread;

namespace velin::generator {

class ImageReading;

inline constexpr int kMostPuzzlesARun = 100;

struct RunRequest {
    int rows = 20;
    int columns = 20;
    int difficulty = 3;
    Kind kind = Kind::Shapes;
    int count = 1;
    uint64_t seed = 0; // puzzle k of the run is made from seed + k
    // Where the puzzles are written: the folder, the family and the number
    // the names are tried from.
    QString folder;
    QString prefix;
    int first = 1;
    // The player's play history, whose bests under the new names go.
    QString historyPath;
    // Kind::Image: the image's cells, made into a puzzle with one picture;
    // or, when `imagePath` is given, the cells of that image file (filling
    // its light cells when inverted), fitted into rows x columns.
    Picture image;
    QString imagePath;
    bool invert = false;
};

class GenerationRun : public QObject {
    Q_OBJECT
public:
    struct Result {
        QStringList written; // the files written, in order
        int notMade = 0;     // puzzles none of whose pictures reached the difficulty
        bool stopped = false;
        // A run of the picture library's puzzles ended because its set had
        // no picture left to give.
        bool usedUp = false;
        // A write that stopped the run: why, and the file it was for.
        PuzzleWriter::Status failure = PuzzleWriter::Status::Written;
        QString failedPath;
        // Kind::Image: the puzzle made of the image (Asked().image is the
        // picture it was made from, so the changed cells can be shown), or
        // why the image file gave no picture, in the reader's words too.
        Outcome image;
        std::optional<ImageProblem> imageProblem;
        QString imageReason;
    };

    explicit GenerationRun(const RunRequest& request, QObject* parent = nullptr);
    // Ends a puzzle in hand at once, without writing it.
    ~GenerationRun() override;
    GenerationRun(const GenerationRun&) = delete;
    GenerationRun& operator=(const GenerationRun&) = delete;

    void Start();
    // The run ends once the puzzle in hand is made and written (an image,
    // which is never written, ends at once).
    void Stop();
    bool Running() const { return worker_ != nullptr || reading_ != nullptr; }
    // Puzzles dealt with so far: written, or not reached within the budget.
    int Done() const { return done_; }
    const RunRequest& Asked() const { return request_; }
    const Result& Report() const { return result_; }

signals:
    void Progress(int done, int count);
    void Finished();

private:
    void ReadImage();
    void ImageFileRead();
    void MakeNext();
    void PuzzleMade();
    void Finish();

    RunRequest request_;
    Result result_;
    PuzzleWriter writer_;
    int done_ = 0;
    QThread* worker_ = nullptr;
    std::unique_ptr<ImageReading> reading_;
    // Written by the worker, read once it has finished.
    Outcome made_;
    std::atomic<bool> stopAsked_{false};
    std::atomic<bool> abandon_{false};
};

// The message after a run: the files written (five names a line), what
// could not be made, a stop or a set used up, and which file is opened for
// play.
QString SummaryText(const GenerationRun::Result& result, int count);
// The message of a write that stopped the run, as the question writer words
// it for a registration.
QString WriteFailureText(const GenerationRun::Result& result, const QString& prefix);
// Said before a run when fewer numbers are free from `first` up to the last
// the hint list shows than puzzles are asked for (`free` of them).
QString TooFewNumbersText(const QString& prefix, int first, int free);

// Why an image file gives no puzzle, naming the file: it is missing or not
// an image Qt can read, it is empty, it is a single colour, at the size
// asked every cell comes out the same, it is not a regular file, it is a
// drawing that refers to another file (`reason` names it), it is larger than
// the memory bound, or reading it took too long.
QString ImageProblemText(const QString& path, ImageProblem problem, const QString& reason = QString());

// The meaning of a difficulty as the game shows it beside the number, from
// the rule that measures it ("3：行・列の理詰め 7～10 巡").
QString DifficultyText(int difficulty);

// What the form says as a size and difficulty are chosen that the generator
// cannot reach, or reaches only now and then (ReachOf); empty when it always
// does, and for an image, whose difficulty is what it measures.
QString ReachText(int rows, int columns, int difficulty, Kind kind);

// The family the form proposes for new puzzles ("nono", as the game's own).
inline const QString kGeneratedPrefix = QStringLiteral("nono");

// The first number proposed for new files of a family in `folder`: one past
// the highest number the family holds (in any letter case), 1 when it holds
// none, and the first free number when the last one the hint list shows
// (FileNames::kLastQuestionNumber) is taken; -1 when none is free.
int ProposedFirstNumber(const QString& folder, const QString& prefix);

} // namespace velin::generator
