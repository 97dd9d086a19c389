#include "puzzle/QuestionWriter.h"

#include "platform/AnsiText.h"
#include "puzzle/PlayHistory.h"
#include "puzzle/PuzzleId.h"
#include "puzzle/QuestionFile.h"

namespace velin::QuestionWriter {

QString FirstUnwritable(const QString& text)
{
    const bool hasBreak = text.contains(u'\r') || text.contains(u'\n');
    if (!hasBreak && AnsiText::CanEncode(text))
        return QString();
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, width);
        if (character == u"\r" || character == u"\n" || !AnsiText::CanEncode(character))
            return character;
        i += width;
    }
    return text.left(1); // unreachable: some character must be at fault
}

namespace {

// The first fault `check` finds in the question's texts, in file order.
template <typename Check>
auto FirstInFileOrder(const QuestionText& question, const Check& check) -> decltype(check(Field::Title, QString()))
{
    for (const auto& [field, text] : {std::pair{Field::Title, &question.Title},
                                      {Field::Answer, &question.Answer},
                                      {Field::Comment, &question.Comment}})
        if (auto fault = check(field, *text))
            return fault;
    return std::nullopt;
}

} // namespace

QStringList Lines(const QuestionText& question)
{
    QStringList lines{question.Title, question.Answer};
    if (question.CommentLine || !question.Comment.isEmpty())
        lines << question.Comment;
    lines << QString::number(question.Difficulty) << QString::number(question.RowClues.size())
          << QString::number(question.ColumnClues.size());
    if (question.TypedClues.size() == qsizetype(question.RowClues.size() + question.ColumnClues.size()))
        return lines + question.TypedClues;
    for (const ClueRuns& runs : question.RowClues)
        lines << ClueText(runs);
    for (const ClueRuns& runs : question.ColumnClues)
        lines << ClueText(runs);
    return lines;
}

std::optional<Unwritable> FindUnwritable(const QuestionText& question)
{
    const auto check = [](Field field, const QString& text) -> std::optional<Unwritable> {
        const QString fault = FirstUnwritable(text);
        if (fault.isEmpty())
            return std::nullopt;
        return Unwritable{field, fault};
    };
    return FirstInFileOrder(question, check);
}

std::optional<Overlong> FindOverlong(const QuestionText& question)
{
    constexpr qsizetype limit = QuestionFile::kMaxLineBytes;
    const auto check = [](Field field, const QString& text) -> std::optional<Overlong> {
        // A character takes at most two bytes in the code page, so most
        // lines need no encoding to be measured.
        if (text.size() * 2 <= limit)
            return std::nullopt;
        const qsizetype bytes = AnsiText::Encode(text).size();
        if (bytes <= limit)
            return std::nullopt;
        return Overlong{field, bytes, limit};
    };
    return FirstInFileOrder(question, check);
}

QString ClueText(const ClueRuns& runs)
{
    return LineRuns::Joined(LineRuns::AsWritten(runs), LineRuns::kFileSeparator);
}

QString PuzzleOf(const QuestionText& question)
{
    return PuzzleId::Of(QuestionFile::FromRuns(question.RowClues, question.ColumnClues));
}

bool Write(const QString& path, const QuestionText& question, const QString& historyPath, QString* error)
{
    if (FindUnwritable(question) || FindOverlong(question)) {
        if (error)
            *error = QStringLiteral("a text the file cannot hold");
        return false;
    }
    // The puzzle the file held before, whose best may be kept under its name.
    QString replaced;
    if (!historyPath.isEmpty())
        if (const auto head = QuestionFile::ReadHead(path, true))
            replaced = head->Puzzle;
    if (!AnsiText::WriteLines(path, Lines(question), error))
        return false;
    // The question is written whatever becomes of the bests: should the
    // history fail to be rewritten, a best of another puzzle kept there
    // still counts for none but its own.
    if (!historyPath.isEmpty())
        PlayHistory::QuestionWritten(historyPath, path, PuzzleOf(question), replaced);
    return true;
}

QString WriteFailedText(const QString& path)
{
    return QStringLiteral("問題ファイル[") + path + QStringLiteral("]を書き込めませんでした。") +
           QStringLiteral("保存先と空き容量を確認して下さい。");
}

QString WriteFailedTitle()
{
    return QStringLiteral("ファイル書込");
}

} // namespace velin::QuestionWriter
