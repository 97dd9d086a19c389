#include "ToolFolder.h"

#include "platform/Paths.h"
#include "settings/SettingsFile.h"

#include <QDir>
#include <cstdio>

namespace velin::tools {

std::optional<QString> PrepareFolder(const QString& given, const CommandLine::Program& program)
{
    QString folder = given;
    if (folder.isEmpty()) {
        folder = SettingsFile::StoredQuestionFolder();
        if (folder.isEmpty()) {
            CommandLine::UsageError(program, "no settings file names the question folder; give one with --to");
            return std::nullopt;
        }
    }
    folder = Paths::AddDirSep(Paths::Resolve(Paths::AddDirSep(folder)));
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "%s: cannot make the folder %s\n", program.name, qPrintable(folder));
        return std::nullopt;
    }
    return folder;
}

} // namespace velin::tools
