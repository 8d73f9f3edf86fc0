/*
 * Holds a named float as a preference entry, with FLOAT as the tag that tells it apart from the
 * other kinds behind IDataItem.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/JsonUtility.h"
#include "game/kit/utils/IDataItem.h"

namespace aak {

class FloatItem : public IDataItem {
public:
    std::string Key;
    float Value = 0;

    FloatItem() = default;
    FloatItem(std::string key, float value) : Key(std::move(key)), Value(std::move(value)) {}
    std::string GetKey() const override { return Key; }
    e_DataType GetDataType() const override { return e_DataType::FLOAT; }
};
JSON_RECORD(FloatItem, Key, Value)

}  // namespace aak
