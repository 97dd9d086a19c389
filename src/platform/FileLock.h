#pragma once
// Two games may run at once on the same files: the settings in the config
// folder and the records beside the question folder. A change to one of them
// is made as read, change, write under a lock file beside it, so that the
// second game reads what the first one wrote before it writes its own change,
// instead of writing back the copy it read at its start.
//
// The lock is held for the few milliseconds of one such change. A lock left
// by a game that was killed never blocks: one whose process is gone is taken
// over at once, any other once it is a few seconds old, and a lock that still
// cannot be had after a short wait is given up, the change then being made
// without it (as it was before locks).
#include <QLockFile>
#include <QString>

namespace velin {

class FileLock {
public:
    // The longest wait for a lock another game holds.
    static constexpr int kWaitMs = 6000;
    // A lock older than this is taken for one its game left behind.
    static constexpr int kStaleMs = 5000;

    // Locks `path` (a file the game writes), waiting at most `waitMs`.
    explicit FileLock(const QString& path, int waitMs = kWaitMs);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    // Releases the lock and removes its file.
    ~FileLock() = default;

    bool Held() const { return held_; }

    // The lock file of `path`: "NAME.~velin-lock" beside it, a name no
    // person would give a file of their own.
    static QString LockPathOf(const QString& path);

private:
    QLockFile lock_;
    bool held_ = false;
};

} // namespace velin
