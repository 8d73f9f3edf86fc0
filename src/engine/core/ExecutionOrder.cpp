/*
 * Keeps the orders in the shared registry; looking up a type never set gives 0 without adding an
 * entry.
 */
#include "engine/core/ExecutionOrder.h"

#include "engine/core/detail/WorldState.h"

namespace engine {

void ExecutionOrder::Set(std::type_index type, int order) {
    detail::R().orders[type] = order;
}

int ExecutionOrder::Of(std::type_index type) {
    auto& orders = detail::R().orders;
    auto it = orders.find(type);
    return it == orders.end() ? 0 : it->second;
}

}  // namespace engine
