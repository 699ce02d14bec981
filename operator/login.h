// The login form's checks and the game page address a successful login leads to.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "operator/game_servers.h"

namespace vorlane::demo_operator {

inline constexpr std::size_t kMaxUserNameLength = 32;   // code points
inline constexpr std::size_t kMaxPasswordLength = 128;  // bytes

struct LoginForm {
    std::string_view user;
    std::string_view password;
    std::string_view server_key;
};

struct LoginResult {
    bool accepted = false;
    std::string error;  // for the login page when not accepted
    std::string user;   // the name without surrounding blanks
    const GameServer* server = nullptr;
    std::string redirect;  // the game page, when accepted
};

LoginResult check_login(const LoginForm& form);

// The name a game page shows for the u= of its address: the name without surrounding
// blanks when it would pass the login form, otherwise the default player name.
std::string player_name_for_display(std::string_view raw);

// "/play?gkey=kedo&skey=<key>&u=<percent-encoded user>": the launcher recognises a game
// page by "gkey=kedo" and takes the server key from "skey=".
std::string game_page_address(const GameServer& server, std::string_view user);

}  // namespace vorlane::demo_operator
