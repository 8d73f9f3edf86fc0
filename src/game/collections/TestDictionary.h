#pragma once
#include <cstdint>
#include <string>

#include "game/collections/SerializableDictionary.h"

namespace com::plumeo::zendriks {

// A stored dictionary of text keys and whole-number values.
class TestDictionary : public SerializableDictionary<std::string, int32_t> {
public:
    TestDictionary() = default;
};

}  // namespace com::plumeo::zendriks
