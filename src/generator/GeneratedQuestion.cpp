/*
 * Makes the comment and question text of a generated puzzle and writes it to a free numbered
 * question file. PuzzleWriter keeps the folder, prefix and next number between calls, so each
 * write continues from the number the last one left. The question is built only after the file
 * name is found, because its title carries that number.
 */
#include "generator/GeneratedQuestion.h"

#include "platform/AnsiText.h"
#include "platform/Paths.h"
#include "puzzle/FileNames.h"

#include <QFileInfo>

namespace velin::generator {

namespace {

// File names can be long; the comment keeps the start of one.
constexpr qsizetype kLongestName = 120;

} // namespace

QString CommentOf(Kind kind, uint64_t seed)
{
    return QStringLiteral("自動作成（%1・シード %2）").arg(KindName(kind)).arg(seed);
}

QString CommentOfImage(const QString& imagePath, bool invert)
{
    QString name;
    for (const char32_t code : QFileInfo(imagePath).fileName().left(kLongestName).toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        // Each character of at most the first 120 of the file name is kept only when it is
        // printable and AnsiText can encode it, and any other becomes "_".
        name += code >= 0x20 && code != 0x7f && AnsiText::CanEncode(character) ? character : QStringLiteral("_");
    }
    return QStringLiteral("自動作成（%1・%2%3）")
        .arg(KindName(Kind::Image), name, invert ? QStringLiteral("・白黒反転") : QString());
}

QuestionText QuestionOf(const Picture& picture, int difficulty, int number, const QString& comment)
{
    QuestionText text;
    // The number appears only in the title, and the answer text is the same for every generated
    // puzzle.
    text.Title = QStringLiteral("自動作成 %1×%2 No.%3！").arg(picture.rows).arg(picture.columns).arg(number);
    text.Answer = QStringLiteral("自動作成の問題でした。");
    text.Comment = comment;
    text.Difficulty = difficulty;
    const search::PuzzleClues clues = CluesOf(picture);
    text.RowClues = clues.rowClues;
    text.ColumnClues = clues.columnClues;
    return text;
}

PuzzleWriter::PuzzleWriter(const QString& folder, const QString& prefix, int first, const QString& historyPath)
    : folder_(Paths::AddDirSep(folder)), prefix_(prefix), next_(first), historyPath_(historyPath)
{}

PuzzleWriter::Written PuzzleWriter::Write(const Picture& picture, int difficulty, const QString& comment)
{
    return Write([&](int number) { return QuestionOf(picture, difficulty, number, comment); });
}

PuzzleWriter::Written PuzzleWriter::Write(const std::function<QuestionText(int number)>& question)
{
    Written written;
    written.path = FileNames::NextFreeQuestionPath(folder_, prefix_, next_);
    // With no free name, nothing is written and the question function is never called.
    if (written.path.isEmpty()) {
        written.status = Status::NoFreeNumber;
        return written;
    }
    // The free name carries the number just passed.
    if (!QuestionWriter::Write(written.path, question(next_ - 1), historyPath_, &written.error)) {
        written.status = Status::Failed;
        return written;
    }
    Paths::ForgetListings();
    written.status = Status::Written;
    return written;
}

} // namespace velin::generator
