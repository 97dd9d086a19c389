#pragma once
// The processor time the calling thread has used: what a piece of work has
// had of the machine, whatever else runs beside it. A budget counted in it
// (the uniqueness analysis') gives the same answer on a loaded desktop as on
// an idle one, where a budget of wall-clock time buys less work the busier
// the machine is.
#include <QtGlobal>

namespace velin::ProcessorTime {

// Nanoseconds of processor time used by the calling thread since it began.
qint64 ThreadNanoseconds();

} // namespace velin::ProcessorTime
