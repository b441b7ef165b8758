#pragma once
// How many allocations through operator new the test program has made so far: its operator new
// counts them (AllocationCount.cpp, linked into the renderer's tests).

namespace velquora::testing {

long allocationCount();

}  // namespace velquora::testing
