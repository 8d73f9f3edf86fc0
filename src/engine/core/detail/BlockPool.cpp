#include "engine/core/detail/BlockPool.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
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

namespace {

constexpr size_t kStep = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr size_t kClasses = BlockPool::kLargestPooled / kStep;

// One pool per size class, made on first use and never freed: blocks may be given back while
// statics are being destroyed.
BlockPool& PoolOf(size_t sizeClass) {
    static std::array<BlockPool*, kClasses> pools{};
    BlockPool*& pool = pools[sizeClass];
    if (!pool) pool = new BlockPool((sizeClass + 1) * kStep);
    return *pool;
}

}  // namespace

BlockPool::BlockPool(size_t blockSize) : blockSize_((blockSize + kStep - 1) / kStep * kStep) {}

void* BlockPool::Take() {
    if (spare_.empty()) {
        // A chunk of blocks at once; chunks stay for the life of the program.
        auto* chunk = static_cast<char*>(::operator new(blockSize_ * kBlocksPerChunk));
        spare_.reserve(spare_.size() + kBlocksPerChunk);
        for (size_t i = kBlocksPerChunk; i-- > 0;) {
            QP_POISON(chunk + i * blockSize_, blockSize_);
            spare_.push_back(chunk + i * blockSize_);
        }
    }
    void* block = spare_.back();
    spare_.pop_back();
    QP_UNPOISON(block, blockSize_);
    return block;
}

void BlockPool::Give(void* block) {
    QP_POISON(block, blockSize_);
    spare_.push_back(block);
}

void* BlockPool::Allocate(size_t size) {
    if (size == 0) size = 1;
    if (size > kLargestPooled) return ::operator new(size);
    return PoolOf((size - 1) / kStep).Take();
}

void BlockPool::Release(void* block, size_t size) {
    if (!block) return;
    if (size == 0) size = 1;
    if (size > kLargestPooled) {
        ::operator delete(block, size);
        return;
    }
    PoolOf((size - 1) / kStep).Give(block);
}

}  // namespace engine::detail
