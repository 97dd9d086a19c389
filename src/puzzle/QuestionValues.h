#pragma once
// The loaded question's values: what QuestionFile reads from a question file
// (QuestionFile::TakeOver) and what the authoring jobs fill in before they
// write one. The play session (session/PlaySession.h) holds the run's.
#include "puzzle/ClueRuns.h"

#include <QString>
#include <array>
#include <cstdint>

namespace velin {

struct QuestionValues {
    QString QuestionPath;
    QString QuestionTitle;
    QString AnswerName;
    QString CommentText;
    int16_t Difficulty = 0;
    QString DifficultyMark;
    int16_t RowCount = 0;
    int16_t ColumnCount = 0;
    // The clues' numbers, which the board's model is filled from, and the
    // texts it shows of them; both set together.
    std::array<ClueRuns, 61> RowRuns;
    std::array<ClueRuns, 61> ColumnRuns;
    std::array<QString, 61> RowClueText;
    std::array<QString, 61> ColumnClueText;
    // True ("Ok") while the loaded question may be played; a load makes it
    // so, the end of a play and a reset take it back.
    bool QuestionState = false;
};

} // namespace velin
