#pragma once
#include <cstddef>
#include <vector>

// AddressSanitizer as gcc (__SANITIZE_ADDRESS__) and clang (__has_feature) announce it.
#if defined(__SANITIZE_ADDRESS__)
#define QP_BLOCKPOOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QP_BLOCKPOOL_ASAN 1
#endif
#endif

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
    // aligned as operator new aligns. A spare block of a pool already made is taken inline.
    static void* Allocate(size_t size) {
        if (!kSanitized && size - 1 < kLargestPooled) {
            if (BlockPool* pool = pools_[(size - 1) / kStep]; pool && pool->spare_) {
                Spare* block = pool->spare_;
                pool->spare_ = block->next;
                --pool->spareCount_;
                return block;
            }
        }
        return AllocateElsewhere(size);
    }
    // Gives back a block from Allocate with the same `size`.
    static void Release(void* block, size_t size) {
        if (!kSanitized && block && size - 1 < kLargestPooled) {
            if (BlockPool* pool = pools_[(size - 1) / kStep]) {
                auto* spare = static_cast<Spare*>(block);
                spare->next = pool->spare_;
                pool->spare_ = spare;
                ++pool->spareCount_;
                return;
            }
        }
        ReleaseElsewhere(block, size);
    }
    static constexpr size_t kLargestPooled = 512;

private:
    struct Spare {
        Spare* next;
    };
#if defined(QP_BLOCKPOOL_ASAN)
    static constexpr bool kSanitized = true;
#else
    static constexpr bool kSanitized = false;
#endif
    static constexpr size_t kStep = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    static constexpr size_t kClasses = kLargestPooled / kStep;
    // The shared pools by size class, made on first use and never freed: blocks may be given
    // back while statics are being destroyed.
    static BlockPool* pools_[kClasses];
    static BlockPool& PoolOf(size_t sizeClass);
    // Allocate and Release when no spare block is at hand, for large blocks, and under
    // AddressSanitizer.
    static void* AllocateElsewhere(size_t size);
    static void ReleaseElsewhere(void* block, size_t size);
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
