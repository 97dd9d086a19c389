/*
 * Drives GiveNext one puzzle per turn of the event loop through zero-delay timers. The writer,
 * random source and GivenPictures are kept across turns, and GiveNext reloads the record from the
 * request's path each turn. Finish reports what remains and emits Finished. The free functions
 * make the form's texts, and CheckSet decides before any puzzle is made whether the set can be
 * given, starting it again when the person agrees.
 */
#include "generator/library/LibraryRun.h"

#include <QTimer>

namespace velin::library {

// Writer and random source are built once, so question numbers and draws continue from one puzzle
// to the next.
LibraryRun::LibraryRun(const PictureLibrary& library, const LibraryRunRequest& request, QObject* parent)
    : QObject(parent), library_(library), request_(request),
      writer_(request.folder, request.prefix, request.first, request.historyPath), random_(request.seed)
{}

void LibraryRun::Start()
{
    // A second Start does nothing.
    if (started_)
        return;
    started_ = true;
    // Queued, as every step: the caller shows the run before it ends.
    QTimer::singleShot(0, this, &LibraryRun::GiveOne);
}

void LibraryRun::GiveOne()
{
    const Given given = GiveNext(library_, given_, request_.recordPath, request_.pick, writer_, random_);
    switch (given.status) {
    case Given::Status::Written:
        break;
    case Given::Status::NothingLeft:
        result_.run.usedUp = true;
        Finish();
        return;
    case Given::Status::NoFreeNumber:
    case Given::Status::WriteFailed:
        // Mapped back to the writer's statuses so the run reports as the generator's run does.
        result_.run.failure = given.status == Given::Status::NoFreeNumber
                                  ? generator::PuzzleWriter::Status::NoFreeNumber
                                  : generator::PuzzleWriter::Status::Failed;
        result_.run.failedPath = given.path;
        Finish();
        return;
    }
    ++done_;
    result_.run.written << given.path;
    // Once any turn fails to save the record, recordSaved stays false.
    result_.recordSaved = result_.recordSaved && given.recordSaved;
    emit Progress(done_, request_.count);
    // A stop asked once the count is reached is not reported as a stop.
    if (done_ < request_.count && stopAsked_)
        result_.run.stopped = true;
    if (done_ >= request_.count || stopAsked_) {
        Finish();
        return;
    }
    // A stop asked while this turn is queued still lets it write its puzzle before the run ends.
    QTimer::singleShot(0, this, &LibraryRun::GiveOne);
}

void LibraryRun::Finish()
{
    result_.remaining = Remaining(library_, given_, request_.pick);
    finished_ = true;
    emit Finished();
}

QString SetText(const PickRequest& request)
{
    // The plain "lo～hi" is replaced by a named range's words only when both bounds match.
    QString range = QStringLiteral("%1～%2").arg(request.range.lo).arg(request.range.hi);
    for (const NamedRange& named : kNamedRanges)
        if (named.range.lo == request.range.lo && named.range.hi == request.range.hi)
            range = QString::fromUtf8(named.words);
    return QStringLiteral("%1 × %1・%2・%3")
        .arg(request.side)
        .arg(range, request.category.isEmpty() ? QStringLiteral("すべての分類") : request.category);
}

QString RemainingText(const PictureLibrary& library, const GivenPictures& given, const PickRequest& request)
{
    const size_t all = SetOf(library, request).size();
    if (all == 0)
        return QStringLiteral("この大きさ・難易度・分類の絵はありません。");
    return QStringLiteral("残り %1 枚（全 %2 枚）").arg(Remaining(library, given, request)).arg(all);
}

QString LibraryUnreadableText(const QString& error)
{
    return error + QStringLiteral("「絵」の問題は作れません。");
}

QString EmptySetText(const PickRequest& request)
{
    return QStringLiteral("絵のライブラリに %1 の絵はありません。\n大きさ・難易度・分類のどれかを変えて下さい。")
        .arg(SetText(request));
}

QString StartAgainText(const PickRequest& request, int all)
{
    return QStringLiteral("%1 の絵は、全 %2 枚を出題しました。\n初めからもう一度出題しますか？")
        .arg(SetText(request))
        .arg(all);
}

QString RecordNotSavedText(const QString& recordPath)
{
    return QStringLiteral("出題した絵の記録[%1]に書き込めませんでした。同じ絵がまた出ることがあります。")
        .arg(recordPath);
}

SetCheck CheckSet(const PictureLibrary& library, GivenPictures& given, const QString& recordPath,
                  const PickRequest& set, const std::function<bool(const QString&)>& startAgain)
{
    SetCheck check;
    // An empty set is refused before the record is read.
    const int all = int(SetOf(library, set).size());
    if (all == 0) {
        check.status = SetCheck::Status::Empty;
        check.refusal = EmptySetText(set);
        return check;
    }
    // Read afresh so pictures given by another window count.
    given.Load(recordPath);
    // Pictures remain: the default Ready is returned.
    if (Remaining(library, given, set) > 0)
        return check;
    if (!startAgain(StartAgainText(set, all))) {
        check.status = SetCheck::Status::Declined;
        return check;
    }
    StartAgain(given, library, set);
    if (!given.Save(recordPath)) {
        // Reloaded so given matches the file again instead of the forgotten state held in memory.
        given.Load(recordPath);
        check.status = SetCheck::Status::Refused;
        check.refusal = RecordNotSavedText(recordPath);
        return check;
    }
    check.startedAgain = true;
    return check;
}

} // namespace velin::library
