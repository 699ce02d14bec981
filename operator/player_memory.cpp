/*
 * Keeps the last player name for each server key behind one mutex, so logins and platform answers
 * on different worker threads share it.
 */
#include "operator/player_memory.h"

namespace vorlane::demo_operator {

void PlayerMemory::remember(std::string_view server_key, std::string player) {
    std::lock_guard lock(mutex_);
    players_.insert_or_assign(std::string(server_key), std::move(player));
}

std::string PlayerMemory::last_player(std::string_view server_key) const {
    std::lock_guard lock(mutex_);
    // std::less<> lets find take the string_view without building a key string.
    const auto found = players_.find(server_key);
    return found == players_.end() ? std::string(kDefaultPlayerName) : found->second;
}

}  // namespace vorlane::demo_operator
