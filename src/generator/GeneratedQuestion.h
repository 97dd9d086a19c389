#pragma once
// Generated puzzles as question files: their texts, and the writing of each
// under the next free name of its family through the one question writer.
// The hint is "自動作成 ROWS×COLUMNS No.N！" (N the file's number), the answer
// "自動作成の問題でした。", and the comment names the kind of picture and what
// makes it again (the seed, or the image file), so a player can ask for the
// same puzzle once more; the difficulty is the measured one.
#include "generator/Generator.h"
#include "puzzle/QuestionWriter.h"

#include <QString>
#include <functional>

namespace velin::generator {

// "自動作成（形・シード 12345）", "自動作成（左右対称・シード 12345）". It never ends
// with a digit, which the reader would take for the difficulty line.
QString CommentOf(Kind kind, uint64_t seed);
// "自動作成（画像ファイル・photo.png）", with "・白黒反転" when the image was
// inverted. Characters of the name that a question file cannot hold are
// written as "_".
QString CommentOfImage(const QString& imagePath, bool invert);

QuestionText QuestionOf(const Picture& picture, int difficulty, int number, const QString& comment);

class PuzzleWriter {
public:
    // `folder` ends with the separator; numbers are tried from `first` on,
    // up to the last the hint list shows. `historyPath`, when given, is the
    // play history whose best under a new file's name is not carried over
    // (QuestionWriter::Write).
    PuzzleWriter(const QString& folder, const QString& prefix, int first, const QString& historyPath = QString());

    enum class Status { Written, NoFreeNumber, Failed };
    struct Written {
        Status status = Status::Failed;
        QString path;  // the file written, or that could not be written
        QString error; // why it could not be written
    };
    // Writes the puzzle under the next free name; never over a file that
    // exists in any letter case. A failed write leaves no file behind.
    Written Write(const Picture& picture, int difficulty, const QString& comment);
    // The same for a question whose texts are the caller's; `question` is
    // given the file's number.
    Written Write(const std::function<QuestionText(int number)>& question);

private:
    QString folder_;
    QString prefix_;
    int next_;
    QString historyPath_;
};

} // namespace velin::generator
