#pragma once
// velin-generate's library mode: puzzles from the picture library
// (--library), its list (--list) and one picture's cells as text (--show).
#include <QStringList>

namespace velin::tools {

// True when the arguments ask for the library mode.
bool AsksForLibrary(const QStringList& arguments);

// Runs it; the exit status.
int RunLibrary(const QStringList& arguments, const QString& applicationDir);

} // namespace velin::tools
