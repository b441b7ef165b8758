// Built into the window tests only under the sanitizers: Mesa's drivers, loaded and unloaded by
// the OpenGL library, leave allocations behind at exit that the leak checker cannot attribute
// (their module is gone). Address and undefined-behaviour checks stay on.
extern "C" int __lsan_is_turned_off() { return 1; }
