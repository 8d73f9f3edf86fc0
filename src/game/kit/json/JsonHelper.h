#pragma once
#include <cstddef>

namespace aak {

// Fills arrays (any container with size() and operator[]).
class JsonHelper {
public:
    template <typename Array, typename T>
    static void ArrayFill(Array& array, const T& value) {
        ArrayFill(array, 0, array.size(), value);
    }
    // Sets the elements from `start` up to `end` exclusive.
    template <typename Array, typename T>
    static void ArrayFill(Array& array, size_t start, size_t end, const T& value) {
        for (size_t i = start; i < end && i < array.size(); ++i) array[i] = value;
    }
};

}  // namespace aak
