#pragma once
#include <string>

#include "game/kit/entity/LoginResponseData.h"

namespace aak {

// Receives the outcome of a login request: the server's answer, or a failure text for the player.
class ISrvLoginListener {
public:
    virtual ~ISrvLoginListener() = default;
    virtual void onResponse(const LoginResponseData& response) = 0;
    virtual void onFail(const std::string& message) = 0;
};

}  // namespace aak
