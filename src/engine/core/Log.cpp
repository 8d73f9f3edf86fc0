/*
 * Sends each message with its level to one process-wide sink, or to stderr while no sink is set.
 * The four level methods all pass through Write, so the on/off switch and the sink act on them
 * alike.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
bool gEnabled = true;
Log::Sink gSink;

void DefaultSink(LogLevel level, const std::string& message) {
    std::fprintf(stderr, "[%s] %s\n", Log::LevelName(level), message.c_str());
}
}  // namespace

void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }
void Log::Exception(std::string_view m) { Write(LogLevel::Exception, m); }

void Log::Write(LogLevel level, std::string_view message) {
    if (!gEnabled) return;
    // A view need not end in a zero byte; the copy gives the sink a std::string and DefaultSink a
    // valid c_str().
    std::string text(message);
    if (gSink) gSink(level, text);
    else DefaultSink(level, text);
}

void Log::SetEnabled(bool enabled) { gEnabled = enabled; }
bool Log::IsEnabled() { return gEnabled; }
void Log::SetSink(Sink sink) { gSink = std::move(sink); }

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}

}  // namespace engine
