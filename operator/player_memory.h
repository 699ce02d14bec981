// Who logged in last on each game server. The launcher's platform request names only the
// server, so the site answers it with the player who last logged in there.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace vorlane::demo_operator {

inline constexpr std::string_view kDefaultPlayerName = "玩家";

class PlayerMemory {
public:
    void remember(std::string_view server_key, std::string player);

    // The last player of that server, or kDefaultPlayerName when nobody logged in there yet.
    std::string last_player(std::string_view server_key) const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string, std::less<>> players_;  // by server key
};

}  // namespace vorlane::demo_operator
