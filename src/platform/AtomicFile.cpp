#include "platform/AtomicFile.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

#if defined(Q_OS_WIN)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace velin::AtomicFile {

namespace {

// Bytes gathered before they go to the disk: one system call per piece, not
// one per line of a long record.
constexpr qsizetype kChunk = 64 * 1024;
constexpr qint64 kStaleSeconds = 60;
constexpr int kRandomLength = 6;
// Names taken by other writers at the same moment are passed over; this many
// in a row means something else is wrong.
constexpr int kNameAttempts = 64;

const QString kInfix = QStringLiteral(".~velin-");
const QString kSuffix = QStringLiteral(".tmp");

// The name a temporary was made for, or empty when `name` is not one.
QString TargetOfTemporary(const QString& name)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("(.+)") + QRegularExpression::escape(kInfix) +
        QStringLiteral("[A-Za-z0-9]{%1}").arg(kRandomLength) + QRegularExpression::escape(kSuffix)));
    const QRegularExpressionMatch match = pattern.match(name);
    return match.hasMatch() ? match.captured(1) : QString();
}

// Removes the stale temporaries in `folder` whose target name `wanted` accepts.
// A link is never removed, whatever it is named.
void RemoveStale(const QString& folder, const std::function<bool(const QString& target)>& wanted)
{
    const QDateTime stale = QDateTime::currentDateTimeUtc().addSecs(-kStaleSeconds);
    QDirIterator it(folder, {QStringLiteral("*") + kInfix + QStringLiteral("*") + kSuffix},
                    QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString target = TargetOfTemporary(info.fileName());
        if (!target.isEmpty() && wanted(target) && !info.isSymLink() && info.isFile() &&
            info.lastModified().toUTC() < stale)
            QFile::remove(info.filePath());
    }
}

// Creates a new temporary file beside `target`, never one that is there
// already (nor a link planted under its name), and opens it unbuffered, so
// that a write the disk refuses fails at once rather than at the end. It is
// private to its owner until it takes the permissions of the file it
// replaces; a new file is made as any other (the user's mask applies).
bool OpenTemporary(const QFileInfo& target, QFile& file)
{
    constexpr QFile::Permissions kPrivate = QFile::ReadOwner | QFile::WriteOwner;
    constexpr QFile::Permissions kShared =
        kPrivate | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    const QFile::Permissions permissions = target.exists() ? kPrivate : kShared;
    static const QLatin1String letters("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        QString random;
        for (int i = 0; i < kRandomLength; ++i)
            random += QChar(letters.at(QRandomGenerator::global()->bounded(int(letters.size()))));
        file.setFileName(target.dir().filePath(TemporaryName(target.fileName(), random)));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered, permissions))
            return true;
        if (!QFileInfo::exists(file.fileName()) && !QFileInfo(file.fileName()).isSymLink())
            return false; // the folder refuses new files
    }
    return false;
}

// Everything written reaches the disk before the rename makes it the file:
// after a power cut the name holds the old content or the new, never an
// empty file. A file system that cannot sync says so and is let be.
bool SyncToDisk(QFile& file)
{
#if defined(Q_OS_WIN)
    return _commit(file.handle()) == 0;
#else
    return fsync(file.handle()) == 0 || errno == EINVAL;
#endif
}

// Renames `from` over `to`, replacing it in one step; `why` says why not.
bool ReplaceWith(const QString& from, const QString& to, QString& why)
{
    std::error_code error;
    std::filesystem::rename(QFileInfo(from).filesystemAbsoluteFilePath(), QFileInfo(to).filesystemAbsoluteFilePath(),
                            error);
    if (error)
        why = QString::fromLocal8Bit(error.message().c_str());
    return !error;
}

} // namespace

QString TemporaryName(const QString& fileName, const QString& random)
{
    return fileName + kInfix + random + kSuffix;
}

bool MayWrite(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        // Followed to its end; empty when it dangles or loops.
        const QString target = info.canonicalFilePath();
        if (target.isEmpty())
            return false;
        const QFileInfo real(target);
        return real.isFile() && real.absolutePath() == QFileInfo(info.absolutePath()).canonicalFilePath();
    }
    return !info.exists() || info.isFile();
}

bool Write(const QString& path, const std::function<bool(const Sink& sink)>& produce, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("no file name"));
    if (!MayWrite(path))
        return fail(QFileInfo(path).isSymLink() ? QStringLiteral("a symbolic link that leads out of its folder, to "
                                                                 "something other than a regular file, or nowhere")
                                                : QStringLiteral("not a regular file"));
    // A link that may be followed is written through: the file it leads to
    // is replaced and the link stays a link.
    const QFileInfo given(path);
    const QFileInfo target(given.isSymLink() ? given.canonicalFilePath() : given.absoluteFilePath());
    // A file made read-only stays as it is, although the folder would let the
    // rename replace it.
    if (target.exists() && !target.isWritable())
        return fail(QString::fromLocal8Bit(std::strerror(EACCES)));
    RemoveStale(target.absolutePath(), [&](const QString& name) { return name == target.fileName(); });

    QFile file;
    if (!OpenTemporary(target, file))
        return fail(file.errorString());
    bool failed = false;
    QString why;
    const auto failWith = [&](const QString& reason) {
        if (!failed)
            why = reason;
        failed = true;
        return false;
    };
    // The system's own words for a refused write ("No space left on
    // device"): the file's error string has lost them by then.
    const auto systemError = [&] { return failWith(QString::fromLocal8Bit(std::strerror(errno))); };
    if (target.exists() && !file.setPermissions(target.permissions()))
        failWith(file.errorString());
    const auto write = [&](const char* data, qsizetype size) {
        return !failed && (file.write(data, size) == size || systemError());
    };
    QByteArray pending;
    const auto flush = [&] {
        if (!pending.isEmpty())
            write(pending.constData(), pending.size());
        pending.clear();
        return !failed;
    };
    const Sink sink = [&](QByteArrayView bytes) {
        if (failed)
            return false;
        if (pending.size() + bytes.size() <= kChunk) {
            pending.append(bytes);
            return true;
        }
        if (!flush())
            return false;
        if (bytes.size() < kChunk) {
            pending.append(bytes);
            return true;
        }
        return write(bytes.data(), bytes.size());
    };
    if (!produce(sink))
        failWith(QStringLiteral("the content was given up"));
    if (flush() && !SyncToDisk(file))
        systemError();
    file.close();
    if (!failed && file.error() != QFileDevice::NoError)
        failWith(file.errorString());
    QString renameError;
    if (!failed && !ReplaceWith(file.fileName(), target.absoluteFilePath(), renameError))
        failWith(renameError);
    if (failed) {
        file.remove();
        return fail(why);
    }
    return true;
}

bool Write(const QString& path, const QByteArray& bytes, QString* error)
{
    return Write(
        path, [&bytes](const Sink& sink) { return sink(bytes); }, error);
}

void ClearStaleTemporaries(const QString& folder, const QStringList& targets)
{
    if (folder.isEmpty() || targets.isEmpty())
        return;
    std::vector<QRegularExpression> patterns;
    for (const QString& target : targets)
        patterns.push_back(QRegularExpression::fromWildcard(target, Qt::CaseInsensitive));
    RemoveStale(folder, [&](const QString& name) {
        return std::any_of(patterns.begin(), patterns.end(),
                           [&](const QRegularExpression& p) { return p.match(name).hasMatch(); });
    });
}

} // namespace velin::AtomicFile
