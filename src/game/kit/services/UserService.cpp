/*
 * Keeps account records and the latest token in SharedPreferences. The token links the two:
 * getLastestToken gives the key with which getUserData finds the record that saveUser stored.
 */
#include "game/kit/services/UserService.h"

#include <chrono>

#include "engine/core/Time.h"
#include "game/kit/utils/SharedPreferences.h"

namespace aak {

// Only the length is tested, not which characters the token has.
bool UserService::validateToken(const std::string& token) { return !token.empty() && token.size() == 32; }

std::string UserService::getLastestToken() { return SharedPreferences::GetString(kLatestTokenKey, "").value_or(""); }

void UserService::setCurrentToken(const std::string& token) {
    SharedPreferences::SetString(kLatestTokenKey, token);
    SharedPreferences::Save();
}

std::optional<UserData> UserService::getUserData(const std::string& token) {
    if (token.empty()) return std::nullopt;
    std::optional<std::string> text = SharedPreferences::GetString(kUserKeyPrefix + token);
    // A missing entry and an empty one both mean that no user is stored.
    if (!text || text->empty()) return std::nullopt;
    return UserData::getUserFromJson(*text);
}

void UserService::saveUser(UserData* user) {
    if (!user || user->token.empty()) return;
    // Stamped before the conversion to JSON so that the stored text includes the time, in
    // milliseconds; the caller's object changes too.
    user->saveTimeStamp = std::chrono::duration_cast<std::chrono::milliseconds>(engine::Time::Now().time_since_epoch()).count();
    if (auto json = user->toJsonString()) SharedPreferences::SetString(kUserKeyPrefix + user->token, json->toString());
    SharedPreferences::Save();
}

int32_t UserService::getUserTypeByAge(int32_t age) {
    if (age == 0) return 0;
    if (age < 8) return 1;
    if (age < 16) return 2;
    if (age < 18) return 3;
    return 4;
}

void UserService::clearLocalUsers() { SharedPreferences::DeleteAll(); }

}  // namespace aak
