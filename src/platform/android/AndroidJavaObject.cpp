/*
 * Carries calls from the Java handles to the objects and classes behind them. Instance calls go
 * straight to the held object, while static calls and construction look the class up by name in
 * AndroidBridge each time. Null travels as the empty alternative of JavaValue and becomes a null
 * handle again on the way back.
 */
#include "platform/android/AndroidJavaObject.h"

#include "platform/android/AndroidBridge.h"
#include "platform/android/AndroidJavaClass.h"

namespace platform {

JavaValue JavaConvert::ToJava(const AndroidJavaObject& v) {
    // A null handle is sent as the empty value, not as an object value holding a null pointer, so
    // receivers have one form of null to test.
    if (v.IsNull()) return JavaValue();
    return v.Raw();
}

template <>
AndroidJavaObject JavaConvert::FromJava<AndroidJavaObject>(const JavaValue& v, const std::string& method) {
    if (std::holds_alternative<std::monostate>(v)) return AndroidJavaObject();
    if (auto* o = std::get_if<std::shared_ptr<JavaObject>>(&v)) return AndroidJavaObject(*o);
    throw JavaException("java.lang.ClassCastException: " + method + " did not answer an object");
}

// The class name is read before the pointer is moved; this relies on className_ being declared
// ahead of object_.
AndroidJavaObject::AndroidJavaObject(std::shared_ptr<JavaObject> object)
    : className_(object ? object->ClassName() : std::string()), object_(std::move(object)) {}

void AndroidJavaObject::Construct(const JavaArgs& args) {
    object_ = AndroidBridge::FindClass(className_)->New(args);
    // A constructor that answers null throws here, so a handle made by class name is never left
    // null.
    if (!object_) throw JavaException("java.lang.InstantiationException: " + className_);
}

JavaValue AndroidJavaObject::CallRaw(const std::string& method, const JavaArgs& args) const {
    if (!object_) throw JavaException("java.lang.NullPointerException: " + method + " on null");
    return object_->Call(method, args);
}

JavaValue AndroidJavaObject::CallStaticRaw(const std::string& method, const JavaArgs& args) const {
    // Only the class name is needed here, not the object. It is empty for a default handle or one
    // made from a null pointer, and those throw.
    if (className_.empty()) throw JavaException("java.lang.NullPointerException: " + method + " on null");
    return AndroidBridge::FindClass(className_)->CallStatic(method, args);
}

JavaValue AndroidJavaObject::GetRaw(const std::string& field) const {
    if (!object_) throw JavaException("java.lang.NullPointerException: " + field + " on null");
    return object_->Get(field);
}

JavaValue AndroidJavaClass::CallStaticRaw(const std::string& method, const JavaArgs& args) const {
    return AndroidBridge::FindClass(className_)->CallStatic(method, args);
}

JavaValue AndroidJavaClass::GetStaticRaw(const std::string& field) const {
    return AndroidBridge::FindClass(className_)->GetStatic(field);
}

}  // namespace platform
