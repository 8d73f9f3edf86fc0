#include "game/collections/TestDictionary.h"

namespace com::plumeo::zendriks {

// Every member of the table, its views and enumerators, compiled once here.
template class SerializableDictionary<std::string, int32_t>;

}  // namespace com::plumeo::zendriks
