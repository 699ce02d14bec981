// Keys typed while a page's finished load is being told to its host wait for the host, then
// come in the order they were typed; nothing is lost or held for ever.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

#include "platform/backend/gtk/web_keyboard.h"

namespace platform::gtk {
namespace {

class WebKeyboardTest : public ::testing::Test {
protected:
    // Types the key `keyval` as a window's key handler sees it: true when it went through at
    // once.
    bool Type(guint keyval) {
        GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
        event->key.keyval = keyval;
        if (keyboard_.Holding()) {
            keyboard_.Keep(event);
            return false;
        }
        delivered_.push_back(keyval);
        gdk_event_free(event);
        return true;
    }

    // Runs the main loop until nothing is due.
    void RunLoop() {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
    }

    const int engineA_ = 0;
    const int engineB_ = 0;
    std::vector<guint> delivered_;
    std::function<void(GdkEvent*)> onDelivery_;
    WebKeyboard keyboard_{[this](GdkEvent* event) {
        delivered_.push_back(event->key.keyval);
        if (onDelivery_) {
            onDelivery_(event);
        }
    }};
};

TEST_F(WebKeyboardTest, KeysWaitForEveryLoadBeingToldThenComeInOrder) {
    EXPECT_TRUE(Type('a')) << "nothing is being told";
    keyboard_.Hold(&engineA_);
    keyboard_.Hold(&engineB_);
    EXPECT_FALSE(Type('b'));
    EXPECT_FALSE(Type('c'));
    keyboard_.Release(&engineA_);
    RunLoop();
    EXPECT_EQ(delivered_, (std::vector<guint>{'a'})) << "B's host is not told yet";

    keyboard_.Release(&engineB_);
    EXPECT_FALSE(Type('d')) << "behind the keys that wait";
    EXPECT_EQ(delivered_, (std::vector<guint>{'a'})) << "not from inside the host's handling";
    RunLoop();
    EXPECT_EQ(delivered_, (std::vector<guint>{'a', 'b', 'c', 'd'}));
    EXPECT_TRUE(Type('e'));
}

TEST_F(WebKeyboardTest, ALoadToldWhileKeysComeHoldsTheRest) {
    keyboard_.Hold(&engineA_);
    Type('a');
    Type('b');
    Type('c');
    onDelivery_ = [this](GdkEvent* event) {
        if (event->key.keyval == 'a') {
            keyboard_.Hold(&engineB_);
        }
    };
    keyboard_.Release(&engineA_);
    RunLoop();
    EXPECT_EQ(delivered_, (std::vector<guint>{'a'}));
    EXPECT_FALSE(Type('d'));
    keyboard_.Forget(&engineB_);
    RunLoop();
    EXPECT_EQ(delivered_, (std::vector<guint>{'a', 'b', 'c', 'd'}));
}

TEST_F(WebKeyboardTest, AHostNeverToldHoldsKeysOnlyForAWhile) {
    keyboard_.Hold(&engineA_);
    const auto typed = std::chrono::steady_clock::now();
    Type('a');
    while (delivered_.empty() &&
           std::chrono::steady_clock::now() - typed < std::chrono::seconds(5)) {
        g_main_context_iteration(nullptr, TRUE);
    }
    EXPECT_EQ(delivered_, (std::vector<guint>{'a'}));
    EXPECT_GE(std::chrono::steady_clock::now() - typed,
              std::chrono::milliseconds(WebKeyboard::kLongestHoldMs - 50));
    EXPECT_TRUE(Type('b'));
}

}  // namespace
}  // namespace platform::gtk
