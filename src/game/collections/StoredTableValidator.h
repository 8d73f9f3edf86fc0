#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace com::plumeo::zendriks {

// Checks that restored arrays and counters describe a table the collections can use: the arrays
// agree in length, every slot number lies among the used slots, no chain or free list loops or
// shares a slot, every entry sits in the bucket of its hash code, and the counters match what
// the chains and the free list hold. A bad table is refused with the argument error
// "Argument_InvalidStoredData" naming the first field found wrong.
class StoredTableValidator {
public:
    static void CheckDictionary(const std::vector<int32_t>& buckets, const std::vector<int32_t>& entriesHashCode,
                                const std::vector<int32_t>& entriesNext, size_t keyCount, size_t valueCount,
                                int32_t count, int32_t freeCount, int32_t freeList);

    static void CheckLookup(const std::vector<int32_t>& buckets, const std::vector<int32_t>& entriesHashCode,
                            const std::vector<int32_t>& entriesNext, size_t keyCount, size_t valueCount,
                            int32_t count);
};

}  // namespace com::plumeo::zendriks
