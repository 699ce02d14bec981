// The scripted customer-service agent of the demo chat.
#pragma once

#include <cstddef>
#include <string_view>

namespace vorlane::demo_operator {

inline constexpr std::string_view kAgentName = "在线客服";

// The agent's answer to a player's line: a topic answer when the line names a known topic
// (payment, account, lag), otherwise one of the general answers, chosen by turn.
std::string_view scripted_reply(std::string_view player_line, std::size_t turn);

}  // namespace vorlane::demo_operator
