#pragma once
#include <source_location>
#include <string>
#include <vector>

// Trace helpers for developers; each writes one information line to the engine log.
// (The game's trace log; the engine's own log is engine::Log.)
class Log {
public:
    // The items, each followed by a carriage return.
    static void Trace(const std::vector<std::string>& logs);
    // The same text, then the calling class and method.
    static void TraceDetails(const std::vector<std::string>& logs,
                             std::source_location caller = std::source_location::current());

    static std::string TraceText(const std::vector<std::string>& logs);
    // "Class::Method" parts of a compiler's function signature.
    static std::string ClassName(const char* signature);
    static std::string MethodName(const char* signature);
};
