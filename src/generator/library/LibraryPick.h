#pragma once
// Giving a person library puzzles: a picture not given yet at the side, in
// the difficulty range and category asked for, written as an ordinary
// question file (hint the category, answer the picture's name, the comment
// naming the picture and side so it can be made again, the difficulty it
// measures), and the record of what was given kept beside the personal
// bests. What the generator's form and velin-generate both call.
#include "generator/GeneratedQuestion.h"
#include "generator/SeededRandom.h"
#include "generator/library/GivenPictures.h"
#include "generator/library/PictureLibrary.h"

#include <vector>

namespace velin::library {

struct PickRequest {
    int side = 20;
    Range range = kAnyRange;
    QString category; // empty: every category
};

// The pictures of the set asked for, in the library's order.
std::vector<const LibraryPicture*> SetOf(const PictureLibrary& library, const PickRequest& request);

// How many pictures of the set have not been given at its side.
int Remaining(const PictureLibrary& library, const GivenPictures& given, const PickRequest& request);

// A picture of the set not given yet, drawn by `random`; null when every
// one has been given (or the set is empty).
const LibraryPicture* Pick(const PictureLibrary& library, const GivenPictures& given, const PickRequest& request,
                           generator::SeededRandom& random);

// Starts the set again: its pictures are forgotten at its side.
void StartAgain(GivenPictures& given, const PictureLibrary& library, const PickRequest& request);

// "絵のライブラリ（1F408・20×20）": what makes the puzzle again. It ends with
// a bracket, never a digit (which the reader would take for the difficulty).
QString CommentOf(const LibraryPicture& picture, int side);

QuestionText QuestionOf(const LibraryPicture& picture, const Offer& offer);

struct Given {
    enum class Status {
        Written,      // the puzzle is written and recorded
        NothingLeft,  // every picture of the set was given: start it again?
        NoFreeNumber, // the family has no free number in the folder
        WriteFailed,  // the question file could not be written
    };
    Status status = Status::WriteFailed;
    QString path;  // the question file
    QString error; // why it could not be written
    const LibraryPicture* picture = nullptr;
    const Offer* offer = nullptr;
    int remaining = 0;        // pictures of the set still to come after this one
    bool recordSaved = false; // false: the record could not be written (the puzzle still was)
};

// Picks, writes and records the next library puzzle of the set. The record
// is read afresh from `recordPath` and written back whole (empty path: kept
// in `given` only, as velin-generate does).
Given GiveNext(const PictureLibrary& library, GivenPictures& given, const QString& recordPath,
               const PickRequest& request, generator::PuzzleWriter& writer, generator::SeededRandom& random);

} // namespace velin::library
