#pragma once
#include <cstdint>
#include <vector>

#include "game/collections/Array.h"
#include "game/collections/ArgumentNullException.h"
#include "game/collections/ArgumentOutOfRangeException.h"
#include "game/collections/SR.h"

namespace com::plumeo::zendriks {

// The checks every CopyTo makes of its target before writing anything.
class CopyTargetCheck {
public:
    // A typed target: present, `index` within it, room for `count` elements from `index`.
    template <typename T>
    static void Typed(const std::vector<T>* array, int32_t index, int32_t count, const char* indexName = "index") {
        if (!array) throw ArgumentNullException("array");
        Room(static_cast<int64_t>(array->size()), index, count, indexName);
    }

    // An untyped target: also one dimension, starting at index 0.
    static void Untyped(const Array* array, int32_t index, int32_t count) {
        if (!array) throw ArgumentNullException("array");
        if (array->Rank() != 1) throw ArgumentException(SR::Arg_RankMultiDimNotSupported, "array");
        if (array->GetLowerBound(0) != 0) throw ArgumentException(SR::Arg_NonZeroLowerBound, "array");
        Room(array->Length(), index, count, "index");
    }

private:
    static void Room(int64_t length, int32_t index, int32_t count, const char* indexName) {
        if (index < 0 || index > length) throw ArgumentOutOfRangeException(indexName, index, SR::ArgumentOutOfRange_Index);
        if (length - index < count) throw ArgumentException(SR::Arg_ArrayPlusOffTooSmall);
    }
};

}  // namespace com::plumeo::zendriks
