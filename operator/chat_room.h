// The customer-service chat: the lines of the player and the agent, numbered in the order
// they were said. The scripted agent answers each player line after a delay; answers are
// held back until their time has come, so no timer thread is needed.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane::demo_operator {

enum class ChatSender { Agent, Player };

struct ChatMessage {
    std::uint64_t id = 0;
    ChatSender from = ChatSender::Agent;
    std::string text;
};

struct ChatHistory {
    std::uint64_t last_id = 0;  // id of the newest message so far (0: none)
    std::vector<ChatMessage> messages;
};

inline constexpr std::size_t kMaxChatLineLength = 500;  // bytes

// The line without surrounding blanks, or nothing when it is empty, too long, not UTF-8
// or holds control characters.
std::optional<std::string> chat_line(std::string_view raw);

class ChatRoom {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::size_t kKeptMessages = 200;
    static constexpr std::size_t kMaxWaitingReplies = 20;

    explicit ChatRoom(Clock::duration reply_delay);

    void player_says(std::string text, Clock::time_point now);
    void agent_says(std::string text, Clock::time_point now);

    // Messages with an id above after_id that are still kept, oldest first.
    ChatHistory since(std::uint64_t after_id, Clock::time_point now);

private:
    struct WaitingReply {
        Clock::time_point due;
        std::string_view text;
    };

    void deliver_due_replies(Clock::time_point now);
    void append(ChatSender from, std::string text);

    const Clock::duration reply_delay_;
    std::mutex mutex_;
    std::deque<ChatMessage> messages_;
    std::deque<WaitingReply> waiting_replies_;
    std::uint64_t last_id_ = 0;
    std::size_t player_turns_ = 0;
};

// {"last":N,"messages":[{"id":1,"from":"agent","text":"..."}]}
std::string chat_history_json(const ChatHistory& history);

}  // namespace vorlane::demo_operator
