#include "platform/FileLock.h"

namespace velin {

QString FileLock::LockPathOf(const QString& path)
{
    return path + QStringLiteral(".~velin-lock");
}

FileLock::FileLock(const QString& path, int waitMs) : lock_(LockPathOf(path))
{
    lock_.setStaleLockTime(kStaleMs);
    held_ = !path.isEmpty() && lock_.tryLock(waitMs);
}

} // namespace velin
