#pragma once
// A run of library puzzles for the game's window: GiveNext once per turn of
// the event loop, so that the window shows the count made and a stop is
// heard between two puzzles. A library puzzle is drawn already, so there is
// no worker thread: each one is a pick and two small writes. Stop ends the
// run once the puzzle in hand is written; what was written stays. The run
// ends early when the set has no picture left to give.
#include "generator/GenerationRun.h"
#include "generator/SeededRandom.h"
#include "generator/library/LibraryPick.h"

#include <QObject>

#include <functional>

namespace velin::library {

struct LibraryRunRequest {
    PickRequest pick;
    int count = 1;
    uint64_t seed = 0;
    // Where the puzzles are written, as for the generator's run.
    QString folder;
    QString prefix;
    int first = 1;
    QString historyPath;
    // The person's record of pictures given (GivenPictures::PathFor).
    QString recordPath;
};

class LibraryRun : public QObject {
    Q_OBJECT
public:
    struct Result {
        // What was written, why the run ended early (a stop, a write that
        // failed, the set used up), as the generator's run reports it.
        generator::GenerationRun::Result run;
        int remaining = 0;       // pictures of the set still to come
        bool recordSaved = true; // false: the record could not be written
    };

    // `library` outlives the run.
    LibraryRun(const PictureLibrary& library, const LibraryRunRequest& request, QObject* parent = nullptr);

    void Start();
    void Stop() { stopAsked_ = true; }
    bool Running() const { return started_ && !finished_; }
    const LibraryRunRequest& Asked() const { return request_; }
    const Result& Report() const { return result_; }

signals:
    void Progress(int done, int count);
    void Finished();

private:
    void GiveOne();
    void Finish();

    const PictureLibrary& library_;
    LibraryRunRequest request_;
    Result result_;
    generator::PuzzleWriter writer_;
    generator::SeededRandom random_;
    GivenPictures given_;
    int done_ = 0;
    bool started_ = false;
    bool finished_ = false;
    bool stopAsked_ = false;
};

// The difficulty ranges a person chooses among, in the words the form shows.
struct NamedRange {
    Range range;
    const char* words;
};
inline constexpr NamedRange kNamedRanges[] = {
    {kEasy, "易しい（1～2）"}, {kNormal, "普通（3～4）"}, {kHard, "難しい（5～6）"}, {kAnyRange, "すべて（1～6）"}};
inline const QString kEveryCategory = QStringLiteral("すべて");

// "20 × 20・易しい（1～2）・動物": a set as a person chose it.
QString SetText(const PickRequest& request);
// What the form says of the set chosen: "残り 123 枚（全 138 枚）", or that
// the library has no picture of it.
QString RemainingText(const PictureLibrary& library, const GivenPictures& given, const PickRequest& request);
// Why "絵" gives no puzzle: the library could not be read (`error` says
// why).
QString LibraryUnreadableText(const QString& error);
// Said on "作　成" when the set has no picture at all.
QString EmptySetText(const PickRequest& request);
// Asked on "作　成" when every picture of the set (`all` of them) was given.
QString StartAgainText(const PickRequest& request, int all);
// Said when the record of pictures given could not be written.
QString RecordNotSavedText(const QString& recordPath);

// Whether a set can be given from, with the record at `recordPath` read
// afresh into `given` (another window may have given pictures meanwhile).
// When every picture was given, `startAgain` is asked StartAgainText and on
// true the set starts again, in the file too, since a run reads the record
// afresh. The form's 作　成 and 次の絵 both ask it.
struct SetCheck {
    enum class Status {
        Ready,    // pictures remain (perhaps after starting again)
        Empty,    // the set has no picture at all: `refusal` says so
        Declined, // every picture was given and the person kept it so
        Refused,  // the record could not be written: `refusal` says so
    };
    Status status = Status::Ready;
    QString refusal;
    bool startedAgain = false;
};
SetCheck CheckSet(const PictureLibrary& library, GivenPictures& given, const QString& recordPath,
                  const PickRequest& set, const std::function<bool(const QString&)>& startAgain);

} // namespace velin::library
