#pragma once
// What tells one puzzle from another whatever its file is called: a digest
// of its size and its clues. A personal best belongs to the puzzle it was
// made on, and a new puzzle written under an old puzzle's name must not
// inherit it, so the play history keeps this beside each best.
//
// Only the numbers count: "3/0/1", "3･1" and " 3/1" are the same line, and an
// empty line is the same as "0". The digest is FNV-1a of 64 bits over the
// size and the numbers ("15x20:3,1;2;..."), written as 16 hexadecimal
// digits: it tells the puzzles of one name apart, and needs no more.
#include "puzzle/ClueRuns.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace velin {

struct QuestionData;

class PuzzleId {
public:
    PuzzleId(int rows, int columns);
    // The next clue line, rows from the top first, then columns from the
    // left, as the file writes it ("3/1") or as the board shows it ("3･1").
    void AddClue(const QString& text);
    // The same line as the file's bytes (code page 932). The hint list reads
    // hundreds of files for their puzzles: a line of digits and "/" is taken
    // as it stands, without making a text of it.
    void AddClue(QByteArrayView bytes);
    // The same line as its numbers.
    void AddRuns(const ClueRuns& runs);
    QString Text() const;

    // The clue lists in the same order and forms.
    static QString Of(int rows, int columns, const QStringList& rowClues, const QStringList& columnClues);
    static QString Of(const QuestionData& question);

private:
    void Add(char byte);
    void AddNumber(int number);
    void EndLine();

    uint64_t hash_ = 14695981039346656037ull;
    bool lineStarted_ = false;
};

} // namespace velin
