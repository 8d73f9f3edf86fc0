#pragma once
#include <cstdint>
#include <string>

#include "game/collections/SerializableLookup.h"

namespace com::plumeo::zendriks {

// A stored lookup of text keys and whole-number values.
class TestLookup : public SerializableLookup<std::string, int32_t> {
public:
    TestLookup() = default;
};

}  // namespace com::plumeo::zendriks
