#pragma once
#include <any>

namespace com::plumeo::zendriks {

// A key with its value, both untyped.
struct DictionaryEntry {
    std::any key;
    std::any value;
};

}  // namespace com::plumeo::zendriks
