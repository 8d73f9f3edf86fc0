#pragma once
#include <memory>
#include <string>

#include "platform/android/JavaConvert.h"

namespace platform {

// A handle on a Java object, as the engine's Android bridge gives it: instance calls and
// static calls of its class by method name. A handle may hold Java's null; calling through it
// throws JavaException.
class AndroidJavaObject {
public:
    AndroidJavaObject() = default;
    explicit AndroidJavaObject(std::shared_ptr<JavaObject> object);
    // Makes a new object of `className` through its constructor.
    template <typename... A>
    explicit AndroidJavaObject(const std::string& className, const A&... args)
        : className_(className) {
        Construct(JavaArgs{JavaConvert::ToJava(args)...});
    }

    template <typename R = void, typename... A>
    R Call(const std::string& method, const A&... args) const {
        return JavaConvert::FromJava<R>(CallRaw(method, JavaArgs{JavaConvert::ToJava(args)...}), method);
    }
    template <typename R = void, typename... A>
    R CallStatic(const std::string& method, const A&... args) const {
        return JavaConvert::FromJava<R>(CallStaticRaw(method, JavaArgs{JavaConvert::ToJava(args)...}), method);
    }
    template <typename R>
    R Get(const std::string& field) const {
        return JavaConvert::FromJava<R>(GetRaw(field), field);
    }

    JavaValue CallRaw(const std::string& method, const JavaArgs& args) const;
    JavaValue CallStaticRaw(const std::string& method, const JavaArgs& args) const;
    JavaValue GetRaw(const std::string& field) const;

    bool IsNull() const { return !object_; }
    const std::shared_ptr<JavaObject>& Raw() const { return object_; }
    const std::string& ClassName() const { return className_; }

private:
    void Construct(const JavaArgs& args);
    std::string className_;
    std::shared_ptr<JavaObject> object_;
};

template <>
AndroidJavaObject JavaConvert::FromJava<AndroidJavaObject>(const JavaValue& v, const std::string& method);

}  // namespace platform
