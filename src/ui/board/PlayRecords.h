#pragma once
// The records a solved question leaves: the clear record (the questions a
// person has solved, which the hint list marks) and the personal best per
// puzzle, shown in the end message. A damaged or unwritable file is told
// once and never stops the end of a play.
#include "session/PlaySession.h"
#include "settings/Settings.h"

#include <QString>
#include <cstdint>

namespace velin {

class PlayRecords {
public:
    PlayRecords(const Settings& settings, PlaySession& session) : settings_(settings), session_(session) {}

    // Adds the question to the clear record after a correct answer.
    void RecordCleared(const QString& questionPath);
    // Records the time of a correct answer (`helped`: the mistake check was
    // used) and shows the best in the end message.
    void RecordBest(int32_t seconds, bool helped);

private:
    const Settings& settings_;
    PlaySession& session_;
};

} // namespace velin
