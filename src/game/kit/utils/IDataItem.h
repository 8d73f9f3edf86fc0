#pragma once
#include <string>

namespace aak {

// One typed entry of the kit's preference store.
class IDataItem {
public:
    enum class e_DataType { STRING = 0, INT = 1, FLOAT = 2, BOOL = 3 };
    virtual ~IDataItem() = default;
    virtual std::string GetKey() const = 0;
    virtual e_DataType GetDataType() const = 0;
};

}  // namespace aak
