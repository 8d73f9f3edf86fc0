/*
 * Holds a named bool as a preference entry; GetDataType reports BOOL, so code with only an
 * IDataItem can tell which class it has.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/JsonUtility.h"
#include "game/kit/utils/IDataItem.h"

namespace aak {

class BoolItem : public IDataItem {
public:
    std::string Key;
    bool Value = false;

    BoolItem() = default;
    BoolItem(std::string key, bool value) : Key(std::move(key)), Value(std::move(value)) {}
    std::string GetKey() const override { return Key; }
    e_DataType GetDataType() const override { return e_DataType::BOOL; }
};
JSON_RECORD(BoolItem, Key, Value)

}  // namespace aak
