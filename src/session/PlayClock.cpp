/*
 * Runs the play clock: Start records the start time and arms the first tick, and Tick does nothing
 * unless a person solves. On its first call after Start it resets the blink state, then hands off
 * to ShowPlayTime, which recomputes ElapsedSeconds through Elapsed and returns what the form
 * should erase and print.
 */
#include "session/PlayClock.h"

#include <algorithm>

namespace velin {

void PlayClock::Start(int32_t now)
{
    ClockStarted = false;
    SolveStartTime = now;
}

PlayClock::Display PlayClock::Tick(int32_t now, int32_t carriedSeconds, SolveMode solveMode, JobMode jobMode,
                                   bool minimised)
{
    if (solveMode != SolveMode::Man)
        return {};
    if (!ClockStarted) {
        ClockStarted = true;
        ClockBlink = false;
    }
    return ShowPlayTime(now, carriedSeconds, solveMode, jobMode, minimised);
}

PlayClock::Display PlayClock::ShowPlayTime(int32_t now, int32_t carriedSeconds, SolveMode solveMode, JobMode jobMode,
                                           bool minimised)
{
    ElapsedSeconds = Elapsed(now, SolveStartTime, carriedSeconds);
    Display display;
    if (jobMode == JobMode::ReferenceOk)
        return display;
    if (solveMode == SolveMode::Man && minimised) {
        // The time spent minimised does not count.
        ++SolveStartTime;
        return display;
    }
    display.Show = true;
    // After Start the blink is off, so the erase uses OnScreen, the time a finished puzzle may
    // still show, rather than ClockText.
    if (ClockBlink)
        display.Erase = Join(ClockText);
    else
        display.Erase = OnScreen;
    ClockBlink = true;
    ClockText = Fields(ElapsedSeconds);
    display.Text = Join(ClockText);
    OnScreen = display.Text;
    return display;
}

int32_t PlayClock::Elapsed(int32_t now, int32_t solveStartTime, int32_t carriedSeconds)
{
    int64_t time = now;
    // Example: a start at 86390 and now at 10 gives 86410 - 86390 = 20 seconds.
    if (time < solveStartTime)
        time += kSecondsPerDay;
    const int64_t elapsed = time + carriedSeconds - solveStartTime;
    return static_cast<int32_t>(std::clamp<int64_t>(elapsed, 0, kMaxSeconds));
}

} // namespace velin
