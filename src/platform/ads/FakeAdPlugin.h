#pragma once
#include <memory>
#include <string>

#include "platform/android/FakeJavaClass.h"

namespace platform {

// Recording fake of the advertising plug-in's bridge class: records the calls on its shared
// instance and sends nothing back by itself; a test sends each result with Reply.
class FakeAdPlugin : public FakeJavaClass {
public:
    FakeAdPlugin();
    // Sends `method` with `text` to the receiver object, delivered in the next frame.
    static void Reply(const std::string& method, const std::string& text = "");
    static std::shared_ptr<FakeAdPlugin> Install();
};

}  // namespace platform
