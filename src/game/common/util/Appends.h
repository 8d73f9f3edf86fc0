#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"

// Small additions to the engine's types.
class Appends {
public:
    enum class SplitOptions { None, RemoveEmptyEntries };

    // True for a null reference and for an engine object that has been destroyed (a weak
    // handle reads null once its target is removed).
    template <typename T>
    static bool IsNull(const engine::Ref<T>& obj) {
        return obj.get() == nullptr;
    }

    static std::vector<std::string> Split(const std::string& text, const std::string& separator);
    static std::vector<std::string> Split(const std::string& text, const std::string& separator, SplitOptions options);
    static std::vector<std::string> Split(const std::string& text, const std::vector<std::string>& separators);
};
