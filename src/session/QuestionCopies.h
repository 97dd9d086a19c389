#pragma once
// The loaded question's values that an authoring job keeps while the
// registration form edits them, and puts back when the job is cancelled or
// leaves one unset. Both jobs, from typed clues and from a drawing, use it.
#include "session/PlaySession.h"

#include <QString>
#include <cstdint>

namespace velin {

struct QuestionCopies {
    QString title;
    QString answer;
    int16_t difficulty = 0;
    int16_t rows = 0;
    int16_t columns = 0;

    // Keeps the values and clears them, so that the registration form starts
    // empty.
    static QuestionCopies KeepAndClear(QuestionValues& question)
    {
        const QuestionCopies copies{question.QuestionTitle, question.AnswerName, question.Difficulty, question.RowCount,
                                    question.ColumnCount};
        question.QuestionTitle.clear();
        question.AnswerName.clear();
        question.Difficulty = 0;
        question.RowCount = 0;
        question.ColumnCount = 0;
        return copies;
    }
    // A registered question keeps its own values. A job that left one unset
    // puts them all back, and so does a cancelled one: the registration form
    // stores what is typed as it is typed, and a cancel must not leave the
    // shown question with a title or sizes that were never registered.
    void PutBackUnlessRegistered(PlaySession& session) const
    {
        QuestionValues& question = session.question;
        if (session.JobMode != JobMode::Play && !question.QuestionTitle.isEmpty() && !question.AnswerName.isEmpty() &&
            question.Difficulty >= 1 && question.RowCount >= 1 && question.ColumnCount >= 1)
            return;
        question.QuestionTitle = title;
        question.AnswerName = answer;
        question.Difficulty = difficulty;
        question.RowCount = rows;
        question.ColumnCount = columns;
    }
};

} // namespace velin
