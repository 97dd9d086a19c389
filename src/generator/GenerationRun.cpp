/*
 * Runs the generator one puzzle at a time for the window and turns its outcomes into messages.
 * Start either hands an image file to ImageReading, whose queued Finished reaches ImageFileRead,
 * or goes straight to MakeNext. MakeNext starts a worker thread that fills made_. The thread's
 * queued finished signal brings PuzzleMade onto this object's thread, where it writes the puzzle
 * through writer_, counts it in done_ and then starts the next puzzle or calls Finish. The worker
 * writes made_, and it is read only after the thread ends.
 */
#include "generator/GenerationRun.h"

#include "generator/ImageReading.h"
#include "platform/Paths.h"
#include "puzzle/FileNames.h"
#include "puzzle/QuestionWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <vector>

namespace velin::generator {

GenerationRun::GenerationRun(const RunRequest& request, QObject* parent)
    : QObject(parent), request_(request), writer_(request.folder, request.prefix, request.first, request.historyPath)
{
    // An image run makes one puzzle from one picture, so Progress and SummaryText count to 1
    // whatever count was asked.
    if (request_.kind == Kind::Image)
        request_.count = 1;
}

GenerationRun::~GenerationRun()
{
    // The Generate stop callback polls abandon_, so the worker returns soon. wait() must come
    // before delete, since a QThread must not be destroyed while it still runs.
    if (worker_) {
        abandon_ = true;
        worker_->wait();
        delete worker_;
    }
}

void GenerationRun::Start()
{
    // A second Start while a worker or reader is alive, or after a puzzle was dealt with, does
    // nothing.
    if (Running() || done_ > 0)
        return;
    if (request_.kind == Kind::Image && !request_.imagePath.isEmpty()) {
        ReadImage();
        return;
    }
    MakeNext();
}

void GenerationRun::Stop()
{
    // For drawn kinds the worker's callback checks only abandon_, so the puzzle in hand is still
    // made and written, and PuzzleMade ends the run afterwards. The image worker also checks
    // stopAsked_ and ends at once.
    stopAsked_ = true;
    if (reading_)
        reading_->Stop();
}

void GenerationRun::ReadImage()
{
    reading_ = std::make_unique<ImageReading>(request_.imagePath, request_.rows, request_.columns);
    // Queued: a stop's end is told after Stop() has returned, as every other.
    connect(reading_.get(), &ImageReading::Finished, this, &GenerationRun::ImageFileRead, Qt::QueuedConnection);
    reading_->Start();
}

void GenerationRun::ImageFileRead()
{
    // The result is copied out before reset(), which destroys the reader and makes Running() false
    // for the reading.
    const ImageRead read = reading_->Result();
    reading_.reset();
    if (read.stopped) {
        result_.stopped = true;
        Finish();
        return;
    }
    const ImageCells cells = CellsOfImage(read, request_.rows, request_.columns, request_.invert);
    if (cells.problem) {
        result_.imageProblem = cells.problem;
        result_.imageReason = read.reason;
        Finish();
        return;
    }
    // The fitted size may be smaller than asked on one side, so request_ takes the picture's own
    // rows and columns and Asked() reports them.
    request_.image = cells.picture;
    request_.rows = cells.picture.rows;
    request_.columns = cells.picture.columns;
    MakeNext();
}

void GenerationRun::MakeNext()
{
    const auto abandoned = [this] { return abandon_.load(); };
    if (request_.kind == Kind::Image) {
        // Nothing of an image is written, so a stop need not wait for it.
        worker_ = QThread::create(
            [this] { made_ = MakeUnique(request_.image, [this] { return abandon_.load() || stopAsked_.load(); }); });
    } else {
        Request request;
        request.rows = request_.rows;
        request.columns = request_.columns;
        request.difficulty = request_.difficulty;
        request.kind = request_.kind;
        // Puzzle k of the run uses seed + k, counted from 0: seed 12345 gives 12345, 12346, and so
        // on. PuzzleMade rebuilds the same seed for the comment.
        request.seed = request_.seed + uint64_t(done_);
        worker_ = QThread::create([this, request, abandoned] { made_ = Generate(request, abandoned); });
    }
    // Queued, so PuzzleMade runs on this object's thread only after the worker's lambda has
    // returned.
    connect(worker_, &QThread::finished, this, &GenerationRun::PuzzleMade, Qt::QueuedConnection);
    worker_->start();
}

void GenerationRun::PuzzleMade()
{
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
    ++done_;
    if (request_.kind == Kind::Image) {
        result_.image = made_;
        // An unmade picture while a stop was asked counts as stopped, even when MakeUnique's own
        // check came out false.
        result_.stopped = made_.stopped || (!made_.made && stopAsked_);
        emit Progress(done_, request_.count);
        Finish();
        return;
    }
    if (made_.made) {
        const PuzzleWriter::Written written = writer_.Write(
            made_.picture, made_.difficulty, CommentOf(request_.kind, request_.seed + uint64_t(done_ - 1)));
        // A failed write ends the run without Progress. Files already written stay listed, and
        // this puzzle counts neither as written nor as not made, so SummaryText counts it among
        // those left.
        if (written.status != PuzzleWriter::Status::Written) {
            result_.failure = written.status;
            result_.failedPath = written.path;
            Finish();
            return;
        }
        result_.written << written.path;
    } else {
        ++result_.notMade;
    }
    emit Progress(done_, request_.count);
    // A stop that arrives with the last puzzle leaves stopped false.
    if (done_ < request_.count && stopAsked_)
        result_.stopped = true;
    if (done_ >= request_.count || stopAsked_) {
        Finish();
        return;
    }
    MakeNext();
}

void GenerationRun::Finish()
{
    emit Finished();
}

QString SummaryText(const GenerationRun::Result& result, int count)
{
    QString text;
    if (result.written.isEmpty()) {
        text = QStringLiteral("問題ファイルは作成されませんでした。");
    } else {
        text = QStringLiteral("問題ファイルを %1 個作成しました。\n\n").arg(result.written.size());
        // Names are joined by two spaces, with a line break before the 6th, 11th and so on.
        for (qsizetype i = 0; i < result.written.size(); ++i) {
            if (i > 0)
                text += i % 5 == 0 ? QStringLiteral("\n") : QStringLiteral("  ");
            text += QFileInfo(result.written.at(i)).fileName();
        }
    }
    if (result.notMade > 0)
        text += QStringLiteral("\n\n%1 個はこの大きさでは指定の難易度にできませんでした。").arg(result.notMade);
    // Count 10 with 3 written and 1 not made leaves 6. A stop is reported in preference to a
    // used-up set.
    const int left = count - int(result.written.size()) - result.notMade;
    if (result.stopped && left > 0)
        text += QStringLiteral("\n\n中止したため残りの %1 個は作成していません。").arg(left);
    else if (result.usedUp && left > 0)
        text += QStringLiteral("\n\n出題していない絵がなくなったため、残りの %1 個は作成していません。").arg(left);
    if (!result.written.isEmpty())
        text += QStringLiteral("\n\n最初の問題 %1 を開きます。").arg(QFileInfo(result.written.first()).fileName());
    return text;
}

QString TooFewNumbersText(const QString& prefix, int first, int free)
{
    const QString range = FileNames::QuestionFileName(prefix, first) + u'～' +
                          FileNames::QuestionFileName(prefix, FileNames::kLastQuestionNumber);
    const QString listed =
        QStringLiteral("\nヒントリストに載る番号は %1 までです。").arg(FileNames::kLastQuestionNumber);
    if (free > 0)
        return QStringLiteral("問題ファイル名 %1 の空き番号は %2 個です。").arg(range).arg(free) + listed +
               QStringLiteral("作成数か開始番号を変えて下さい。");
    if (first <= 0)
        return FileNames::NoFreeNumberText(prefix) + listed;
    return QStringLiteral("問題ファイル名 %1 に空き番号がありません。").arg(range) + listed +
           QStringLiteral("開始番号を変えて下さい。");
}

QString WriteFailureText(const GenerationRun::Result& result, const QString& prefix)
{
    if (result.failure == PuzzleWriter::Status::NoFreeNumber)
        return FileNames::NoFreeNumberText(prefix);
    return QuestionWriter::WriteFailedText(result.failedPath);
}

QString ImageProblemText(const QString& path, ImageProblem problem, const QString& reason)
{
    const QString file = QStringLiteral("画像ファイル[") + path + QStringLiteral("]");
    switch (problem) {
    case ImageProblem::Unreadable:
        // Unreadable covers both a missing file and one Qt cannot decode, so the file's existence
        // picks the wording.
        return QFileInfo(path).exists() ? file + QStringLiteral("は画像として読み込めませんでした。")
                                        : file + QStringLiteral("が見つかりません。");
    case ImageProblem::Empty:
        return file + QStringLiteral("は空で、画像がありません。");
    case ImageProblem::SingleColour:
        return file + QStringLiteral("は一色だけの画像で、絵になりません。");
    case ImageProblem::NotAFile:
        return file + QStringLiteral("は普通のファイルではないため、読み込みません。");
    case ImageProblem::OtherFile:
        return file + QStringLiteral("は他のファイル[") + reason +
               QStringLiteral("]を参照しているため、読み込みません。");
    case ImageProblem::TooLarge:
        return file + QStringLiteral("は大き過ぎて読み込めません。");
    case ImageProblem::TooLong:
        return file + QStringLiteral("は読み込みに時間が掛かり過ぎるため、中止しました。");
    case ImageProblem::NoPicture:
        break;
    }
    return file + QStringLiteral("はこの大きさでは全ての升目が同じ色になり、絵になりません。");
}

QString DifficultyText(int difficulty)
{
    static const char* const kMeanings[] = {
        "行・列の理詰め 3 巡以内",  "行・列の理詰め 4～6 巡",   "行・列の理詰め 7～10 巡", "行・列の理詰め 11～16 巡",
        "行・列の理詰め 17 巡以上", "理詰めの後に仮置きが必要", "試行錯誤(探索)が必要",
    };
    // Only 1 to 7 have a meaning. The table is indexed from 0, so difficulty 6 reads kMeanings[5].
    if (difficulty < kEasiest || difficulty > kHardest)
        return QString();
    return QStringLiteral("%1：%2").arg(difficulty).arg(QString::fromUtf8(kMeanings[difficulty - 1]));
}

QString ReachText(int rows, int columns, int difficulty, Kind kind)
{
    const QString size = QStringLiteral("縦 %1 × 横 %2 では難易度 %3 の問題は").arg(rows).arg(columns).arg(difficulty);
    switch (ReachOf(rows, columns, difficulty, kind)) {
    case Reach::Never:
        return size +
               QStringLiteral("作れません。縦と横の枠数の合計が %1 以上必要です。").arg(LeastSideSum(difficulty, kind));
    case Reach::Sometimes:
        return size + QStringLiteral("作れないことがあります。");
    case Reach::Always:
        break;
    }
    return QString();
}

int ProposedFirstNumber(const QString& folder, const QString& prefix)
{
    // One listing of the folder: the game matches names ignoring letter
    // case, so "NONO014.DAT" takes number 14 of "nono".
    std::vector<bool> taken(size_t(FileNames::kLastQuestionNumber) + 1, false);
    // The prefix is escaped so its characters match as themselves, and only exactly three digits
    // count.
    const QRegularExpression name(QStringLiteral("^%1(\\d{3})\\.dat$").arg(QRegularExpression::escape(prefix)),
                                  QRegularExpression::CaseInsensitiveOption);
    int highest = -1;
    for (const QString& file : QDir(Paths::Resolve(Paths::AddDirSep(folder))).entryList(QDir::Files)) {
        const QRegularExpressionMatch match = name.match(file);
        if (!match.hasMatch())
            continue;
        // Files numbered above the hint list's last number (an earlier
        // version wrote them) neither take a number nor move the proposal.
        const int n = match.captured(1).toInt();
        if (n > FileNames::kLastQuestionNumber)
            continue;
        taken[size_t(n)] = true;
        highest = std::max(highest, n);
    }
    // Files 3 and 7 give 8. With the last number taken, the lowest free number from 0 on is
    // proposed, which may be 0 itself.
    if (highest < 0)
        return 1;
    if (highest < FileNames::kLastQuestionNumber)
        return highest + 1;
    for (int n = 0; n <= FileNames::kLastQuestionNumber; ++n)
        if (!taken[size_t(n)])
            return n;
    return -1;
}

} // namespace velin::generator
