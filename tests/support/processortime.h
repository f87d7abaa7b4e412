#pragma once

#include <QtGlobal>

#include <ctime>

// Processor time this process has used. Other work on the machine stretches
// the wall clock but not this, so a bound on how much work something takes
// holds on a busy machine too.
inline qint64 processorMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}
