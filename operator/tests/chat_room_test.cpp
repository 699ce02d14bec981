// The chat's message order, the scripted agent's delayed answers and the limits.
#include "operator/chat_room.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "operator/chat_agent.h"

namespace vorlane::demo_operator {
namespace {

using namespace std::chrono_literals;
using Clock = ChatRoom::Clock;

// Reply delay for every room here; tests probe one millisecond before it and exactly at it.
constexpr auto kDelay = 2s;

std::vector<std::string> texts(const ChatHistory& history) {
    std::vector<std::string> out;
    for (const ChatMessage& message : history.messages) {
        out.push_back(message.text);
    }
    return out;
}

// The answer is due exactly at start + kDelay: one millisecond earlier only the player line (id 1)
// exists, and at the delay the answer appears with id 2.
TEST(ChatRoom, TheAgentAnswersAPlayerLineOnlyOnceTheDelayHasPassed) {
    ChatRoom room(kDelay);
    const Clock::time_point start{};
    room.player_says("我要充值", start);

    const ChatHistory early = room.since(0, start + kDelay - 1ms);
    ASSERT_EQ(early.messages.size(), 1u);
    EXPECT_EQ(early.messages[0].from, ChatSender::Player);
    EXPECT_EQ(early.last_id, 1u);

    const ChatHistory later = room.since(1, start + kDelay);
    ASSERT_EQ(later.messages.size(), 1u);
    EXPECT_EQ(later.messages[0].id, 2u);
    EXPECT_EQ(later.messages[0].from, ChatSender::Agent);
    EXPECT_EQ(later.messages[0].text, scripted_reply("我要充值", 0));
}

TEST(ChatRoom, NumbersMessagesInTheOrderTheyAppear) {
    ChatRoom room(kDelay);
    const Clock::time_point start{};
    room.agent_says("one", start);
    room.player_says("two", start + 1s);
    room.agent_says("three", start + 2s);  // before the answer to "two" is due
    room.agent_says("five", start + 4s);   // after it: the answer comes first

    // Ids run 1 to 5 in the order shown; the answer to "two" is due at 3s and so lands between
    // "three" and "five".
    const ChatHistory all = room.since(0, start + 4s);
    EXPECT_EQ(texts(all),
              (std::vector<std::string>{"one", "two", "three",
                                        std::string(scripted_reply("two", 0)), "five"}));
    for (std::size_t i = 0; i < all.messages.size(); ++i) {
        EXPECT_EQ(all.messages[i].id, i + 1);
    }
    // since(n) returns only ids above n: since(3) gives ids 4 and 5, and since(5) or any larger n
    // gives nothing.
    EXPECT_EQ(texts(room.since(3, start + 4s)),
              (std::vector<std::string>{std::string(scripted_reply("two", 0)), "five"}));
    EXPECT_TRUE(room.since(5, start + 4s).messages.empty());
    EXPECT_TRUE(room.since(500, start + 4s).messages.empty());
}

TEST(ChatRoom, KeepsOnlyTheNewestMessagesAndBoundsWaitingAnswers) {
    ChatRoom room(kDelay);
    const Clock::time_point start{};
    // Ten more than the room keeps: the oldest ten ("0" to "9") are dropped, yet last_id still
    // counts every message, so ids are never reused.
    for (std::size_t i = 0; i < ChatRoom::kKeptMessages + 10; ++i) {
        room.agent_says(std::to_string(i), start);
    }
    const ChatHistory kept = room.since(0, start);
    ASSERT_EQ(kept.messages.size(), ChatRoom::kKeptMessages);
    EXPECT_EQ(kept.messages.front().text, "10");
    EXPECT_EQ(kept.last_id, ChatRoom::kKeptMessages + 10);

    ChatRoom busy(kDelay);
    // Five player lines beyond the waiting limit, all at the same instant; only kMaxWaitingReplies
    // answers appear when due, and the rest are never answered.
    for (std::size_t i = 0; i < ChatRoom::kMaxWaitingReplies + 5; ++i) {
        busy.player_says("hello", start);
    }
    std::size_t answers = 0;
    for (const ChatMessage& message : busy.since(0, start + kDelay).messages) {
        answers += message.from == ChatSender::Agent ? 1 : 0;
    }
    EXPECT_EQ(answers, ChatRoom::kMaxWaitingReplies);
}

// Lines in the same pair get one topic answer whatever the second argument, while a general line
// gives different answers for 0 and 1 but the same for 0 and 3.
TEST(ScriptedReply, AnswersTopicsAndRotatesGeneralAnswers) {
    EXPECT_EQ(scripted_reply("怎么充值", 0), scripted_reply("支付失败", 1));
    EXPECT_EQ(scripted_reply("忘记密码", 0), scripted_reply("账号被盗", 2));
    EXPECT_NE(scripted_reply("怎么充值", 0), scripted_reply("忘记密码", 0));
    EXPECT_NE(scripted_reply("你好", 0), scripted_reply("你好", 1));
    EXPECT_EQ(scripted_reply("你好", 0), scripted_reply("在吗", 3));
}

TEST(ChatLine, TrimsAndRefusesEmptyLongOrMalformedLines) {
    EXPECT_EQ(chat_line("  你好  "), "你好");
    EXPECT_EQ(chat_line(std::string(kMaxChatLineLength, 'x')),
              std::string(kMaxChatLineLength, 'x'));
    // Refused: empty, whitespace only, one byte too long, a control byte and a byte that is not
    // valid UTF-8; the literal is split so the hex escape ends after 01, since "\x01b" would read
    // as the single byte 0x1B.
    const std::string bad_lines[] = {"", " \n ", std::string(kMaxChatLineLength + 1, 'x'),
                                     "a\x01"
                                     "b",
                                     "\xff"};
    for (const std::string& bad : bad_lines) {
        EXPECT_FALSE(chat_line(bad).has_value()) << testing::PrintToString(bad);
    }
}

TEST(ChatHistoryJson, ListsSenderAndEscapedText) {
    ChatHistory history;
    history.last_id = 7;
    history.messages = {{6, ChatSender::Player, "a\"b"}, {7, ChatSender::Agent, "<好>"}};
    // Fields come in the order last, then messages; quotes are backslash-escaped while < stays as
    // it is.
    EXPECT_EQ(chat_history_json(history),
              R"({"last":7,"messages":[{"id":6,"from":"player","text":"a\"b"},)"
              R"({"id":7,"from":"agent","text":"<好>"}]})");
    // An empty history still gives last 0 and an empty array.
    EXPECT_EQ(chat_history_json({}), R"({"last":0,"messages":[]})");
}

}  // namespace
}  // namespace vorlane::demo_operator
