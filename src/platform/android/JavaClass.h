#pragma once
#include <memory>
#include <string>

#include "platform/android/JavaObject.h"

namespace platform {

// A class on the Android side: its static methods and fields, and its constructor.
class JavaClass {
public:
    virtual ~JavaClass() = default;
    virtual JavaValue CallStatic(const std::string& method, const JavaArgs& args) = 0;
    virtual JavaValue GetStatic(const std::string& field);
    virtual std::shared_ptr<JavaObject> New(const JavaArgs& args);
};

}  // namespace platform
