// The site's pages, filled in from the embedded templates.
#pragma once

#include <string>
#include <string_view>

#include "operator/game_servers.h"

namespace vorlane::demo_operator {

// The login form; error is shown above it when not empty, user and the selected server
// are kept from the previous attempt.
std::string render_login_page(std::string_view error, std::string_view user,
                              std::string_view selected_server_key);

std::string render_game_page(std::string_view player, const GameServer& server);

// A page whose body text is exactly the given JSON document.
std::string render_platform_reply_page(std::string_view json);

std::string render_chat_page(std::string_view agent_name);

// A plain page with a heading and one paragraph (portal pages and error pages).
std::string render_notice_page(std::string_view title, std::string_view text);

}  // namespace vorlane::demo_operator
