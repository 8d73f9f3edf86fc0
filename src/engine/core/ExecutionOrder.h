#pragma once
#include <typeindex>
#include <typeinfo>

namespace engine {

// Execution order values by component type; lower runs first, default 0.
class ExecutionOrder {
public:
    template <typename T>
    static void Set(int order) {
        Set(std::type_index(typeid(T)), order);
    }
    static void Set(std::type_index type, int order);
    static int Of(std::type_index type);
};

}  // namespace engine
