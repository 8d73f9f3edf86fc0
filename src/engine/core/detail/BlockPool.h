#pragma once
#include <cstddef>
#include <vector>

namespace engine::detail {

// Memory blocks of one size, handed out again once given back. The world makes and frees
// thousands of objects, components and handles with each scene change; taking a block back
// from here is much cheaper than a trip through the general allocator. Used from the world's
// thread only. Under AddressSanitizer every block is its own allocation and a block given back
// is poisoned (but for the word that links it to the next spare one) until it is handed out
// again, so stale reads and leaks are still reported.
class BlockPool {
public:
    explicit BlockPool(size_t blockSize);
    // Frees its memory; every block must have been given back.
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    void* Take();
    void Give(void* block);
    size_t blockSize() const { return blockSize_; }
    // Blocks given back and not yet handed out again.
    size_t spare() const { return spareCount_; }

    // A block of at least `size` bytes from the pool of its size class (16-byte steps up to
    // kLargestPooled; larger ones, and all under AddressSanitizer, come from operator new),
    // aligned as operator new aligns.
    static void* Allocate(size_t size);
    // Gives back a block from Allocate with the same `size`.
    static void Release(void* block, size_t size);
    static constexpr size_t kLargestPooled = 512;

private:
    struct Spare {
        Spare* next;
    };
    size_t blockSize_;
    Spare* spare_ = nullptr;  // given back, the last one first
    size_t spareCount_ = 0;
    char* fresh_ = nullptr;  // the rest of the newest chunk, never handed out yet
    size_t freshLeft_ = 0;
    std::vector<void*> chunks_;  // to free (under AddressSanitizer the spare blocks are freed instead)
};

// An allocator drawing on the block pools, for the world's small, often made containers.
template <typename T>
struct PooledAllocator {
    using value_type = T;
    PooledAllocator() = default;
    template <typename U>
    PooledAllocator(const PooledAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { BlockPool::Release(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const PooledAllocator<U>&) const {
        return true;
    }
};

}  // namespace engine::detail
