/*
 * Builds every operation on a PickRequest from one filter. SetOf selects the library's pictures
 * that have an offer at the side within range and category. Remaining and Pick consult the
 * GivenPictures record over that set, and StartAgain forgets it. GiveNext ties these to the
 * writer: it reloads the record, picks, writes the question file, and only after a successful
 * write adds the picture and saves the record.
 */
#include "generator/library/LibraryPick.h"

#include "puzzle/QuestionWriter.h"

namespace velin::library {

std::vector<const LibraryPicture*> SetOf(const PictureLibrary& library, const PickRequest& request)
{
    std::vector<const LibraryPicture*> set;
    for (const LibraryPicture& picture : library.Pictures()) {
        // Pictures with no offer at the side are left out of the set.
        const Offer* offer = picture.At(request.side);
        if (offer && request.range.Holds(offer->difficulty) &&
            (request.category.isEmpty() || picture.category == request.category))
            set.push_back(&picture);
    }
    return set;
}

int Remaining(const PictureLibrary& library, const GivenPictures& given, const PickRequest& request)
{
    int remaining = 0;
    for (const LibraryPicture* picture : SetOf(library, request))
        remaining += given.Given(request.side, picture->id) ? 0 : 1;
    return remaining;
}

const LibraryPicture* Pick(const PictureLibrary& library, const GivenPictures& given, const PickRequest& request,
                           generator::SeededRandom& random)
{
    std::vector<const LibraryPicture*> left;
    for (const LibraryPicture* picture : SetOf(library, request))
        if (!given.Given(request.side, picture->id))
            left.push_back(picture);
    // The draw is only among pictures not yet given, so none repeats at a side until the set is
    // used up.
    return left.empty() ? nullptr : left[size_t(random.Below(int(left.size())))];
}

void StartAgain(GivenPictures& given, const PictureLibrary& library, const PickRequest& request)
{
    QStringList ids;
    for (const LibraryPicture* picture : SetOf(library, request))
        ids << picture->id;
    // Only this side is forgotten. The same pictures given at other sides stay recorded.
    given.Forget(request.side, ids);
}

QString CommentOf(const LibraryPicture& picture, int side)
{
    // The side appears twice, as in 20×20.
    return QStringLiteral("絵のライブラリ（%1・%2×%2）").arg(picture.id).arg(side);
}

QuestionText QuestionOf(const LibraryPicture& picture, const Offer& offer)
{
    QuestionText text = generator::QuestionOf(offer.picture, offer.difficulty, 0, CommentOf(picture, offer.side));
    text.Title = picture.category;
    text.Answer = picture.name;
    return text;
}

Given GiveNext(const PictureLibrary& library, GivenPictures& given, const QString& recordPath,
               const PickRequest& request, generator::PuzzleWriter& writer, generator::SeededRandom& random)
{
    Given result;
    // Another window or run may have given pictures since this record was read.
    if (!recordPath.isEmpty())
        given.Load(recordPath);
    result.picture = Pick(library, given, request, random);
    if (!result.picture) {
        result.status = Given::Status::NothingLeft;
        return result;
    }
    result.offer = result.picture->At(request.side);
    const generator::PuzzleWriter::Written written =
        writer.Write([&](int) { return QuestionOf(*result.picture, *result.offer); });
    result.path = written.path;
    result.error = written.error;
    if (written.status != generator::PuzzleWriter::Status::Written) {
        result.status = written.status == generator::PuzzleWriter::Status::NoFreeNumber ? Given::Status::NoFreeNumber
                                                                                        : Given::Status::WriteFailed;
        return result;
    }
    result.status = Given::Status::Written;
    // Recorded only after the file is written, so a failed write leaves the picture available.
    given.Add(request.side, result.picture->id);
    // An empty path counts as saved.
    result.recordSaved = recordPath.isEmpty() || given.Save(recordPath);
    // Counted after this picture was added.
    result.remaining = Remaining(library, given, request);
    return result;
}

} // namespace velin::library
