// The lock beside a file that two games running at once both change: it is
// released after each change, and one that a killed game left never blocks.
#include "platform/FileLock.h"
#include "FileBytes.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace velin;

TEST(FileLock, IsReleasedAfterTheChangeAndWaitsForAGameThatHoldsIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ClearPuzzle.dat"));
    const QString lockPath = FileLock::LockPathOf(path);
    {
        const FileLock lock(path);
        EXPECT_TRUE(lock.Held());
        EXPECT_TRUE(QFileInfo::exists(lockPath));
        // Another game (here: another lock of this one) waits, then gives up
        // rather than wait for ever; the change is then made without it.
        const FileLock second(path, 200);
        EXPECT_FALSE(second.Held());
    }
    EXPECT_FALSE(QFileInfo::exists(lockPath));
}

TEST(FileLock, ALockThatAKilledGameLeftIsTakenOver)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velin.ini"));
    const QString lockPath = FileLock::LockPathOf(path);

    // A game killed while it held the lock: the process is gone, its lock
    // file stays.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QLockFile lock(lockPath);
        _exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFileInfo::exists(lockPath));
    {
        const FileLock lock(path);
        EXPECT_TRUE(lock.Held());
    }
    EXPECT_FALSE(QFileInfo::exists(lockPath));

    // One that no process of this machine can be asked about (another
    // machine's, or damaged) is taken over once it is old.
    ASSERT_TRUE(test::WriteFileBytes(lockPath, "not a lock of ours\n"));
    {
        QFile file(lockPath);
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    const FileLock lock(path);
    EXPECT_TRUE(lock.Held());
}
