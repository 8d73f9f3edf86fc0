#pragma once
#include <string>
#include <typeinfo>

// Readable names of C++ types, for object names and messages that name a type.
class TypeNames {
public:
    // The full name with namespaces, e.g. "platform::JavaClass".
    static std::string FullName(const std::type_info& type);
    // The name without namespaces, e.g. "JavaClass".
    static std::string SimpleName(const std::type_info& type);

    template <typename T>
    static std::string FullName() {
        return FullName(typeid(T));
    }
    template <typename T>
    static std::string SimpleName() {
        return SimpleName(typeid(T));
    }
};
