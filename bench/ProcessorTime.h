#pragma once
// Seconds of processor time this process has used, the clock the scripting peer reads
// (os.clock): on a loaded machine, time spent waiting for a processor counts for neither.

#include <time.h>

namespace velquora {

inline double processorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace velquora
