#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <numeric>
#include <optional>
#include <typeindex>
#include <vector>

namespace com::plumeo::zendriks {

// A dynamically typed array, the target of the collections' untyped copies: an element kind,
// one or more dimensions, and each dimension's first index. Elements are kept in a std::vector
// of the element kind, flat in row order.
class Array {
public:
    // One dimension starting at index 0.
    template <typename T>
    static Array New(int32_t length) {
        return Array(std::vector<T>(static_cast<size_t>(length)), typeid(T), {length}, {0});
    }
    template <typename T>
    static Array NewMultiDimensional(std::vector<int32_t> lengths) {
        int64_t total = std::accumulate(lengths.begin(), lengths.end(), int64_t{1}, std::multiplies<>());
        std::vector<int32_t> lowerBounds(lengths.size(), 0);
        return Array(std::vector<T>(static_cast<size_t>(total)), typeid(T), std::move(lengths), std::move(lowerBounds));
    }
    template <typename T>
    static Array NewWithLowerBound(int32_t length, int32_t lowerBound) {
        return Array(std::vector<T>(static_cast<size_t>(length)), typeid(T), {length}, {lowerBound});
    }
    // An array of untyped values whose elements may only hold values of kind T (or none): an
    // array of a narrower kind seen as one of untyped values.
    template <typename T>
    static Array NewUntypedOf(int32_t length) {
        Array array = New<std::any>(length);
        array.acceptedKind = std::type_index(typeid(T));
        return array;
    }

    int32_t Rank() const { return static_cast<int32_t>(lengths.size()); }
    int32_t GetLowerBound(int32_t dimension) const { return lowerBounds.at(static_cast<size_t>(dimension)); }
    int32_t Length() const {
        return static_cast<int32_t>(std::accumulate(lengths.begin(), lengths.end(), int64_t{1}, std::multiplies<>()));
    }
    std::type_index ElementType() const { return elementType; }

    // The elements, when the element kind is T; null otherwise.
    template <typename T>
    std::vector<T>* As() {
        return std::any_cast<std::vector<T>>(&storage);
    }
    template <typename T>
    const std::vector<T>* As() const {
        return std::any_cast<std::vector<T>>(&storage);
    }

    // Stores an untyped value at `index` of an array of untyped values; false when the array
    // refuses it (another element kind, or a value of a kind its elements may not hold).
    bool SetValue(const std::any& value, int32_t index) {
        auto* elements = As<std::any>();
        if (!elements || index < 0 || index >= static_cast<int32_t>(elements->size())) return false;
        if (acceptedKind && value.has_value() && std::type_index(value.type()) != *acceptedKind) return false;
        (*elements)[static_cast<size_t>(index)] = value;
        return true;
    }

private:
    Array(std::any storage, const std::type_info& elementType, std::vector<int32_t> lengths,
          std::vector<int32_t> lowerBounds)
        : storage(std::move(storage)),
          elementType(elementType),
          lengths(std::move(lengths)),
          lowerBounds(std::move(lowerBounds)) {}

    std::any storage;
    std::type_index elementType;
    std::vector<int32_t> lengths;
    std::vector<int32_t> lowerBounds;
    std::optional<std::type_index> acceptedKind;
};

}  // namespace com::plumeo::zendriks
