#pragma once
#include <string>

namespace platform {

// The return path from the Android side: a message to a scene object by name, naming a method
// and carrying one text. Messages sent during a frame are delivered on the main thread in a
// later frame, to every component of that object that is an AndroidMessageReceiver.
class AndroidMessages {
public:
    static void Send(const std::string& objectName, const std::string& method, const std::string& argument);
    // Messages waiting for delivery.
    static size_t Pending();
    // Delivers every message that is due (the frame loop calls this once a frame).
    static void DeliverDue();
    static void ResetForTests();
};

}  // namespace platform
