/*
 * Sets up a first run from installed data. InstalledData finds the share folder next to the
 * binary. InstallUserData copies its Question and Sound trees through CopyTree, then writes
 * velin.ini from the template through WriteSettings. The copies come first, so a failed copy
 * writes no settings. Files and settings that already exist are left alone.
 */
#include "settings/FirstRun.h"

#include "platform/AnsiText.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace velin::FirstRun {

namespace {

const QString kTemplate = QStringLiteral("velin.ini.in");

bool CopyTree(const QString& from, const QString& to, QString& error)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // The target keeps the source's path below `from`, so "…/Question/a/b.txt" under `to`
        // "~/data/Question" becomes "~/data/Question/a/b.txt".
        const QString target = to + source.mid(from.size());
        // A file the person already has is never replaced.
        if (QFileInfo::exists(target))
            continue;
        // Copied through the one file writer, so a full disk leaves no
        // truncated puzzle or sound behind for the game to stumble on.
        QFile in(source);
        const QByteArray bytes = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        // `in.isOpen()` is false when the open failed, so an unreadable source is an error, not an
        // empty copy.
        if (!in.isOpen() || in.error() != QFileDevice::NoError || !QDir().mkpath(QFileInfo(target).absolutePath()) ||
            !AtomicFile::Write(target, bytes)) {
            error = QStringLiteral("cannot copy %1 to %2").arg(source, target);
            return false;
        }
    }
    return true;
}

} // namespace

bool WriteSettings(const QString& templatePath, const QString& dataFolder, const QString& output, QString& error)
{
    // An existing settings file is kept as it is; the template is not even read.
    if (QFileInfo::exists(output))
        return true;
    QFile in(templatePath);
    if (!in.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1").arg(templatePath);
        return false;
    }
    // The settings file keeps the folder in code page 932 as one item of a
    // comma-separated line: a folder that cannot be written so would come
    // back damaged.
    if (dataFolder.contains(u',') || dataFolder.contains(u'"') || !AnsiText::CanEncode(dataFolder)) {
        error = QStringLiteral("the data folder %1 cannot be kept in the settings file").arg(dataFolder);
        return false;
    }
    QString text = QString::fromUtf8(in.readAll());
    text.replace(QStringLiteral("@DATA@"), dataFolder);
    QStringList lines = text.split(u'\n');
    // CR is stripped so that a template with CR LF ends gives the same lines as one with LF ends.
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    // The final newline leaves an empty last item, which is dropped so the file gains no blank
    // line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QDir().mkpath(QFileInfo(output).absolutePath());
    if (!AnsiText::WriteLines(output, lines)) {
        error = QStringLiteral("cannot write %1").arg(output);
        return false;
    }
    return true;
}

QString InstalledData(const QString& applicationDir)
{
    const QString data = QDir(applicationDir).absoluteFilePath(QStringLiteral("../share/velin"));
    return QFileInfo::exists(data + u'/' + kTemplate) ? QDir::cleanPath(data) : QString();
}

bool InstallUserData(const QString& installedData, const QString& dataHome, const QString& configFolder, QString& error)
{
    const QString home = Paths::AddDirSep(dataHome);
    for (const QString& part : {QStringLiteral("Question"), QStringLiteral("Sound")})
        if (!CopyTree(installedData + u'/' + part, home + part, error))
            return false;
    const QString config = Paths::AddDirSep(configFolder);
    // An older nonogram.ini counts as existing settings too, so no velin.ini is written beside it.
    if (QFileInfo::exists(config + QStringLiteral("velin.ini")) ||
        QFileInfo::exists(config + QStringLiteral("nonogram.ini")))
        return true;
    return WriteSettings(installedData + u'/' + kTemplate, home, config + QStringLiteral("velin.ini"), error);
}

} // namespace velin::FirstRun
