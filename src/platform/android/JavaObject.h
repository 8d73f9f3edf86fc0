#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class JavaObject;

// A value crossing the bridge: Java's null, a primitive, a string or an object.
using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                               std::shared_ptr<JavaObject>>;
using JavaArgs = std::vector<JavaValue>;

// An object living on the Android side. Calls throw JavaException for unknown methods or
// arguments of the wrong kind.
class JavaObject {
public:
    virtual ~JavaObject() = default;
    virtual std::string ClassName() const = 0;
    virtual JavaValue Call(const std::string& method, const JavaArgs& args) = 0;
    virtual JavaValue Get(const std::string& field);
};

}  // namespace platform
