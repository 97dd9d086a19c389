#pragma once
// Where the tools that write question files (velin-import, velin-generate)
// write them: the folder given with --to or, without it, the question folder
// the settings file names, as the game would find it (letter case ignored)
// and made when it is missing.
#include "platform/CommandLine.h"

#include <QString>
#include <optional>

namespace velin::tools {

// The folder, ending with the separator, ready for writing. Nothing when
// there is none: no --to and no settings file naming one is a usage error,
// a folder that cannot be made is named; either is said on the standard
// error after the program's name, and the program exits 2.
std::optional<QString> PrepareFolder(const QString& given, const CommandLine::Program& program);

} // namespace velin::tools
