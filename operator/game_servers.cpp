/*
 * Holds the fixed list of game servers in a static array and looks servers up by key with a linear
 * search. The platform-key lookup strips one leading "s" and then reuses the bare-key lookup.
 * Returned pointers point into the static array, so they stay valid for the whole program.
 */
#include "operator/game_servers.h"

#include <algorithm>
#include <array>

namespace vorlane::demo_operator {

namespace {

constexpr std::array kGameServers = {
    GameServer{"12", "双线12区"},
    GameServer{"3", "电信3区"},
    GameServer{"5", "网通5区"},
};

constexpr std::string_view kPlatformKeyPrefix = "s";

}  // namespace

std::span<const GameServer> game_servers() {
    return kGameServers;
}

const GameServer* find_game_server(std::string_view key) {
    const auto found = std::find_if(kGameServers.begin(), kGameServers.end(),
                                    [key](const GameServer& server) { return server.key == key; });
    // nullptr for an unknown key, including the empty key.
    return found == kGameServers.end() ? nullptr : &*found;
}

const GameServer* find_game_server_by_platform_key(std::string_view skey) {
    // Only one prefix is removed: "s12" and "12" both find server 12, while "ss12" is looked up as
    // "s12" and is not found.
    if (skey.starts_with(kPlatformKeyPrefix)) {
        skey.remove_prefix(kPlatformKeyPrefix.size());
    }
    return find_game_server(skey);
}

}  // namespace vorlane::demo_operator
