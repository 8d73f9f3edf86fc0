#include "game/collections/TestLookup.h"

namespace com::plumeo::zendriks {

// Every member of the lookup, its views and enumerators, compiled once here.
template class SerializableLookup<std::string, int32_t>;

}  // namespace com::plumeo::zendriks
