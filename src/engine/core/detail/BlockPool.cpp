#include "engine/core/detail/BlockPool.h"

#include <array>
#include <new>

#if defined(QP_BLOCKPOOL_ASAN)
#include <sanitizer/asan_interface.h>
#define QP_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define QP_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
constexpr size_t kBlocksPerChunk = 1;
#else
#define QP_POISON(p, n) ((void)(p), (void)(n))
#define QP_UNPOISON(p, n) ((void)(p), (void)(n))
constexpr size_t kBlocksPerChunk = 64;
#endif

namespace engine::detail {

// Zero before any constructor runs, so blocks can be asked for during static set-up too.
constinit BlockPool* BlockPool::pools_[kClasses] = {};

BlockPool& BlockPool::PoolOf(size_t sizeClass) {
    BlockPool*& pool = pools_[sizeClass];
    if (!pool) pool = new BlockPool((sizeClass + 1) * kStep);
    return *pool;
}

BlockPool::BlockPool(size_t blockSize) : blockSize_((blockSize + kStep - 1) / kStep * kStep) {}

BlockPool::~BlockPool() {
    if constexpr (kSanitized) {
        // Each block is its own allocation: free the spare ones, so one never given back is a leak.
        while (spare_) {
            Spare* block = spare_;
            spare_ = block->next;
            QP_UNPOISON(block, blockSize_);
            ::operator delete(block);
        }
    } else {
        for (void* chunk : chunks_) ::operator delete(chunk);
    }
}

void* BlockPool::Take() {
    if (spare_) {
        Spare* block = spare_;
        spare_ = block->next;
        --spareCount_;
        QP_UNPOISON(block, blockSize_);
        return block;
    }
    if (freshLeft_ == 0) {
        // A chunk of blocks at once, kept until the pool goes (the shared pools never go).
        fresh_ = static_cast<char*>(::operator new(blockSize_ * kBlocksPerChunk));
        freshLeft_ = kBlocksPerChunk;
        if constexpr (!kSanitized) chunks_.push_back(fresh_);
    }
    void* block = fresh_;
    fresh_ += blockSize_;
    --freshLeft_;
    return block;
}

void BlockPool::Give(void* block) {
    auto* spare = static_cast<Spare*>(block);
    spare->next = spare_;
    spare_ = spare;
    ++spareCount_;
    QP_POISON(reinterpret_cast<char*>(block) + sizeof(Spare), blockSize_ - sizeof(Spare));
}

// Under AddressSanitizer the shared pools are left out: freed objects then stay in its
// quarantine, so a stale pointer to one is caught even after new objects have been made.
void* BlockPool::AllocateElsewhere(size_t size) {
    if (size == 0) size = 1;
    if (kSanitized || size > kLargestPooled) return ::operator new(size);
    return PoolOf((size - 1) / kStep).Take();
}

void BlockPool::ReleaseElsewhere(void* block, size_t size) {
    if (!block) return;
    if (size == 0) size = 1;
    if (kSanitized || size > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    PoolOf((size - 1) / kStep).Give(block);
}

}  // namespace engine::detail
