/*
 * Loads a library with dlopen when it is first needed and looks up symbols in it. Symbol goes
 * through Open, which tries the file names in order once and remembers the outcome, so a failed
 * load is not tried again.
 */
#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

#include "engine/core/Log.h"

namespace engine {

SharedLibrary::SharedLibrary(std::string what, std::initializer_list<const char*> fileNames)
    : what_(std::move(what)), fileNames_(fileNames.begin(), fileNames.end()) {}

bool SharedLibrary::Open() {
    if (tried_) return handle_ != nullptr;
    tried_ = true;
    std::string reasons;
    for (const std::string& name : fileNames_) {
        // RTLD_NOW makes unresolved functions fail here, where the next name can still be tried,
        // not at a later call.
        handle_ = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_) return true;
        const char* why = ::dlerror();
        if (!reasons.empty()) reasons += "; ";
        reasons += why ? why : name;
    }
    Log::Error("SharedLibrary: cannot load " + what_ + ": " + reasons);
    return false;
}

void* SharedLibrary::Symbol(const char* symbol) {
    if (!Open()) return nullptr;
    void* address = ::dlsym(handle_, symbol);
    if (!address) Log::Error("SharedLibrary: " + what_ + " has no " + symbol);
    return address;
}

}  // namespace engine
