/*
 * Validates the login form in a fixed order and builds the game page address on success. The same
 * name rule decides which name a game page shows.
 */
#include "operator/login.h"

#include "operator/escape.h"
#include "operator/player_memory.h"
#include "operator/signature.h"
#include "operator/text_checks.h"
#include "operator/utf8.h"

namespace vorlane::demo_operator {

namespace {

// For example, 32 CJK characters (96 bytes) pass, because the limit counts code points, not bytes.
bool is_acceptable_user_name(std::string_view trimmed) {
    return !trimmed.empty() && is_valid_utf8(trimmed) && !has_control_character(trimmed) &&
           utf8_length(trimmed) <= kMaxUserNameLength;
}

LoginResult refuse(std::string error) {
    LoginResult result;
    result.error = std::move(error);
    return result;
}

}  // namespace

LoginResult check_login(const LoginForm& form) {
    // Blanks are trimmed before every check, so a name of only blanks gets the empty-name message.
    const std::string_view user = trim_blanks(form.user);
    if (user.empty()) {
        return refuse("请输入用户名。");
    }
    if (!is_acceptable_user_name(user)) {
        return refuse("用户名最多32个字符，且不能含有控制字符。");
    }
    if (form.password.empty()) {
        return refuse("请输入密码。");
    }
    // The password limit is in bytes and is checked without trimming.
    if (form.password.size() > kMaxPasswordLength) {
        return refuse("密码过长。");
    }
    const GameServer* server = find_game_server(form.server_key);
    if (server == nullptr) {
        return refuse("请选择服务器。");
    }
    LoginResult result;
    result.accepted = true;
    result.user = std::string(user);
    result.server = server;
    // The address carries the trimmed name.
    result.redirect = game_page_address(*server, user);
    return result;
}

std::string player_name_for_display(std::string_view raw) {
    const std::string_view name = trim_blanks(raw);
    return std::string(is_acceptable_user_name(name) ? name : kDefaultPlayerName);
}

std::string game_page_address(const GameServer& server, std::string_view user) {
    std::string address = "/play?gkey=";
    // The server key and the user are percent-encoded; kGameKey is appended as it is.
    address.append(kGameKey).append("&skey=").append(percent_encode(server.key));
    address.append("&u=").append(percent_encode(user));
    return address;
}

}  // namespace vorlane::demo_operator
