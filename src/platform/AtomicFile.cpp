#include "platform/AtomicFile.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace velin::AtomicFile {

namespace {

// Bytes gathered before they go to the disk: one system call per piece, not
// one per line of a long record.
constexpr qsizetype kChunk = 64 * 1024;
constexpr qint64 kStaleSeconds = 60;

bool IsStale(const QFileInfo& info, const QDateTime& before)
{
    return !info.isSymLink() && info.isFile() && info.lastModified().toUTC() < before;
}

// QSaveFile writes to "NAME.XXXXXX" beside the target and renames it into
// place. A process killed between the two leaves that file behind; such a
// leftover of `path` is removed once it is old enough not to be another
// writer's file in progress.
void RemoveStaleTemporariesOf(const QString& path)
{
    const QFileInfo target(path);
    const QDir dir = target.dir();
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(QRegularExpression::escape(target.fileName()) +
                                                                         QStringLiteral("\\.[A-Za-z0-9]{6}")));
    const QDateTime stale = QDateTime::currentDateTimeUtc().addSecs(-kStaleSeconds);
    const QStringList names =
        dir.entryList({target.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QFileInfo info(dir.filePath(name));
        if (pattern.match(name).hasMatch() && IsStale(info, stale))
            QFile::remove(info.filePath());
    }
}

} // namespace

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
    RemoveStaleTemporariesOf(path);
    // Unbuffered, so that a write the disk refuses fails here: Qt's own
    // buffer would only fail inside commit(), which still renames the
    // truncated temporary file over the old one and reports success.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    QByteArray pending;
    bool failed = false;
    // The system's own words for a refused write ("No space left on
    // device"): the file's error string has lost them by then.
    QString writeError;
    const auto write = [&](const char* data, qsizetype size) {
        if (file.write(data, size) != size) {
            writeError = QString::fromLocal8Bit(std::strerror(errno));
            failed = true;
        }
        return !failed;
    };
    const auto flush = [&] {
        if (!failed && !pending.isEmpty())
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
    if (!produce(sink) || !flush() || file.error() != QFileDevice::NoError) {
        const QString why = !writeError.isEmpty()                  ? writeError
                            : file.error() != QFileDevice::NoError ? file.errorString()
                                                                   : QStringLiteral("the content was given up");
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(file.errorString());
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
    QStringList filters;
    for (const QString& target : targets)
        filters << target + QStringLiteral(".??????");
    static const QRegularExpression suffix(QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    const QDateTime stale = QDateTime::currentDateTimeUtc().addSecs(-kStaleSeconds);
    QDirIterator it(folder, filters, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (suffix.match(info.fileName()).hasMatch() && IsStale(info, stale))
            QFile::remove(info.filePath());
    }
}

} // namespace velin::AtomicFile
