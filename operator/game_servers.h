// The demo operator's game servers: the key the login form and game addresses use, and
// the name players see.
#pragma once

#include <span>
#include <string_view>

namespace vorlane::demo_operator {

struct GameServer {
    std::string_view key;
    std::string_view name;
};

std::span<const GameServer> game_servers();

// Looks up a bare key such as "12"; nullptr when there is no such server.
const GameServer* find_game_server(std::string_view key);

// Looks up a key as the launcher's platform request sends it: "s" + key ("s12"); the bare
// key is accepted too.
const GameServer* find_game_server_by_platform_key(std::string_view skey);

}  // namespace vorlane::demo_operator
