#include "platform/ProcessorTime.h"

#include <ctime>

namespace velin::ProcessorTime {

qint64 ThreadNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + qint64(now.tv_nsec);
}

} // namespace velin::ProcessorTime
