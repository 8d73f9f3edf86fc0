/*
 * A text entry of the preference model: JSON_RECORD names Key and Value as its stored fields,
 * while the data type comes from the class and is not listed there.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/JsonUtility.h"
#include "game/kit/utils/IDataItem.h"

namespace aak {

class StringItem : public IDataItem {
public:
    std::string Key;
    std::string Value;

    StringItem() = default;
    StringItem(std::string key, std::string value) : Key(std::move(key)), Value(std::move(value)) {}
    std::string GetKey() const override { return Key; }
    e_DataType GetDataType() const override { return e_DataType::STRING; }
};
JSON_RECORD(StringItem, Key, Value)

}  // namespace aak
