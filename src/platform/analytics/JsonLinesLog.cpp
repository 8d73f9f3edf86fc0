/*
 * Stamps a JSON object with the current time and appends it as one line, opening the file anew on
 * each call.
 */
#include "platform/analytics/JsonLinesLog.h"

#include <fstream>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace platform {

void JsonLinesLog::Append(const std::string& fileName, const engine::Json& line) {
    engine::Json stamped = engine::Json::object();
    stamped["time"] = engine::Time::NowUnixSeconds();
    // Copied after the stamp, so a "time" field in the caller's object would replace it.
    for (auto& [k, v] : line.items()) stamped[k] = v;
    const std::string path = engine::Files::PersistentPath(fileName);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << stamped.dump() << '\n';
    if (!out) engine::Log::Warning("JsonLinesLog: cannot append to " + path);
}

}  // namespace platform
