#pragma once

namespace com::plumeo::zendriks {

// One key with its value, as a dictionary hands them out.
template <typename TKey, typename TValue>
struct KeyValuePair {
    TKey key{};
    TValue value{};

    bool operator==(const KeyValuePair&) const = default;
};

}  // namespace com::plumeo::zendriks
