#pragma once
#include <cstddef>
#include <vector>

namespace engine::detail {

// Memory blocks of one size, handed out again once given back. The world makes and frees
// thousands of objects, components and handles with each scene change; taking a block back
// from here is much cheaper than a trip through the general allocator. Used from the world's
// thread only. Under AddressSanitizer every block is its own allocation and a block given back
// is poisoned until it is handed out again, so stale reads and leaks are still reported.
class BlockPool {
public:
    explicit BlockPool(size_t blockSize);
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    void* Take();
    void Give(void* block);
    size_t blockSize() const { return blockSize_; }
    // Blocks given back and not yet handed out again.
    size_t spare() const { return spare_.size(); }

    // A block of at least `size` bytes from the pool of its size class (16-byte steps up to
    // kLargestPooled; larger ones come from the general allocator). Blocks are aligned as
    // operator new aligns them.
    static void* Allocate(size_t size);
    // Gives back a block from Allocate with the same `size`.
    static void Release(void* block, size_t size);
    static constexpr size_t kLargestPooled = 512;

private:
    size_t blockSize_;
    std::vector<void*> spare_;
};

}  // namespace engine::detail
