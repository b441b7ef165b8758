// Built, only under the sanitizers, into the tests that draw with Mesa's software renderer (the
// window's and the renderer's): its drivers, loaded and unloaded by the OpenGL library, leave
// allocations behind at exit that the leak checker cannot attribute (their module is gone).
// Address and undefined-behaviour checks stay on.

#include <cstdlib>

extern "C" int __lsan_is_turned_off() { return 1; }

namespace {

// The windows the tests start as processes inherit the environment, and so run without the
// leak check as well.
const bool windowsWithoutLeakCheck = [] { return ::setenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1", 1) == 0; }();

}  // namespace
