#pragma once
#include <string_view>

namespace engine {

// How deep a JSON text nests its objects and lists. Copying or writing JSON recurses once per
// level, so a reader whose values are later copied or written leaves out a text nested deeper
// than it could ever need instead of overflowing the stack.
class JsonNesting {
public:
    static constexpr int kMaxDepth = 64;
    // Whether `text` opens more than `maxDepth` objects or lists inside one another (strings
    // and their escapes are skipped; the text need not be valid JSON).
    static bool TooDeep(std::string_view text, int maxDepth = kMaxDepth);
};

}  // namespace engine
