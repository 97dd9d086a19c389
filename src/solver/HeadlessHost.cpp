/*
 * Counts decided cells as filled or blanked, and requests a stop after a cycle decides none, when
 * stopping on a stall is enabled.
 */
#include "solver/HeadlessHost.h"

#include "puzzle/BoardModel.h"

namespace velin {

void HeadlessHost::CellDecided(int, int, int16_t code)
{
    // Every code other than kFilled counts as blanked.
    if (code == kFilled)
        ++filled_;
    else
        ++blanked_;
}

void HeadlessHost::CycleFinished(int cellsDecided)
{
    if (stopWhenStalled_ && cellsDecided == 0) {
        stalled_ = true;
        stopRequested_ = true;
    }
}

} // namespace velin
