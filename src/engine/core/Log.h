#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

// The engine log. Off means nothing reaches the sink; tests install a sink to capture lines.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // Replaces the sink (stderr by default); an empty sink restores the default.
    static void SetSink(Sink sink);
    static const char* LevelName(LogLevel level);
};

}  // namespace engine
