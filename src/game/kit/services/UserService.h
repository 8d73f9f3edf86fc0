#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/kit/entity/UserData.h"

namespace aak {

// The kit's stored accounts: the latest token under "aak.userToken" and one record per
// account under "aak.user." + its token, in the kit's preference file.
class UserService {
public:
    static constexpr const char* USER_PREFIX = "AAKUser";
    static constexpr const char* kLatestTokenKey = "aak.userToken";
    static constexpr const char* kUserKeyPrefix = "aak.user.";

    // Not empty and exactly 32 characters.
    static bool validateToken(const std::string& token);
    static std::string getLastestToken();
    static void setCurrentToken(const std::string& token);
    static std::optional<UserData> getUserData(const std::string& token);
    // Stamps the record with the current time and stores it; nothing for a missing user or an
    // empty token.
    static void saveUser(UserData* user);
    // 0 unregistered (age 0), 1 under 8 (negatives too), 2 from 8 to 15, 3 from 16 to 17, 4 adult.
    static int32_t getUserTypeByAge(int32_t age);
    // Forgets every account and the latest token.
    static void clearLocalUsers();
};

}  // namespace aak
