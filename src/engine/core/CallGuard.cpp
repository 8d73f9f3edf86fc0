/*
 * Turns the exception in flight into one log line, naming the call and, where it can be found, the
 * owning object.
 */
#include "engine/core/CallGuard.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
const std::string* NameOf(const Object* owner) {
    if (!owner) return nullptr;
    if (auto* go = dynamic_cast<const GameObject*>(owner)) return &go->name;
    // A component not attached to an object has no name to report.
    if (auto* c = dynamic_cast<const Component*>(owner); c && c->gameObject()) return &c->gameObject()->name;
    return nullptr;
}
}  // namespace

void CallGuard::ReportCurrent(const Object* owner, std::string_view what) {
    std::string message;
    try {
        // Rethrows the current exception to learn its type; with none being handled this would
        // terminate the program.
        throw;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown exception";
    }
    std::string line = "Exception in ";
    line += what;
    if (const std::string* name = NameOf(owner)) line += " of '" + *name + "'";
    line += ": " + message;
    Log::Exception(line);
}

}  // namespace engine
