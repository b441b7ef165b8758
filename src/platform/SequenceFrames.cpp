#include "platform/SequenceFrames.h"

#include <array>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace velquora {

namespace {

constexpr std::size_t Granule = 64;  // a cache line: a frame shares none with its neighbour
constexpr std::size_t Classes = 16;  // frames up to 1 KiB; larger ones go to the heap
constexpr std::size_t ChunkBytes = std::size_t{1} << 18;

class FramePool {
public:
    void* allocate(std::size_t size) {
        const std::size_t sizeClass = classOf(size);
        if (sizeClass >= Classes) return ::operator new(size);
        FreeBlock*& free = free_[sizeClass];
        if (free) return std::exchange(free, free->next);
        const std::size_t bytes = (sizeClass + 1) * Granule;
        if (chunkLeft_ < bytes) {
            chunks_.push_back(std::make_unique<Block[]>(ChunkBytes / Granule));
            chunkNext_ = reinterpret_cast<std::byte*>(chunks_.back().get());
            chunkLeft_ = ChunkBytes;
        }
        void* block = chunkNext_;
        chunkNext_ += bytes;
        chunkLeft_ -= bytes;
        return block;
    }

    void free(void* frame, std::size_t size) noexcept {
        const std::size_t sizeClass = classOf(size);
        if (sizeClass >= Classes) {
            ::operator delete(frame);
            return;
        }
        free_[sizeClass] = new (frame) FreeBlock{free_[sizeClass]};
    }

private:
    struct alignas(Granule) Block {
        std::byte bytes[Granule];
    };
    struct FreeBlock {
        FreeBlock* next;
    };
    static std::size_t classOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / Granule; }

    std::array<FreeBlock*, Classes> free_{};
    std::vector<std::unique_ptr<Block[]>> chunks_;  // freed with the thread
    std::byte* chunkNext_ = nullptr;
    std::size_t chunkLeft_ = 0;
};

FramePool& pool() {
    thread_local FramePool frames;
    return frames;
}

// Under AddressSanitizer every frame is its own heap block, so that a frame used after it ended
// is reported rather than found reused.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Pooled = false;
#else
constexpr bool Pooled = true;
#endif

}  // namespace

void* allocateSequenceFrame(std::size_t size) { return Pooled ? pool().allocate(size) : ::operator new(size); }

void freeSequenceFrame(void* frame, std::size_t size) noexcept {
    if (Pooled)
        pool().free(frame, size);
    else
        ::operator delete(frame);
}

}  // namespace velquora
