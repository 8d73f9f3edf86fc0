/*
 * Turns the compiler's type names into readable ones with the C++ ABI demangler, then cuts the
 * namespaces off for the short form.
 */
#include "game/framework/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string TypeNames::FullName(const std::type_info& type) {
    int status = 0;
    // The demangler returns memory from malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string TypeNames::SimpleName(const std::type_info& type) {
    std::string full = FullName(type);
    // The last "::" outside template arguments.
    int depth = 0;
    size_t cut = 0;
    // "ns::Box<a::B>" sets cut to 4 at the first "::"; the second lies at depth 1 and is passed
    // over, leaving "Box<a::B>".
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        else if (full[i] == '>') --depth;
        else if (depth == 0 && full[i] == ':' && full[i + 1] == ':') cut = i + 2;
    }
    return full.substr(cut);
}
