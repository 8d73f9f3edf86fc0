#pragma once
#include <string>

#include "game/kit/entity/RegisterResponseData.h"

namespace aak {

// Receives the outcome of a registration request: the server's answer, or a failure text for the player.
class ISrvRegisterListener {
public:
    virtual ~ISrvRegisterListener() = default;
    virtual void onResponse(const RegisterResponseData& response) = 0;
    virtual void onFail(const std::string& message) = 0;
};

}  // namespace aak
