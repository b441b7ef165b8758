#pragma once
// Storage for the frames of timed sequences: blocks of a few sizes cut from large chunks and
// kept on free lists, so that sequences started together lie together in memory (the sequence
// phase visits them in start order) and a frame freed serves the next one at once. Frames are
// allocated and freed on one thread, as the engine runs on one.

#include <cstddef>

namespace velquora {

void* allocateSequenceFrame(std::size_t size);
// `size` as given when it was allocated.
void freeSequenceFrame(void* frame, std::size_t size) noexcept;

}  // namespace velquora
