#pragma once
#include <source_location>
#include <string>
#include <vector>

// Where a trace was written from. Compilers whose standard library lacks std::source_location
// (clang before 15 with libstdc++) get the calling function's bare name instead.
#if defined(__cpp_lib_source_location)
using TraceCaller = std::source_location;
#else
struct TraceCaller {
    const char* name = "";
    static TraceCaller current(const char* function = __builtin_FUNCTION()) { return {function}; }
    const char* function_name() const { return name; }
};
#endif

// Trace helpers for developers; each writes one information line to the engine log.
// (The game's trace log; the engine's own log is engine::Log.)
class Log {
public:
    // The items, each followed by a carriage return.
    static void Trace(const std::vector<std::string>& logs);
    // The same text, then the calling class and method.
    static void TraceDetails(const std::vector<std::string>& logs,
                             TraceCaller caller = TraceCaller::current());

    static std::string TraceText(const std::vector<std::string>& logs);
    // "Class::Method" parts of a compiler's function signature.
    static std::string ClassName(const char* signature);
    static std::string MethodName(const char* signature);
};
