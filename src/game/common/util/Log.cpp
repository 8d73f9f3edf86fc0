/*
 * Joins trace lines into one text and sends it to the engine's log at info level. TraceDetails
 * also adds the caller's class and method, which QualifiedName and the two name functions cut out
 * of the signature text.
 */
#include "game/common/util/Log.h"

#include "engine/core/Log.h"

std::string Log::TraceText(const std::vector<std::string>& logs) {
    std::string text;
    // Each item is followed by a carriage return, the last one too.
    for (auto& item : logs) text += item + "\r";
    return text;
}

void Log::Trace(const std::vector<std::string>& logs) { engine::Log::Info(TraceText(logs)); }

namespace {
// "void Klass::Method(int)" -> "Klass::Method"
std::string QualifiedName(const char* signature) {
    std::string s = signature;
    size_t paren = s.find('(');
    // The parameters go first, so that the search for the last space can't land inside them and
    // finds the one after the return type.
    if (paren != std::string::npos) s = s.substr(0, paren);
    size_t space = s.rfind(' ');
    if (space != std::string::npos) s = s.substr(space + 1);
    return s;
}
}  // namespace

// Keeps only the innermost scope: "void A::B::Run(int)" gives "B". A signature without a scope
// gives an empty string.
std::string Log::ClassName(const char* signature) {
    std::string q = QualifiedName(signature);
    size_t sep = q.rfind("::");
    if (sep == std::string::npos) return "";
    std::string scope = q.substr(0, sep);
    size_t outer = scope.rfind("::");
    return outer == std::string::npos ? scope : scope.substr(outer + 2);
}

std::string Log::MethodName(const char* signature) {
    std::string q = QualifiedName(signature);
    size_t sep = q.rfind("::");
    // A free function has no scope to remove, so its whole name is returned.
    return sep == std::string::npos ? q : q.substr(sep + 2);
}

void Log::TraceDetails(const std::vector<std::string>& logs, TraceCaller caller) {
    engine::Log::Info(TraceText(logs) + ", \rClass: " + ClassName(caller.function_name()) + ", \rMehod: " +
                      MethodName(caller.function_name()));
}
