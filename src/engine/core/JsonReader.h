#pragma once
#include <string_view>

namespace engine {

// A quick reader for plain JSON text, the kind the assets, tables and saves hold: objects, arrays,
// strings of UTF-8 with the simple escapes, numbers and literals. It answers false (leaving `out`
// unspecified) for anything else: malformed text, \u escapes, a byte-order mark, nesting deeper
// than 200 levels, numbers the library would not take. The library's own parser then reads the
// text or refuses it with its own message. What it accepts it reads exactly as that parser does:
// the same value types (non-negative whole numbers unsigned, negative ones signed, whole numbers
// beyond 64 bits and all others as doubles), the same key order, a repeated key keeping its first
// place and its last value.
class JsonReader {
public:
    // BasicJson is engine::Json (ordered keys) or nlohmann::json.
    template <typename BasicJson>
    static bool TryParse(std::string_view text, BasicJson& out);
};

}  // namespace engine
