/*
 * Holds a named 32-bit integer as a preference entry, reporting INT so that its value type is
 * known through the IDataItem interface.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/JsonUtility.h"
#include "game/kit/utils/IDataItem.h"

namespace aak {

class IntItem : public IDataItem {
public:
    std::string Key;
    int32_t Value = 0;

    IntItem() = default;
    IntItem(std::string key, int32_t value) : Key(std::move(key)), Value(std::move(value)) {}
    std::string GetKey() const override { return Key; }
    e_DataType GetDataType() const override { return e_DataType::INT; }
};
JSON_RECORD(IntItem, Key, Value)

}  // namespace aak
