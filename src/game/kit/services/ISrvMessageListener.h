#pragma once
#include <map>
#include <string>

namespace aak {

// Receives the display texts that a server answer carries.
class ISrvMessageListener {
public:
    virtual ~ISrvMessageListener() = default;
    virtual void onUpdate(const std::map<std::string, std::string>& messages) = 0;
};

}  // namespace aak
