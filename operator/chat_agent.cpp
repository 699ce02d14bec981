/*
 * Picks the scripted agent's reply to a player line. Keywords are tried in table order and the
 * first one found anywhere in the line wins; when none is found, the turn number picks one of the
 * general replies in rotation. Every reply is a view into static constants, so callers may hold it
 * for the whole life of the program.
 */
#include "operator/chat_agent.h"

#include <array>

namespace vorlane::demo_operator {

namespace {

constexpr std::string_view kPaymentReply =
    "充值到账一般需要1到5分钟，如未到账请提供订单号，我帮您查询。";
constexpr std::string_view kAccountReply =
    "账号问题请先在官网找回密码；如仍无法登录，请告诉我您的区服和角色名。";
constexpr std::string_view kLagReply = "请尝试刷新游戏页面；如果仍然卡顿，请告诉我您所在的区服。";

struct Keyword {
    std::string_view word;
    std::string_view reply;
};

// Order matters: a line holding keywords of two topics gets the reply of whichever keyword comes
// first here.
constexpr std::array kKeywords = {
    Keyword{"充值", kPaymentReply}, Keyword{"支付", kPaymentReply}, Keyword{"元宝", kPaymentReply},
    Keyword{"密码", kAccountReply}, Keyword{"账号", kAccountReply}, Keyword{"登录", kAccountReply},
    Keyword{"卡顿", kLagReply},     Keyword{"掉线", kLagReply},     Keyword{"延迟", kLagReply},
};

constexpr std::array<std::string_view, 3> kGeneralReplies = {
    "您好，已收到您的问题，请稍等，我正在为您查询。",
    "感谢您的耐心等待，还有什么可以帮您的吗？",
    "好的，已为您记录，稍后会有专人跟进处理。",
};

}  // namespace

std::string_view scripted_reply(std::string_view player_line, std::size_t turn) {
    for (const Keyword& keyword : kKeywords) {
        // A plain byte search of the UTF-8 line, so a keyword also matches inside a longer word.
        if (player_line.find(keyword.word) != std::string_view::npos) {
            return keyword.reply;
        }
    }
    // Rotates through the general replies: turn 4 gives 4 % 3 = 1, the second one. The caller
    // counts every player line as a turn, including lines that matched a keyword.
    return kGeneralReplies[turn % kGeneralReplies.size()];
}

}  // namespace vorlane::demo_operator
