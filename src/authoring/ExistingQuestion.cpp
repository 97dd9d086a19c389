#include "authoring/ExistingQuestion.h"

#include "platform/Paths.h"
#include "puzzle/QuestionFile.h"
#include "puzzle/QuestionWriter.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace velin::ExistingQuestion {

namespace {

// The text without `tail` at its end, and whether it was there.
QString WithoutTail(const QString& text, const QString& tail, QString& found)
{
    if (!text.endsWith(tail)) {
        found.clear();
        return text;
    }
    found = tail;
    return text.chopped(tail.size());
}

} // namespace

std::optional<Loaded> Read(const QString& path)
{
    const QString resolved = Paths::Resolve(path);
    const std::optional<QuestionData> question = QuestionFile::Read(resolved);
    if (!question)
        return std::nullopt;

    Loaded loaded;
    Registration::Entry& entry = loaded.entry;
    entry.title = WithoutTail(question->Title, QStringLiteral("！"), entry.titleTail);
    entry.answer = WithoutTail(question->Answer, QStringLiteral("でした。"), entry.answerTail);
    // The reader takes both an empty third line and none at all for "no
    // comment"; the file is written back as it was.
    entry.comment = question->ThirdLine == QuestionHead::CommentLine ? question->Comment : QString();
    entry.commentLine = question->ThirdLine != QuestionHead::NoCommentLine;
    entry.difficulty = question->Difficulty;
    entry.rows = question->RowCount;
    entry.columns = question->ColumnCount;
    // The grid holds the clues as the file writes their numbers.
    for (int r = 1; r <= question->RowCount; ++r)
        loaded.rowClues << QuestionWriter::ClueText(question->RowRuns[size_t(r)]);
    for (int c = 1; c <= question->ColumnCount; ++c)
        loaded.columnClues << QuestionWriter::ClueText(question->ColumnRuns[size_t(c)]);

    const QFileInfo file(resolved);
    loaded.folder = Paths::AddDirSep(file.absolutePath());
    static const QRegularExpression name(QStringLiteral("^(velin|nono|kabque)([0-9]+)\\.dat$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = name.match(file.fileName());
    if (match.hasMatch()) {
        const QString family = match.captured(1).toLower();
        loaded.prefix = family == QLatin1String("kabque") ? QStringLiteral("kabQue") : family;
        entry.fileNumber = match.captured(2);
    }
    return loaded;
}

QString UnreadableText(const QString& path)
{
    return QStringLiteral("'") + path + QStringLiteral("' を読めません ");
}

QString ReplaceWorkText()
{
    return QStringLiteral("入力中のデータは失われます。よろしいですか？");
}

QString Title()
{
    return QStringLiteral("ファイル読込");
}

} // namespace velin::ExistingQuestion
