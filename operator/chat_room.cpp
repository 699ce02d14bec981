/*
 * Keeps the chat under one mutex: player and agent lines get increasing ids, and only the newest
 * 200 are kept. Each player line queues the scripted reply with a due time. Every public call
 * first moves the replies that are due into the history, so replies appear the next time anyone
 * talks or polls. chat_history_json turns a slice of the history into the JSON the page polls for.
 */
#include "operator/chat_room.h"

#include "operator/chat_agent.h"
#include "operator/escape.h"
#include "operator/text_checks.h"
#include "operator/utf8.h"

namespace vorlane::demo_operator {

std::optional<std::string> chat_line(std::string_view raw) {
    const std::string_view line = trim_blanks(raw);
    // The length limit is checked after trimming and counts bytes, so 500 Chinese characters (1500
    // bytes) are refused.
    if (line.empty() || line.size() > kMaxChatLineLength || !is_valid_utf8(line) ||
        has_control_character(line)) {
        return std::nullopt;
    }
    return std::string(line);
}

ChatRoom::ChatRoom(Clock::duration reply_delay) : reply_delay_(reply_delay) {}

void ChatRoom::player_says(std::string text, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    // Replies that are already due are added first, so they get lower ids than the player line
    // that follows them.
    deliver_due_replies(now);
    // The reply is chosen before text is moved into the history, because scripted_reply reads it.
    const std::string_view reply = scripted_reply(text, player_turns_++);
    append(ChatSender::Player, std::move(text));
    // At most 20 replies wait at once; past that the player line is still kept, but its reply is
    // dropped.
    if (waiting_replies_.size() < kMaxWaitingReplies) {
        waiting_replies_.push_back({now + reply_delay_, reply});
    }
}

void ChatRoom::agent_says(std::string text, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    deliver_due_replies(now);
    append(ChatSender::Agent, std::move(text));
}

ChatHistory ChatRoom::since(std::uint64_t after_id, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    deliver_due_replies(now);
    ChatHistory history;
    // last_id is the newest id even when no message is newer than after_id, so a poller can always
    // continue from it.
    history.last_id = last_id_;
    for (const ChatMessage& message : messages_) {
        // Ids dropped from the front are simply missing: with last_id_ 250 only ids 51 to 250 are
        // kept, and since(0) returns those 200.
        if (message.id > after_id) {
            history.messages.push_back(message);
        }
    }
    return history;
}

void ChatRoom::deliver_due_replies(Clock::time_point now) {
    while (!waiting_replies_.empty() && waiting_replies_.front().due <= now) {
        append(ChatSender::Agent, std::string(waiting_replies_.front().text));
        waiting_replies_.pop_front();
    }
}

void ChatRoom::append(ChatSender from, std::string text) {
    // Ids start at 1, since last_id_ is incremented first, so 0 can mean "nothing seen yet".
    messages_.push_back({++last_id_, from, std::move(text)});
    if (messages_.size() > kKeptMessages) {
        messages_.pop_front();
    }
}

std::string chat_history_json(const ChatHistory& history) {
    // With one agent message id 3 the result is
    // {"last":3,"messages":[{"id":3,"from":"agent","text":"..."}]}.
    std::string json = "{\"last\":" + std::to_string(history.last_id) + ",\"messages\":[";
    bool first = true;
    for (const ChatMessage& message : history.messages) {
        json += first ? "" : ",";
        first = false;
        json += "{\"id\":" + std::to_string(message.id) + ",\"from\":";
        json += message.from == ChatSender::Agent ? "\"agent\"" : "\"player\"";
        // The text goes through json_quote, so a line with quotes or stray bytes still gives valid
        // JSON.
        json += ",\"text\":" + json_quote(message.text) + "}";
    }
    return json + "]}";
}

}  // namespace vorlane::demo_operator
